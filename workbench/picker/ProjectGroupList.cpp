/*
 * Parses configuration bytes into the list of project groups and keeps that list for the life of
 * the process. GetProjectGroupList looks for the resource on its first call and hands its bytes to
 * ReadGroupConfiguration; the built-in table is copied only when finding, loading or locking the
 * resource fails. Text that is found but names no known group therefore gives an empty list, not
 * the table.
 */
#include "ProjectGroupList.h"

#include <strings.h>

#include <string>

#include "mfc/ModuleState.h"
#include "win/resource.h"

namespace picker {

namespace {

// An optional sign, then decimal digits up to the first other byte; 0 without any.
int ReadNumber(const uint8_t*& p, const uint8_t* end) {
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  long long value = 0;
  while (p < end && *p >= '0' && *p <= '9') {
    if (value < 1000000000LL) value = value * 10 + (*p - '0');
    ++p;
  }
  return static_cast<int>(negative ? -value : value);
}

const RProjectEntry* FindByName(const std::string& name) {
  for (int i = 0; i < kProjectEntryCount; ++i)
    if (strcasecmp(GetProjectEntry(i).fName, name.c_str()) == 0) return &GetProjectEntry(i);
  return nullptr;
}

bool Listed(const std::vector<RProjectEntry>& groups, int id) {
  for (const RProjectEntry& group : groups)
    if (group.fId == id) return true;
  return false;
}

}  // namespace

std::vector<RProjectEntry> ReadGroupConfiguration(const uint8_t* data, size_t size) {
  std::vector<RProjectEntry> groups;
  const uint8_t* p = data;
  const uint8_t* const end = data + size;
  while (p < end && groups.size() < static_cast<size_t>(kProjectEntryCount)) {
    const uint8_t* line = p;
    if (*line == 0) break;
    const bool comment = line[0] == '\\' || (line + 1 < end && line[1] == '\\');
    if (!comment) {
      std::string name;
      while (p < end && *p != '\t' && *p != '\n') name += static_cast<char>(*p++);
      while (!name.empty() && name.back() == '\r') name.pop_back();
      while (p < end && *p <= ' ' && *p != '\n') ++p;
      // The skip above stops at a line feed, so a name with nothing after it gets 0 here instead
      // of reading into the next line.
      const int enabled = ReadNumber(p, end);
      const RProjectEntry* entry = FindByName(name);
      if (entry != nullptr && !Listed(groups, entry->fId)) {
        // The entry is copied so that the configured value changes this list and not the table.
        RProjectEntry chosen = *entry;
        chosen.fEnabled = enabled;
        groups.push_back(chosen);
      }
    }
    while (p < end && *p != '\n') ++p;
    // Stepping over the line feed is what moves the loop on: left standing on it, the next pass
    // would read an empty name and stay where it is.
    if (p < end) ++p;
  }
  return groups;
}

}  // namespace picker

const std::vector<RProjectEntry>& GetProjectGroupList() {
  static const std::vector<RProjectEntry> groups = [] {
    HMODULE module = AfxGetResourceHandle();
    if (HRSRC resource = ::FindResourceA(module, "PROJECT_CONFIG", "CONFIG_DATA")) {
      if (HGLOBAL loaded = ::LoadResource(module, resource)) {
        if (const void* bytes = ::LockResource(loaded))
          return picker::ReadGroupConfiguration(static_cast<const uint8_t*>(bytes), ::SizeofResource(module, resource));
      }
    }
    std::vector<RProjectEntry> table;
    for (int i = 0; i < kProjectEntryCount; ++i) table.push_back(GetProjectEntry(i));
    return table;
  }();
  return groups;
}
