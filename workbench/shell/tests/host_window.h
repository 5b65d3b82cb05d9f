// A top-level window that parents controls in tests and records the commands and
// notifications its children send.
#pragma once

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "mfc/CWnd.h"
#include "win/detail/headless.h"

// A window pixel as a COLORREF (the headless display reads 0x00RRGGBB).
inline COLORREF PixelAt(HWND hwnd, int x, int y) {
  const uint32_t p = win::headless::GetPixel(hwnd, x, y);
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// Saves a window's look as a PNG into ZYL_KEEP_PNG when set, else a temporary folder of
// this process (tests run in parallel) that is removed again; false when the picture
// cannot be written.
inline bool SaveLook(HWND hwnd, const char* name) {
  const char* keep = std::getenv("ZYL_KEEP_PNG");
  const std::filesystem::path folder =
      keep ? std::filesystem::path(keep)
           : std::filesystem::temp_directory_path() / ("shell_tests_looks_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / name).string();
  const bool saved = win::headless::SavePng(hwnd, path.c_str(), true);
  if (!keep) std::filesystem::remove_all(folder);
  return saved;
}

class HostWindow : public CWnd {
 public:
  explicit HostWindow(int width = 300, int height = 200) {
    CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr);
    win::headless::PumpMessages();
  }
  ~HostWindow() override {
    if (m_hWnd) DestroyWindow();
  }
  // (control id, notification code) of every WM_COMMAND received.
  std::vector<std::pair<UINT, UINT>> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
};
