/*
 * Rewrites a path by its text alone, without looking at the disk, then splits such a path at its
 * last '/' into folder and name.
 */
#include "inf_paths.h"

namespace sweepor {

std::optional<std::string> infPath(std::string_view value, const std::string& programFolder, Climbing climbing) {
  std::string path(value);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.empty()) return std::nullopt;
  // "C:\..." names a Windows drive, which is no place on Linux.
  const bool driveLetter = path.size() >= 2 && path[1] == ':' &&
                           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  if (driveLetter) return std::nullopt;
  const bool absolute = path[0] == '/';
  if (!absolute) path = programFolder + "/" + path;
  std::string normal;
  std::string_view rest(path);
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    // Without the npos case, slash + 1 would wrap to 0 after the last part and the loop would
    // never end.
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    // A ".." that is let through is copied, not resolved: "/a/../b" stays as it is.
    if (part == ".." && (climbing == Climbing::refused || !absolute)) return std::nullopt;
    normal += '/';
    normal += part;
  }
  // A pattern after the last '/' may be empty ("folder\"): keep the separator.
  if (path.back() == '/') normal += '/';
  // Still empty when no part was kept and no '/' ended the path, as for "/.".
  return normal.empty() ? std::string("/") : normal;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return std::string();
  // "/a/b" gives "/a"; for "/a" the slash at 0 is itself the folder and is kept.
  return path.substr(0, slash == 0 ? 1 : slash);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // A path ending in '/' gives an empty name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace sweepor
