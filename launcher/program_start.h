// Starting the program found on the disc.
#pragma once

#include <string>

namespace ostrel {

// The program's path up to its last '/' ("/" for a program directly under "/"); a
// path without '/' is passed whole.
std::string workingFolderOf(const std::string& programPath);

// Opens the program with ShellExecuteA (no parameters, shown maximized) in its
// working folder, without waiting; "SETUP.EXE" starts the Linux program "SETUP". True when it started (a result above 32).
bool startProgram(const std::string& programPath);

}  // namespace ostrel
