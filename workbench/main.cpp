// The program's entry: the one application object, and MFC's start with the
// arguments joined into a command line.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RAlert.h"
#include "RCalimorApplication.h"
#include "mfc/CWinApp.h"
#include "win/codepage.h"
#include "win/detail/screen.h"
#include "win/window.h"

namespace {

RCalimorApplication theApplication;

// Each argument quoted, so that blanks inside one keep it whole.
std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int index = 1; index < argc; ++index) {
    if (!line.empty()) line += ' ';
    line += '"';
    for (char c : win::AnsiFromUtf8(argv[index])) {
      if (c == '"') line += '\\';
      line += c;
    }
    line += '"';
  }
  return line;
}

// Without a desktop nobody sees a message box: the messages go to the terminal, each
// answered with its default.
int ShowOnTerminal(const char* text, const char*, UINT style) {
  std::fprintf(stderr, "%s\n", win::Utf8FromAnsi(text).c_str());
  switch (style & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    case MB_RETRYCANCEL:
      return IDCANCEL;
    default:
      return IDOK;
  }
}

bool HasDesktop() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

// The command line's print verbs ("/p file", "/pt file printer") need no desktop.
bool HasPrintVerb(int argc, char** argv) {
  for (int index = 1; index < argc; ++index) {
    const std::string flag = argv[index];
    if (flag.size() < 2 || (flag[0] != '/' && flag[0] != '-')) continue;
    std::string name = flag.substr(1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "p" || name == "pt") return true;
  }
  return false;
}

bool HeadlessOnPurpose() {
  const char* display = std::getenv("ZYL_DISPLAY");
  return display != nullptr && std::string(display) == "headless";
}

}  // namespace

int main(int argc, char** argv) {
  // Windows nobody can see would leave the program running unseen.
  if (!HasPrintVerb(argc, argv) && !HeadlessOnPurpose() && !win::detail::ShowsRealWindows()) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "No display to open the program's windows on%s: print a project without one with \"%s /p FILE\", "
                 "or draw in memory with ZYL_DISPLAY=headless.\n",
                 display != nullptr ? (std::string(" (DISPLAY=") + display + " cannot be opened)").c_str() : "",
                 argc > 0 ? argv[0] : "Workbench");
    return 2;
  }
  if (!HasDesktop()) RAlert::SetPresenter(ShowOnTerminal);
  std::string line = JoinArguments(argc, argv);
  return AfxWinMain(nullptr, nullptr, line.data(), SW_SHOWNORMAL);
}
