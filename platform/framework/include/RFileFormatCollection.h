// The formats an application opens, or a document saves, in the order they were added;
// the collection owns them.
#pragma once

#include <memory>
#include <vector>

#include "RFileFormat.h"

class RFileFormatCollection {
 public:
  RFileFormatCollection() = default;
  RFileFormatCollection(const RFileFormatCollection&) = delete;
  RFileFormatCollection& operator=(const RFileFormatCollection&) = delete;

  // Takes ownership; null is ignored.
  void InsertAtEnd(RFileFormat* format);
  int32_t GetCount() const { return static_cast<int32_t>(m_Formats.size()); }
  // Null for an index out of range.
  RFileFormat* GetAt(int32_t index) const;
  // Every type the formats offer, merged in order.
  void GetLoadFileTypes(RFileTypeCollection& types) const;
  // The first format whose CheckFile accepts the file, or null.
  RFileFormat* GetMatchingFileFormat(const RMBCString& path) const;
  // The first native format, or null.
  RFileFormat* GetNativeFormat() const;

 private:
  std::vector<std::unique_ptr<RFileFormat>> m_Formats;
};
