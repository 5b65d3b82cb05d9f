// What the printing tests share: a CUPS server that is surely not there, a documents
// folder of the test's own, and running the PDF tools.
#pragma once

#include <cstdlib>
#include <string>

#include "zyl_testing/shell_command.h"
#include "zyl_testing/temporary_folder.h"

namespace printing_test {

// Points CUPS at a socket that does not exist, so only "PDF" is attached.
inline void UseNoCupsServer(const zyl::testing::TemporaryFolder& folder) {
  ::setenv("CUPS_SERVER", folder.File("no-cups.sock").c_str(), 1);
}

using zyl_testing::Quoted;
using zyl_testing::RunCommand;

}  // namespace printing_test
