// Finding Linux programs: executable files and the folders of PATH.
#pragma once

#include <string>
#include <vector>

namespace win::system {

// Whether `linuxPath` is a regular file this process may execute.
bool IsProgramFile(const std::string& linuxPath);
// The non-empty folders of PATH, in order (UTF-8).
std::vector<std::string> PathFolders();
// The full path of program `name` (UTF-8): an absolute path as it stands, a bare name
// in the first absolute PATH folder that has it. Empty when there is none; a relative
// path with '/' is never searched.
std::string ProgramOnPath(const std::string& name);

}  // namespace win::system
