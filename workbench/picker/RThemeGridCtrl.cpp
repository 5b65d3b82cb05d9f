/*
 * Draws theme pictures with names under them and moves a name tip along while the scroll box is
 * dragged. The grid owns its bitmaps but only borrows the theme entries and the name font, which
 * must outlive their use here. A refill runs in order: Prepare drops the old pictures and sets the
 * size and item count, AddPicture appends one bitmap per item, and SetNames points at the entries.
 * DrawItem then pairs picture i with the entry at fFirst + i.
 */
#include "RThemeGridCtrl.h"

#include <string>

#include "PickerDrawing.h"
#include "RGridScrollCaption.h"
#include "RScopedDrawing.h"
#include "mfc/CGdiObject.h"
#include "win/gdi.h"

BEGIN_MESSAGE_MAP(RThemeGridCtrl, RGridCtrlBase)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

RThemeGridCtrl::~RThemeGridCtrl() { ReleasePictures(); }

void RThemeGridCtrl::PreSubclassWindow() {
  RGridCtrlBase::PreSubclassWindow();
  CreateGridCaption(*this, fScrollTip, fTipFont, 33);
}

void RThemeGridCtrl::InvalidateUnderTip() {
  // The tip's rectangle comes in screen coordinates and is mapped to the grid's client area before
  // that area is invalidated.
  RECT tip{};
  ::GetWindowRect(fScrollTip.m_hWnd, &tip);
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&tip), 2);
  ::OffsetRect(&tip, 1, 1);
  ::InvalidateRect(m_hWnd, &tip, FALSE);
}

void RThemeGridCtrl::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  if (fScrollTip.m_hWnd && code == SB_THUMBTRACK) {
    // This must come before the tip moves, while its window rectangle still tells which cells it
    // covered.
    InvalidateUnderTip();
    RECT client{}, tip{};
    GetClientRect(&client);
    ::GetWindowRect(fScrollTip.m_hWnd, &tip);
    POINT pointer{};
    ::GetCursorPos(&pointer);
    ::ScreenToClient(m_hWnd, &pointer);
    const int width = tip.right - tip.left;
    // The tip's right edge stays 5 pixels inside the client area: with a client width of 300 and a
    // tip 80 wide, x is 215.
    fScrollTip.SetWindowPos(nullptr, client.right - 5 - width, pointer.y + 5, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The position is taken as a row: with fFirst 12, row 2 and 3 columns, the name shown is that
    // of entry 18.
    const int item = fFirst + static_cast<int>(position) * GetNumCols();
    if (fEntries && item >= 0 && item < static_cast<int>(fEntries->size()))
      fScrollTip.SetWindowText((*fEntries)[item].name);
  } else if (fScrollTip.m_hWnd && code == SB_THUMBPOSITION) {
    InvalidateUnderTip();
    fScrollTip.ShowWindow(SW_HIDE);
  }
  // The base gets the message in either case, since the tip only accompanies the scrolling.
  RGridCtrlBase::OnVScroll(code, position, bar);
}

void RThemeGridCtrl::ReleasePictures() {
  for (HBITMAP picture : fPictures)
    if (picture) ::DeleteObject(picture);
  fPictures.clear();
}

bool RThemeGridCtrl::Prepare(int count, uint32_t baseBitmapId) {
  ReleasePictures();
  // If the base bitmap does not load, the size stays 0 by 0 and MeasureItem reports that.
  fPictureWidth = fPictureHeight = 0;
  if (HBITMAP base = picker::LoadPageBitmap(baseBitmapId)) {
    BITMAP info{};
    ::GetObjectA(base, sizeof info, &info);
    fPictureWidth = info.bmWidth;
    fPictureHeight = info.bmHeight;
    ::DeleteObject(base);
  }
  if (m_hWnd) {
    ResetContent();
    InitStorage(count, 0);
    // The strings are empty because the items only give the list box its count; DrawItem takes the
    // names from fEntries.
    for (int i = 0; i < count; ++i) CListBox::AddString("");
    SetCurSel(-1);
  }
  return true;
}

// A failed load still adds a null handle, which keeps the later pictures in line with their items.
void RThemeGridCtrl::AddPicture(uint32_t bitmapId) { fPictures.push_back(picker::LoadPageBitmap(bitmapId)); }

void RThemeGridCtrl::SetNames(const std::vector<picker::ThemeEntry>* entries, int first) {
  fEntries = entries;
  fFirst = first;
  if (m_hWnd) Invalidate();
}

void RThemeGridCtrl::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  measureItem->itemWidth = static_cast<UINT>(fPictureWidth);
  measureItem->itemHeight = static_cast<UINT>(fPictureHeight);
}

void RThemeGridCtrl::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  HDC dc = drawItem->hDC;
  const int index = static_cast<int>(drawItem->itemID);
  const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
  const COLORREF background = selected ? ::GetSysColor(COLOR_HIGHLIGHT) : kBackground;
  const RECT cell = drawItem->rcItem;
  const int cellWidth = cell.right - cell.left, cellHeight = cell.bottom - cell.top;
  int x = cell.left, y = cell.top;
  // A picture 100 wide in a cell of 120 starts 10 pixels in; one at least as wide as the cell
  // starts at its left edge.
  if (fPictureWidth < cellWidth) x += (cellWidth - fPictureWidth) / 2;
  if (fPictureHeight < cellHeight) y += (cellHeight - fPictureHeight) / 2;

  const bool focusOnly = drawItem->itemAction == ODA_FOCUS;
  // Selection and focus changes skip the bitmap and rely on the pixels already there; the hollow
  // frame below leaves the inside of the picture untouched.
  if (drawItem->itemAction == ODA_DRAWENTIRE && index >= 0 && index < static_cast<int>(fPictures.size()) &&
      fPictures[index]) {
    BITMAP info{};
    ::GetObjectA(fPictures[index], sizeof info, &info);
    RBitmapDC source(dc, fPictures[index]);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, x, y, fPictureWidth, fPictureHeight, source.Get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  }

  // An unselected item gets its frame in the background colour, which wipes out the frame left by
  // an earlier selection.
  HPEN pen = ::CreatePen(PS_SOLID, 1, selected ? ::GetSysColor(COLOR_ACTIVECAPTION) : kBackground);
  {
    RSelectObject frame(dc, pen);
    RSelectObject hollow(dc, ::GetStockObject(NULL_BRUSH));
    // The rings run from 2 pixels outside inwards to 0, the last one covering the picture's own
    // edge pixels.
    for (int outside = 2; outside >= 0; --outside)
      ::Rectangle(dc, x - outside, y - outside, x + fPictureWidth + outside, y + fPictureHeight + outside);
  }
  ::DeleteObject(pen);

  const char* name = "";
  if (fEntries && index >= 0 && fFirst + index < static_cast<int>(fEntries->size()))
    name = static_cast<LPCSTR>((*fEntries)[fFirst + index].name);
  RSelectObject font(dc, fFont ? fFont->GetSafeHandle() : nullptr);
  SIZE text{};
  ::GetTextExtentPoint32A(dc, name, static_cast<int>(std::char_traits<char>::length(name)), &text);
  RECT box{cell.left + (cellWidth - text.cx) / 2, cell.bottom - text.cy, 0, cell.bottom};
  box.right = box.left + text.cx;
  if (!focusOnly) {
    ::SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, background);
    ::SetTextColor(dc, selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0));
    ::DrawTextA(dc, name, -1, &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  // DrawFocusRect inverts, so on a focus-only call the same box is drawn whether focus comes or
  // goes: the second drawing removes the first. The text is not repainted then, as that would
  // upset the inversion.
  if (focusOnly || (drawItem->itemState & ODS_FOCUS)) ::DrawFocusRect(dc, &box);
}
