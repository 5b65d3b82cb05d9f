// Paths between the Windows-shaped calls (Windows-1252, '/' separators) and the Linux
// file system (UTF-8). Windows finds names in any case; so does LinuxPath, for the
// parts of a path that exist, when the exact spelling is not there.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

#include "win/base.h"

namespace win::system {

// The UTF-8 path for `ansiPath`. Each existing folder or file is matched without
// regard to case when the exact name is missing; the rest is kept as written.
std::string LinuxPath(std::string_view ansiPath);
// A name or path read from the file system, as 1252 text.
std::string AnsiPath(std::string_view utf8Path);

// The Windows error for errno `error` from a call on `linuxPath`: ENOENT becomes
// ERROR_FILE_NOT_FOUND when the folder holding the path exists, else ERROR_PATH_NOT_FOUND.
DWORD ErrorFromErrno(int error, const std::string& linuxPath = std::string());

// The folder part of a path ("." when it has no '/').
std::string FolderOf(const std::string& path);

// Writes `content` to a new file beside `linuxPath`, flushes it and renames it over
// `linuxPath`, keeping the old file's permissions. A Windows error code, or 0.
DWORD ReplaceFileContent(const std::string& linuxPath, std::string_view content);

// The mode a new file gets: 0666 less the process's umask.
mode_t NewFileMode();

}  // namespace win::system
