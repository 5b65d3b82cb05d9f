// The themes a theme page offers: the "PATH" text of the main resource library, read
// into its entries and the sections of the project groups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mfc/CString.h"

namespace picker {

struct ThemeEntry {
  CString name;
  int picture = 0;
  int16_t value = 0;
};

struct ThemeList {
  std::vector<ThemeEntry> entries;
  // The first entry of each section, then the end mark after the last one.
  std::vector<int> marks;

  int SectionCount() const { return marks.empty() ? 0 : static_cast<int>(marks.size()) - 1; }
  // The first entry of section `s` and its count; 0 entries for a section not read.
  int SectionStart(int s) const;
  int SectionSize(int s) const;
};

// Reads the text of `size` bytes, keeping at most `maxSections` sections: a further
// header ends the reading. Empty lines at the end belong to no section.
ThemeList ParseThemeList(const char* text, size_t size, int maxSections);
// The "PATH" resource `id` through the resource manager; throws kErrResourceNotFound
// when it is missing.
ThemeList LoadThemeList(uint32_t id, int maxSections);

}  // namespace picker
