#include "mfc/CScrollBar.h"

#include "handle_map.h"
#include "thread_state.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

CScrollBar* PASCAL CScrollBar::FromHandle(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  if (CScrollBar* bar = DYNAMIC_DOWNCAST(CScrollBar, CWnd::FromHandlePermanent(hwnd))) return bar;
  return zyl::mfc::CurrentThreadState().scrollBars.FromHandle(hwnd);
}
