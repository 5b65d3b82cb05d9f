// Paths named in SWEEPOR.INF. Backslashes separate folders as '/' does; a relative
// path lies in the remover's own folder, the only folder the file is placed by.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sweepor {

enum class Climbing {
  refused,           // a ".." part anywhere makes the path unusable
  refusedWhenRelative  // only a relative path must stay in the remover's folder
};

// The path with '/' separators and without empty or "." parts, relative values put
// under `programFolder`; nullopt for an empty value, a value that begins with a
// Windows drive letter ("C:"), or a ".." that `climbing` refuses.
std::optional<std::string> infPath(std::string_view value, const std::string& programFolder, Climbing climbing);

// The part before the last '/' ("/" for a path directly under it) and the part after.
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

}  // namespace sweepor
