// Reference paths of collection photos: "\Photos\People\Fictitious\name.jpg" style
// paths below a collection root, as the disc stored them.
#pragma once

#include <optional>
#include <string>

namespace pictures {

// The folder and file of a reference path with its folder rewritten for the disc's
// short names (blanks removed after), separators "/"; none for a path that leaves the
// root (a drive, a path from the file system's root, "..").
std::optional<std::string> DiscRelativePath(const std::string& referencePath);
// The file below `root` whose path matches `relative` with folders and name compared
// without regard to case; none when it is not there.
std::optional<std::string> FindBelowRoot(const std::string& root, const std::string& relative);

}  // namespace pictures
