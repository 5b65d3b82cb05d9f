// A small program for the real-display tests: a top-level window "Finestra di
// prova" with an edit control and a coloured panel; with --menu a menu bar
// ("Inserisci" > "Titolo") too, and a line in the report's file with ".menu" added
// each time the menu loop starts. It puts "Copiato è" on the
// clipboard, reports the edit control's text in a file when it takes the focus
// and each time the text changes, its window's place ("x y width height") in that
// file's name with ".place" added, and ends when its window closes. --still leaves the focus and the clipboard alone;
// --save <png> saves the window's pixels once everything is painted, and ends.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "win/clipboard.h"
#include "win/codepage.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/gdi.h"
#include "win/system.h"
#include "win/window.h"

namespace {

constexpr int kEditId = 100;
constexpr UINT kTitleCommand = 200;
const char* gReport = nullptr;

void Report(HWND frame) {
  char text[512] = {};
  GetDlgItemTextA(frame, kEditId, text, sizeof text);
  // Written whole and renamed, so that a reader never sees half a report.
  const std::string temporary = std::string(gReport) + ".tmp";
  std::ofstream(temporary, std::ios::binary | std::ios::trunc) << win::Utf8FromAnsi(text);
  std::rename(temporary.c_str(), gReport);
}

void PutOnClipboard(HWND owner, const std::string& ansi) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, ansi.size() + 1);
  std::memcpy(GlobalLock(block), ansi.c_str(), ansi.size() + 1);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}

void ReportPlace(HWND frame) {
  RECT r{};
  GetWindowRect(frame, &r);
  const std::string path = std::string(gReport) + ".place", temporary = path + ".tmp";
  std::ofstream(temporary, std::ios::trunc) << r.left << ' ' << r.top << ' ' << r.right - r.left << ' '
                                              << r.bottom - r.top;
  std::rename(temporary.c_str(), path.c_str());
}

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ENTERMENULOOP:
      if (gReport != nullptr) std::ofstream(std::string(gReport) + ".menu", std::ios::app) << "menu\n";
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_WINDOWPOSCHANGED:
      if (gReport != nullptr) ReportPlace(hwnd);
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_COMMAND:
      if (LOWORD(wParam) == kEditId && (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_SETFOCUS) &&
          gReport != nullptr)
        Report(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT panel{10, 50, 150, 120};
      HBRUSH brush = CreateSolidBrush(RGB(200, 30, 60));
      FillRect(dc, &panel, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* save = nullptr;
  bool still = false, menu = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--still") == 0) still = true;
    if (std::strcmp(argv[i], "--menu") == 0) menu = true;
  }
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--report") == 0) gReport = argv[i + 1];
    if (std::strcmp(argv[i], "--save") == 0) save = argv[i + 1];
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = ProbeProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = "DisplayProbe";
  RegisterClassA(&wc);
  HMENU bar = nullptr;
  if (menu) {
    bar = CreateMenu();
    HMENU insert = CreatePopupMenu();
    AppendMenuA(insert, MF_STRING, kTitleCommand, "&Titolo");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(insert), "&Inserisci");
  }
  HWND frame = CreateWindowExA(0, "DisplayProbe", "Finestra di prova", WS_OVERLAPPEDWINDOW, 20, 30, 320, 200,
                               nullptr, bar, nullptr, nullptr);
  HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 280, 24,
                              frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
  if (frame == nullptr || edit == nullptr) return 2;
  ShowWindow(frame, SW_SHOW);
  UpdateWindow(frame);
  if (save != nullptr) {
    win::headless::PumpMessages();
    return win::headless::SavePng(frame, save, true) ? 0 : 3;
  }
  if (!still) PutOnClipboard(frame, win::AnsiFromUtf8("Copiato è"));
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
