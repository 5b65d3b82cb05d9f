// The program's entry: the one application object, and MFC's start with the
// arguments joined into a command line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RAlert.h"
#include "RCalimorApplication.h"
#include "mfc/CWinApp.h"
#include "win/codepage.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (!HasDesktop()) RAlert::SetPresenter(ShowOnTerminal);
  std::string line = JoinArguments(argc, argv);
  return AfxWinMain(nullptr, nullptr, line.data(), SW_SHOWNORMAL);
}
