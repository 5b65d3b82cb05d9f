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

  using CWnd::Create;
  // SBS_HORZ or SBS_VERT in `style`.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int GetScrollPos() const;
  // The previous position.
  int SetScrollPos(int pos, BOOL redraw = TRUE);
  void GetScrollRange(LPINT minPos, LPINT maxPos) const;
  void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE);
  // `mask` chooses the fields filled (SIF_ALL by default).
  BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL);
  BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
  // The largest position the thumb can reach: the range's end less the page.
  int GetScrollLimit();
  BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH);
  void ShowScrollBar(BOOL show = TRUE);
};
