// Starting the program found on the disc.
#pragma once

#include <string>

namespace ostrel {

// The program's path up to its last '/' ("/" for a program directly under "/"); a
// path without '/' is passed whole.
std::string workingFolderOf(const std::string& programPath);

// The file to run for a program path: the path itself, or, when a path ending in
// ".exe" (any case) names no file, the path without that ending (Linux programs
// carry none).
std::string programFileFor(const std::string& programPath);

// Opens the program with ShellExecuteA (no parameters, shown maximized) in its
// working folder, without waiting. True when it started (a result above 32).
bool startProgram(const std::string& programPath);

}  // namespace ostrel
