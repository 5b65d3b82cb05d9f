// Running a shell command from a test: its standard output and exit status.
#pragma once

#include <cstdio>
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

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace zyl_testing
