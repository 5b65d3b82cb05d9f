// The "drives" the launcher searches for the product disc: on Linux, the mounted file
// systems, each known by its mount point.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win/base.h"

namespace ostrel {

struct Drive {
  std::string root;  // 1252 mount point ending in '/'
  UINT type;         // DRIVE_CDROM, DRIVE_REMOVABLE, DRIVE_FIXED ...
};

// Gives the drives to search, read anew on every search so that a disc mounted while
// the insert-disc dialog is open is found. Tests give a stand-in list.
using DriveLister = std::function<std::vector<Drive>()>;

// The mounted file systems (GetLogicalDriveStringsA and GetDriveTypeA), empty when the
// list cannot be read.
std::vector<Drive> mountedDrives();

// The search order: CD-ROM drives first, then other removable ones, then the rest,
// each group in the order given.
std::vector<Drive> searchOrder(std::vector<Drive> drives);

}  // namespace ostrel
