#include "program_start.h"

#include "win/codepage.h"
#include "win/system/files.h"
#include "win/system/process.h"
#include "win/window.h"

namespace ostrel {

std::string workingFolderOf(const std::string& programPath) {
  const size_t slash = programPath.find_last_of('/');
  if (slash == std::string::npos) return programPath;
  return programPath.substr(0, slash == 0 ? 1 : slash);
}

std::string programFileFor(const std::string& programPath) {
  if (GetFileAttributesA(programPath.c_str()) != INVALID_FILE_ATTRIBUTES || programPath.size() <= 4) {
    return programPath;
  }
  std::string ending = programPath.substr(programPath.size() - 4);
  CharUpperA(ending.data());
  if (ending != ".EXE") return programPath;
  const std::string stem = programPath.substr(0, programPath.size() - 4);
  return GetFileAttributesA(stem.c_str()) != INVALID_FILE_ATTRIBUTES ? stem : programPath;
}

bool startProgram(const std::string& programPath) {
  const std::string file = programFileFor(programPath);
  const std::string folder = workingFolderOf(file);
  const HINSTANCE result = ShellExecuteA(nullptr, nullptr, file.c_str(), nullptr, folder.c_str(), SW_SHOWMAXIMIZED);
  return reinterpret_cast<UINT_PTR>(result) > 32;
}

}  // namespace ostrel
