// The mount table, read from /proc/self/mounts unless a test points it at a table
// of its own.
#pragma once

#include <string>
#include <vector>

namespace win::detail {

struct MountEntry {
  std::string device;
  std::string point;  // UTF-8, no trailing '/' except for "/"
  std::string type;
};

std::string MountTablePath();
// Another table in place of the kernel's; an empty path puts the kernel's back.
void SetMountTablePath(const std::string& path);

// Every line of the table, in its order; the last mount on a point is in effect.
std::vector<MountEntry> ReadMountTable();

// The mounts that hold the user's files: no kernel or runtime file systems.
bool IsVolume(const MountEntry& mount);

// The DRIVE_ kind of a mount.
unsigned DriveTypeOfMount(const MountEntry& mount);

}  // namespace win::detail
