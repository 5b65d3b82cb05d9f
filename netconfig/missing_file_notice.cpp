#include "missing_file_notice.h"

#include <string>

#include "win/controls.h"
#include "win/window.h"

namespace netweave {
namespace {

constexpr int kMissingFileDialog = 110;
constexpr int kMissingFileText = 212;
constexpr char kCaption[] = "Cannot Find Required File";
// The dialog's own text, for the message box that stands in when it cannot be shown.
constexpr char kFallbackText[] = "A required file:\n%s\ncannot be found.";

// `format` with its first "%s" replaced by `path`; the path is never read as a format.
std::string withPath(const std::string& format, const char* path) {
  const size_t mark = format.find("%s");
  if (mark == std::string::npos) return format;
  return format.substr(0, mark) + path + format.substr(mark + 2);
}

INT_PTR CALLBACK missingFileProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      char format[512] = {};
      GetDlgItemTextA(dialog, kMissingFileText, format, sizeof format);
      SetDlgItemTextA(dialog, kMissingFileText, withPath(format, reinterpret_cast<const char*>(lParam)).c_str());
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void reportMissingFile(HINSTANCE instance, const char* path) {
  if (!path) path = "";
  const INT_PTR shown = DialogBoxParamA(instance, MAKEINTRESOURCEA(kMissingFileDialog), nullptr, missingFileProc,
                                        reinterpret_cast<LPARAM>(path));
  if (shown == -1) MessageBoxA(nullptr, withPath(kFallbackText, path).c_str(), kCaption, MB_OK);
}

}  // namespace netweave
