#include "program_choice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "win/commctrl.h"
#include "win/system.h"

namespace netweave {
namespace {

constexpr char kProgramFilter[] = "Programs (*.exe)\0*.EXE\0All files (*.*)\0*.*\0";

bool hasProgramEnding(const std::string& path) {
  if (path.size() < 4) return false;
  const std::string ending = path.substr(path.size() - 4);
  return strcasecmp(ending.c_str(), ".exe") == 0 || strcasecmp(ending.c_str(), ".com") == 0 ||
         strcasecmp(ending.c_str(), ".bat") == 0;
}

bool isProgramFile(const std::string& path) {
  struct stat status {};
  if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  return hasProgramEnding(path) || access(path.c_str(), X_OK) == 0;
}

// The program part of a text: the quoted start of a command line, else all of it.
std::string programOf(const std::string& text) {
  if (text.empty() || text[0] != '"') return text;
  const size_t close = text.find('"', 1);
  return close == std::string::npos ? std::string() : text.substr(1, close - 1);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// GetOpenFileNameA's answer: TRUE with a path, or FALSE and why.
BOOL askForFile(HWND owner, const std::string& title, const std::string& start, char (&file)[MAX_PATH]) {
  std::memset(file, 0, sizeof file);
  std::strncpy(file, start.c_str(), sizeof file - 1);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = kProgramFilter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof file;
  dialog.lpstrTitle = title.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  return GetOpenFileNameA(&dialog);
}

}  // namespace

bool isProgram(const std::string& text) { return isProgramFile(programOf(text)); }

std::string chooseProgram(HWND owner, const std::string& title, const std::string& current) {
  char file[MAX_PATH];
  BOOL chosen = askForFile(owner, title, current, file);
  // A starting name the dialog refuses is dropped rather than ending the choice.
  if (!chosen && CommDlgExtendedError() == FNERR_INVALIDFILENAME) chosen = askForFile(owner, title, "", file);
  if (!chosen) return std::string();
  const std::string path = file;
  if (isProgramFile(path)) return path;
  char opener[MAX_PATH] = {};
  if (reinterpret_cast<UINT_PTR>(FindExecutableA(path.c_str(), nullptr, opener)) <= 32) return path;
  // Quoted, so that spaces in either path keep the command line apart.
  return quoted(opener) + " " + quoted(path);
}

}  // namespace netweave
