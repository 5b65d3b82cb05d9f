// Folder searches with Windows wildcards, shared by FindFirstFileA and _findfirst.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win/base.h"

namespace win::system {

// '*' any run, '?' one character, without regard to 1252 case; "*.*" matches every
// name, "name.*" also "name", and a pattern ending in '.' names without a dot.
bool MatchesPattern(std::string_view name, std::string_view pattern);

struct FoundEntry {
  std::string name;  // 1252
  DWORD attributes = 0;
  FILETIME accessed{};
  FILETIME written{};
  FILETIME changed{};
  uint64_t size = 0;
};

// The entries of the pattern's folder that match its last part, in case-insensitive
// order. ERROR_SUCCESS, ERROR_FILE_NOT_FOUND (none match) or ERROR_PATH_NOT_FOUND.
DWORD FindEntries(std::string_view ansiPattern, std::vector<FoundEntry>& entries);

}  // namespace win::system
