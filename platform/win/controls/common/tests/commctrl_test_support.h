// A parent window that records the notifications its common controls send.
#pragma once

#include <functional>
#include <vector>

#include "win/commctrl.h"
#include "win/window.h"

namespace commctrl_test {

struct Parent {
  Parent();
  ~Parent();
  HWND Make(const char* className, DWORD style, int x, int y, int w, int h, int id = 100);
  // Codes of WM_NOTIFY in arrival order.
  std::vector<UINT> codes;
  std::vector<WPARAM> commands;  // WM_COMMAND wParam values
  std::vector<std::pair<UINT, WPARAM>> scrolls;  // WM_HSCROLL / WM_VSCROLL
  // Answers WM_NOTIFY; 0 when not set.
  std::function<LRESULT(NMHDR*)> onNotify;
  HWND hwnd = nullptr;
};

uint32_t Pixel(COLORREF c);

}  // namespace commctrl_test
