/*
 * Shows a small name label beside a grid's scroll thumb while the thumb is dragged.
 * CreateGridCaption makes the font and the hidden label; after that the grid passes its scroll
 * messages to OnScroll, whose result tells it whether to scroll itself. Without a created caption
 * OnScroll returns false and the grid scrolls as usual.
 */
#include "RGridScrollCaption.h"

#include <algorithm>
#include <cstdlib>

#include "RCollectionGridBase.h"
#include "RScopedDrawing.h"
#include "win/gdi.h"

RGridScrollCaption::~RGridScrollCaption() {
  // The label's window goes before the font member that it draws with.
  if (m_Caption.GetSafeHwnd()) m_Caption.DestroyWindow();
}

bool CreateGridCaption(CWnd& grid, CStatic& caption, CFont& font, int letters) {
  font.CreatePointFont(110, "Gilliam 2");
  const RECT none{0, 0, 0, 0};
  if (!caption.Create("", WS_CHILD | WS_BORDER | SS_CENTER | SS_NOPREFIX, none, &grid, 0xFFFF)) return false;
  grid.ModifyStyle(0, WS_CLIPCHILDREN);
  // Without the font the caption keeps its size of zero, yet still counts as made.
  if (!font.GetSafeHandle()) return true;
  caption.SetFont(&font);
  HDC dc = ::GetDC(caption.m_hWnd);
  SIZE letter{};
  {
    RSelectObject selected(dc, font.GetSafeHandle());
    ::GetTextExtentPoint32A(dc, "I", 1, &letter);
  }
  ::ReleaseDC(caption.m_hWnd, dc);
  // With an "I" 4 pixels wide and 18 high, 60 letters give 240 by 20; the added 2 are for the
  // border above and below.
  caption.SetWindowPos(nullptr, 0, 0, letters * letter.cx, letter.cy + 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void RGridScrollCaption::Create(RCollectionGridBase& grid) {
  CreateGridCaption(grid, m_Caption, m_Font, 60);
  if (!m_Font.GetSafeHandle()) return;
  LOGFONTA logFont{};
  m_Font.GetLogFont(&logFont);
  m_FontInfo.height = std::abs(logFont.lfHeight);
  m_FontInfo.width = std::abs(logFont.lfWidth);
  m_FontInfo.SetName(logFont.lfFaceName);
}

void RGridScrollCaption::InvalidateBehind(RCollectionGridBase& grid) {
  RECT place{};
  m_Caption.GetWindowRect(&place);
  grid.ScreenToClient(&place);
  ::OffsetRect(&place, 1, 1);
  ::InvalidateRect(grid.m_hWnd, &place, FALSE);
}

void RGridScrollCaption::Track(RCollectionGridBase& grid, int row) {
  if (!IsCreated()) return;
  InvalidateBehind(grid);
  CRect client, caption;
  grid.GetClientRect(&client);
  m_Caption.GetWindowRect(&caption);
  SCROLLINFO bar{sizeof bar, SIF_RANGE, 0, 0, 0, 0, 0};
  ::GetScrollInfo(grid.m_hWnd, SB_VERT, &bar);
  const int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
  const int maximum = std::max(1, bar.nMax);
  const int x = client.Width() - caption.Width() - 5;
  // The row's share of the track between the arrows: a client height of 434, arrows of 17 and row
  // 50 of 100 give 17 + 200 - 5 = 212. The product is taken in long long, as it can pass the range
  // of int.
  const int y = arrow + static_cast<int>(static_cast<long long>(client.Height() - 2 * arrow) * row / maximum) - 5;
  m_Caption.SetWindowText(grid.GetResultName(grid.GetNumCols() * row));
  m_Caption.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void RGridScrollCaption::Hide(RCollectionGridBase& grid) {
  if (!IsCreated()) return;
  InvalidateBehind(grid);
  m_Caption.ShowWindow(SW_HIDE);
}

bool RGridScrollCaption::OnScroll(RCollectionGridBase& grid, UINT code, UINT position) {
  if (code == SB_THUMBTRACK && IsCreated()) {
    Track(grid, grid.GetDraggedRow(position));
    return true;
  }
  if (code == SB_THUMBPOSITION) Hide(grid);
  return false;
}
