// The launcher's course from its command line to the started program.
#pragma once

#include <string>

#include "disc_drives.h"
#include "insert_disc_dialog.h"
#include "win/base.h"

namespace ostrel {

// Exit codes: nothing searched (no INI file, no command line, a section without its
// required keys), or a search was made, whether or not a program started.
constexpr int kExitNothingSearched = 0;
constexpr int kExitSearched = 1;

struct LauncherRun {
  HINSTANCE instance = nullptr;
  std::string programPath;  // the launcher's own full path (1252)
  std::string commandLine;  // the whole command line: the section name
  DriveLister drives;
  InsertDiscDialog dialog;
};

// Reads the section, searches for the disc and starts its program; asks for the disc
// with the dialog when it is missing and the section has a message. Failures are
// silent, as the exit code tells.
int runLauncher(const LauncherRun& run);

}  // namespace ostrel
