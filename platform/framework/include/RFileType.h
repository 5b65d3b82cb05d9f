// A kind of file as the open and save dialogs list it, and the list of them.
#pragma once

#include <vector>

#include "RMBCString.h"

class RFileType {
 public:
  // `extension` without the dot; "*" stands for every file.
  RFileType(const RMBCString& description, const RMBCString& extension)
      : m_Description(description), m_Extension(extension) {}
  const RMBCString& GetDescription() const { return m_Description; }
  const RMBCString& GetExtension() const { return m_Extension; }
  // "*.ext", or "*.*" for every file.
  RMBCString GetPattern() const;

 private:
  RMBCString m_Description;
  RMBCString m_Extension;
};

class RFileTypeCollection {
 public:
  // Adds a copy unless a type of the same extension (any case) is already there.
  void Merge(const RFileType& type);
  int32_t GetCount() const { return static_cast<int32_t>(m_Types.size()); }
  const RFileType& GetAt(int32_t index) const { return m_Types.at(static_cast<size_t>(index)); }
  // "Description (*.ext)|*.ext|...||", the form of the file dialogs' filters; empty
  // without types.
  RMBCString GetFileDialogFilterString() const;

 private:
  std::vector<RFileType> m_Types;
};
