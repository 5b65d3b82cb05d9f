// A path on the product disc as the INI file writes it: a drive part and the path on
// the disc below that drive's root. The search changes only the drive part.
//
// Two spellings are read:
//   "D:\ZYL\SETUP.EXE"      a drive letter: on Linux a letter names no place, so the
//                           drive is unknown until the search finds a mount point;
//   "/media/cdrom/ZYL/..."  a Linux path: its drive is the longest listed mount point
//                           that holds it ("/" when no other one does).
// Backslashes separate folders as '/' does. The path on the disc must stay on the
// disc: a ".." part, or no file name at all, makes the value unusable.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "disc_drives.h"

namespace ostrel {

struct DiscPath {
  std::string root;    // the drive's mount point ending in '/', empty when unknown
  std::string onDisc;  // relative to the root, '/' separators, never empty

  // The full path on the drive mounted at `driveRoot` (ending in '/').
  std::string on(const std::string& driveRoot) const { return driveRoot + onDisc; }
};

// nullopt for a value that names no file on a drive: empty, relative, climbing out of
// the drive with "..", or naming only a drive.
std::optional<DiscPath> parseDiscPath(std::string_view value, const std::vector<Drive>& drives);

}  // namespace ostrel
