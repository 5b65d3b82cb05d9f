// A top-level window that parents controls in tests and records the commands and
// notifications its children send.
#pragma once

#include <utility>
#include <vector>

#include "mfc/CWnd.h"
#include "win/detail/headless.h"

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
