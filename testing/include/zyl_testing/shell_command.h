// Running a shell command from a test: its standard output and exit status.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zyl_testing {

inline std::string RunCommand(const std::string& command, int* status = nullptr) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int rc = ::pclose(pipe);
    if (status) *status = rc;
  } else if (status) {
    *status = -1;
  }
  return output;
}

// The command's standard output, its errors dropped.
inline std::string CommandOutput(const std::string& command) { return RunCommand(command + " 2>/dev/null"); }

// Whether the shell finds the program `name`.
inline bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace zyl_testing
