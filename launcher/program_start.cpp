/*
 * Starts a program with its own folder as the working folder.
 */
#include "program_start.h"

#include "win/system/process.h"
#include "win/window.h"

namespace ostrel {

std::string workingFolderOf(const std::string& programPath) {
  const size_t slash = programPath.find_last_of('/');
  if (slash == std::string::npos) return programPath;
  // A slash at position 0 is kept: "/SETUP" gives "/", while "/media/cd/SETUP" gives "/media/cd".
  return programPath.substr(0, slash == 0 ? 1 : slash);
}

bool startProgram(const std::string& programPath) {
  const std::string folder = workingFolderOf(programPath);
  const HINSTANCE result =
      ShellExecuteA(nullptr, nullptr, programPath.c_str(), nullptr, folder.c_str(), SW_SHOWMAXIMIZED);
  return reinterpret_cast<UINT_PTR>(result) > 32;
}

}  // namespace ostrel
