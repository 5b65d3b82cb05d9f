#include "win/system/drive_roots.h"

#include <cstring>

#include "win/system/files.h"

namespace win {

std::vector<std::string> LogicalDriveRoots() {
  std::vector<char> buffer(GetLogicalDriveStringsA(0, nullptr) + 1);
  DWORD length = GetLogicalDriveStringsA(static_cast<DWORD>(buffer.size()), buffer.data());
  if (length >= buffer.size()) {
    // A volume mounted between the two calls asks for more room: once more with it.
    buffer.assign(length + 1, '\0');
    length = GetLogicalDriveStringsA(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length >= buffer.size()) return {};
  }
  std::vector<std::string> roots;
  for (const char* at = buffer.data(); at < buffer.data() + length && *at; at += std::strlen(at) + 1)
    roots.emplace_back(at);
  return roots;
}

}  // namespace win
