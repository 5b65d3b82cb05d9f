#include "disc_drives.h"

#include <algorithm>

#include "win/system/files.h"

namespace ostrel {
namespace {

// The Part's list buffer: 2047 characters of drive strings.
constexpr DWORD kDriveListSize = 2048;

int rank(UINT type) {
  switch (type) {
    case DRIVE_CDROM: return 0;
    case DRIVE_REMOVABLE: return 1;
    default: return 2;
  }
}

}  // namespace

std::vector<Drive> mountedDrives() {
  std::vector<char> list(kDriveListSize);
  DWORD length = GetLogicalDriveStringsA(static_cast<DWORD>(list.size()), list.data());
  if (length >= list.size()) {
    // More mounts than the fixed buffer holds: take the size asked for, once.
    list.resize(length);
    length = GetLogicalDriveStringsA(static_cast<DWORD>(list.size()), list.data());
    if (length == 0 || length >= list.size()) return {};
  }
  std::vector<Drive> drives;
  for (const char* root = list.data(); root < list.data() + length && *root; root += std::char_traits<char>::length(root) + 1) {
    drives.push_back({root, GetDriveTypeA(root)});
  }
  return drives;
}

std::vector<Drive> searchOrder(std::vector<Drive> drives) {
  std::stable_sort(drives.begin(), drives.end(),
                   [](const Drive& a, const Drive& b) { return rank(a.type) < rank(b.type); });
  return drives;
}

}  // namespace ostrel
