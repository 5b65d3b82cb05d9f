// What the printing tests share: a CUPS server that is surely not there, a documents
// folder of the test's own, and running the PDF tools.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TemporaryFolder.h"

namespace printing_test {

// Points CUPS at a socket that does not exist, so only "PDF" is attached.
inline void UseNoCupsServer(const TemporaryFolder& folder) {
  ::setenv("CUPS_SERVER", folder.File("no-cups.sock").c_str(), 1);
}

// Standard output of a shell command, and its exit status.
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

}  // namespace printing_test
