/*
 * Scrolls a view over a document larger than its window. m_position is the document point shown at
 * the client's top left; the scroll-bar and wheel handlers compute a clamped position and pass it
 * to ScrollToPosition, which moves there, repaints and refreshes the bars. OnPrepareDC turns the
 * position into a viewport shift, so drawing code can use document coordinates. UpdateBars also
 * runs on each resize because the client size decides the limits.
 */
#include "mfc/CView.h"

#include <algorithm>

#include "mfc/CDC.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line) {
  m_nMapMode = mapMode;
  m_totalDev = CSize(std::max<LONG>(total.cx, 0), std::max<LONG>(total.cy, 0));
  m_pageDev = page;
  m_lineDev = line;
  // A line size of 0 defaults to a hundredth of the total but at least 1: 1500 gives 15, 50 gives
  // 1.
  if (m_lineDev.cx == 0) m_lineDev.cx = std::max<LONG>(m_totalDev.cx / 100, 1);
  if (m_lineDev.cy == 0) m_lineDev.cy = std::max<LONG>(m_totalDev.cy / 100, 1);
  if (m_hWnd != nullptr) {
    UpdateBars();
    Invalidate(TRUE);
  }
}

CPoint CScrollView::GetScrollPosition() const { return m_position; }

void CScrollView::UpdateBars() {
  CRect client;
  GetClientRect(&client);
  const CSize page(m_pageDev.cx != 0 ? m_pageDev.cx : client.Width(), m_pageDev.cy != 0 ? m_pageDev.cy : client.Height());
  // Growing the window lowers the largest offset: total 500 with client 200 allows 300, with
  // client 350 only 150, so position 300 is pulled back.
  CPoint clamped(std::clamp<LONG>(m_position.x, 0, std::max<LONG>(m_totalDev.cx - client.Width(), 0)),
                 std::clamp<LONG>(m_position.y, 0, std::max<LONG>(m_totalDev.cy - client.Height(), 0)));
  if (clamped != m_position) ScrollBy(clamped.x - m_position.x, clamped.y - m_position.y);
  for (int bar : {SB_HORZ, SB_VERT}) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    // nMax is inclusive, hence the -1: total 500 and page 200 give 499 - 200 + 1 = 300 as the last
    // position.
    info.nMax = (bar == SB_HORZ ? m_totalDev.cx : m_totalDev.cy) - 1;
    info.nPage = static_cast<UINT>(std::max<LONG>(bar == SB_HORZ ? page.cx : page.cy, 0));
    info.nPos = bar == SB_HORZ ? m_position.x : m_position.y;
    ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
  }
}

// Does no clamping: callers pass a clamped move or let UpdateBars correct it afterwards.
void CScrollView::ScrollBy(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  m_position.Offset(dx, dy);
  Invalidate(TRUE);
}

void CScrollView::ScrollToPosition(POINT position) {
  ScrollBy(position.x - m_position.x, position.y - m_position.y);
  if (m_hWnd != nullptr) UpdateBars();
}

void CScrollView::OnPrepareDC(CDC* dc, void* printInfo) {
  // At y position 300 the origin is -300, which brings document row 300 to the window's top.
  dc->SetViewportOrg(-m_position.x, -m_position.y);
  CView::OnPrepareDC(dc, printInfo);
}

void CScrollView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  UpdateBars();
}

namespace {

// The new position of one axis for a scroll-bar request.
LONG Scrolled(UINT code, UINT thumb, LONG position, LONG line, LONG page) {
  switch (code) {
    case SB_LINEUP: return position - line;
    case SB_LINEDOWN: return position + line;
    case SB_PAGEUP: return position - page;
    case SB_PAGEDOWN: return position + page;
    case SB_TOP: return 0;
    // Deliberately far past a normal end; the caller's clamp turns it into the last valid
    // position.
    case SB_BOTTOM: return 0x3FFFFFFF;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return static_cast<LONG>(thumb);
    default: return position;
  }
}

}  // namespace

void CScrollView::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  // A non-null bar is a separate scroll bar control, not this window's own bar.
  if (bar != nullptr) return CView::OnHScroll(code, position, bar);
  CRect client;
  GetClientRect(&client);
  LONG x = Scrolled(code, position, m_position.x, m_lineDev.cx, client.Width());
  x = std::clamp<LONG>(x, 0, std::max<LONG>(m_totalDev.cx - client.Width(), 0));
  ScrollToPosition(CPoint(x, m_position.y));
}

void CScrollView::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  if (bar != nullptr) return CView::OnVScroll(code, position, bar);
  CRect client;
  GetClientRect(&client);
  LONG y = Scrolled(code, position, m_position.y, m_lineDev.cy, client.Height());
  y = std::clamp<LONG>(y, 0, std::max<LONG>(m_totalDev.cy - client.Height(), 0));
  ScrollToPosition(CPoint(m_position.x, y));
}

BOOL CScrollView::OnMouseWheel(UINT, short delta, CPoint) {
  // One notch of 120 upward gives -3 lines. The division comes first, so a delta smaller than a
  // notch gives 0 and is reported as unhandled.
  const int lines = -delta / WHEEL_DELTA * 3;
  if (lines == 0) return FALSE;
  CRect client;
  GetClientRect(&client);
  LONG y = std::clamp<LONG>(m_position.y + lines * m_lineDev.cy, 0, std::max<LONG>(m_totalDev.cy - client.Height(), 0));
  ScrollToPosition(CPoint(m_position.x, y));
  return TRUE;
}
