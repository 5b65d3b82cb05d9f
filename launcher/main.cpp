// Ostrel: started by shortcuts with a section name as the whole command line.
#include <string>

#include "disc_drives.h"
#include "insert_disc_dialog.h"
#include "launcher.h"
#include "win/codepage.h"
#include "win/module.h"
#include "win/system/files.h"
#include "win/window.h"

namespace {

std::string programPath() {
  char path[MAX_PATH * 4] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  return length > 0 && length < sizeof path ? std::string(path, length) : std::string();
}

// The arguments as one command line, as Windows hands it to WinMain.
std::string commandLineOf(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (!line.empty()) line += ' ';
    line += win::AnsiFromUtf8(argv[i]);
  }
  return line;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  // Probing an empty drive must not bring up a system message.
  SetErrorMode(SEM_FAILCRITICALERRORS);
  ostrel::LauncherRun run;
  run.instance = instance;
  run.programPath = programPath();
  run.commandLine = commandLine;
  run.drives = ostrel::mountedDrives;
  run.dialog = ostrel::showInsertDiscDialog;
  return ostrel::runLauncher(run);
}

int main(int argc, char** argv) {
  std::string commandLine = commandLineOf(argc, argv);
  return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
}
