/*
 * Shows one small topmost window with the application's name, centred on the screen. Its methods
 * share a single static handle and test it with IsWindow, since the window may have been destroyed
 * in the meantime.
 */
#include "RStartupWnd.h"

#include "mfc/CWinApp.h"
#include "win/controls.h"
#include "win/window.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 120;

HWND& StartupWindow() {
  static HWND window = nullptr;
  return window;
}

}  // namespace

void RStartupWnd::RenderStartupWindow() {
  HWND& window = StartupWindow();
  if (window == nullptr || !::IsWindow(window)) {
    // On a screen 1920 wide, (1920 - 360) / 2 puts the left edge at 780.
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    const char* name = AfxGetAppName() != nullptr ? AfxGetAppName() : "";
    window = ::CreateWindowExA(WS_EX_TOPMOST, "Static", name, WS_POPUP | WS_BORDER | SS_CENTER | SS_CENTERIMAGE, x, y,
                               kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    // The shared handle stays null, so the next call tries again.
    if (window == nullptr) return;
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
  }
  ::UpdateWindow(window);
}

void RStartupWnd::CloseStartupWindow() {
  HWND& window = StartupWindow();
  if (window != nullptr && ::IsWindow(window)) ::DestroyWindow(window);
  window = nullptr;
}

bool RStartupWnd::IsStartupWindowShown() {
  HWND window = StartupWindow();
  return window != nullptr && ::IsWindow(window) && ::IsWindowVisible(window);
}
