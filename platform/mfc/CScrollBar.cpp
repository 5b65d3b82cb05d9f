/*
 * Wraps a scroll bar control, passing SB_CTL so that the calls address the control itself and not
 * a window's built-in bars. Range, page and position live in the control; nothing is cached here.
 */
#include "mfc/CScrollBar.h"

#include <algorithm>

#include "handle_map.h"
#include "thread_state.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

CScrollBar* PASCAL CScrollBar::FromHandle(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  // A permanent object wins if it is a CScrollBar; otherwise the current thread's own map supplies
  // one.
  if (CScrollBar* bar = DYNAMIC_DOWNCAST(CScrollBar, CWnd::FromHandlePermanent(hwnd))) return bar;
  return zyl::mfc::CurrentThreadState().scrollBars.FromHandle(hwnd);
}

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("ScrollBar", nullptr, style, rect, parent, id);
}

int CScrollBar::GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }

int CScrollBar::SetScrollPos(int pos, BOOL redraw) { return ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw); }

void CScrollBar::GetScrollRange(LPINT minPos, LPINT maxPos) const {
  // Read into locals first so that either output pointer may be null.
  int first = 0;
  int last = 0;
  ::GetScrollRange(m_hWnd, SB_CTL, &first, &last);
  if (minPos != nullptr) *minPos = first;
  if (maxPos != nullptr) *maxPos = last;
}

void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL redraw) {
  ::SetScrollRange(m_hWnd, SB_CTL, minPos, maxPos, redraw);
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) {
  info->cbSize = sizeof(SCROLLINFO);
  info->fMask = mask;
  return ::GetScrollInfo(m_hWnd, SB_CTL, info);
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL redraw) {
  // fMask is left to the caller, unlike in GetScrollInfo, and selects which fields take effect.
  info->cbSize = sizeof(SCROLLINFO);
  ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw);
  return TRUE;
}

int CScrollBar::GetScrollLimit() {
  SCROLLINFO info = {};
  if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE)) return 0;
  const int page = static_cast<int>(info.nPage);
  // The thumb stops where its page still fits: range 0 to 99 with page 10 gives 90, and page 0
  // gives 99. A page larger than the range gives nMin.
  return std::max(info.nMin, info.nMax - std::max(page - 1, 0));
}

BOOL CScrollBar::EnableScrollBar(UINT arrows) { return ::EnableScrollBar(m_hWnd, SB_CTL, arrows); }

void CScrollBar::ShowScrollBar(BOOL show) { ::ShowScrollBar(m_hWnd, SB_CTL, show); }
