// One entry of a merge list: its fields (numbered from 1) and whether it is chosen for
// printing. The list kinds give the fields; the base keeps the selection and writes
// the one-line stored form that the list files are made of.
#pragma once

#include <cstdint>

#include "RMBCString.h"

class RStorage;

class RMergeEntry {
 public:
  RMergeEntry() = default;
  virtual ~RMergeEntry() = default;

  // Field `field`; a number the kind does not have gives the shared empty string.
  virtual const RMBCString& GetField(uint8_t field) const = 0;
  // The name the entry is listed and reported by.
  virtual const RMBCString& GetDisplayName() const = 0;
  // Writes the entry as one line of a list file.
  virtual void Write(RStorage& storage) const = 0;

  bool IsSelected() const { return fSelected; }
  void SetSelected(bool selected) { fSelected = selected; }

  // Copies the base part only: the selection.
  RMergeEntry& operator=(const RMergeEntry& other) {
    fSelected = other.fSelected;
    return *this;
  }

  static const RMBCString& GetEmptyField();

 protected:
  RMergeEntry(const RMergeEntry&) = default;
  // Fields 1 to `count`, tab between them, a line feed after the last. A tab, carriage
  // return or line feed inside a field is written as a blank: the file has no escape,
  // and each entry must stay one line.
  void WriteFields(RStorage& storage, uint8_t count) const;

 private:
  bool fSelected = true;
};
