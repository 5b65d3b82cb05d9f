// The scroll-bar control as a window object: what WM_HSCROLL and WM_VSCROLL
// handlers receive as their sender.
#pragma once

#include "mfc/CWnd.h"

class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
 public:
  // The sender of a scroll message: its permanent object when that is a scroll bar,
  // else a temporary scroll-bar object for the window (another control, such as an
  // up-down control, that scrolls its parent). Null for null.
  static CScrollBar* PASCAL FromHandle(HWND hwnd);
};
