// Removing the files of a folder that match a pattern, then its emptied sub-folders,
// then the folder itself when it is empty.
//
// The walk (win/detail/folder_walk.h) never opens a symbolic link as a folder: a
// link inside the folder is a file to it, so a matching link is deleted and its
// target, folder or file, is left untouched. The folder the value names is opened as
// named.
#pragma once

#include <string>

namespace sweepor {

// `value` is folder\pattern from an UNINSTFIL key; a relative folder lies in the
// remover's folder. Nothing happens for a value without a folder, a folder shorter
// than three characters, one named by a drive letter, or one that is the root of a
// mounted file system (a bare drive), for a value with a ".." part, or for a folder
// that cannot be opened. Matching files go in listing order until one cannot be deleted; a
// sub-folder that is a plain folder (writable, name not beginning with a dot) is
// removed, or, when not empty, swept with the same pattern first.
void removeFilesByPattern(const std::string& value, const std::string& programFolder);

// Whether the folder (1252) is the root of a mounted file system: its parent is on
// another device, or is the folder itself. A folder that cannot be opened counts as one.
bool isFileSystemRoot(const std::string& folder);

}  // namespace sweepor
