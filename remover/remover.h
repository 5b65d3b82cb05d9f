// The remover's course through SWEEPOR.INF.
//
// The file lies in the remover's own folder and is read with the profile calls, so
// section and key names are case-insensitive:
//   [UNINST]    UNINSTMES   optional opening Yes/No question
//               ISFILENAME  the installer's removal program: path ending in ".exe",
//                           then its arguments, one of them starting with -f
//   [UNINSTn]   n = 1, 2 ... up to the first section without the UNINST switch
//               UNINST      "YES" in any case processes the section
//               UNINSTMES   optional Yes/No question before the section's actions
//               UNINSTFILn  folder\pattern of files to remove
//               UNINSTREGn  ROOT\subkey of a registry key to delete
//               UNINSTEXEn  a program to start
// Each numbered key family runs from 1 up to the first missing or empty value.
#pragma once

#include <string>

#include "remover_prompts.h"
#include "win/base.h"

namespace sweepor {

struct RemoverRun {
  HINSTANCE instance = nullptr;  // the module whose strings 5 and 6 are shown
  std::string programFolder;     // the remover's folder (1252, no trailing '/')
  Prompt prompt;
};

// The full path of SWEEPOR.INF for the remover's folder.
std::string infPathIn(const std::string& programFolder);

// Runs the whole removal; failures are silent but for a missing INF file. Returns the
// exit code, which is always 0.
int runRemover(const RemoverRun& run);

}  // namespace sweepor
