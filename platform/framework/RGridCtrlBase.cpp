/*
 * Turns a list box into a grid that lays out its items row by row, paints them itself and keeps
 * its own selection and scroll position. Items are either a bare count set by InitStorage or real
 * list box entries; GetCount takes the larger, and layout, hit testing and painting rest on it.
 * Mouse and keyboard input ends in SelectAndNotify, which moves the selection, scrolls it into
 * view and tells the parent. After a change to the count, columns or cell size, m_TopRow must be
 * clamped again and the scroll bar updated.
 */
#include "RGridCtrlBase.h"

#include <algorithm>

#include "mfc/CDC.h"
#include "win/controls.h"

// LB_GETCOUNT and LB_GETCURSEL are answered from the grid's own state, so code that sends these
// messages sees the same count and selection as code that calls the methods.
BEGIN_MESSAGE_MAP(RGridCtrlBase, CListBox)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_VSCROLL()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_GETDLGCODE()
  ON_MESSAGE(LB_GETCOUNT, &RGridCtrlBase::OnGetCount)
  ON_MESSAGE(LB_GETCURSEL, &RGridCtrlBase::OnGetCurSel)
END_MESSAGE_MAP()

void RGridCtrlBase::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  CRect client;
  GetClientRect(&client);
  // Cells asked for before the window was there are fitted now.
  if (m_FitColumns > 0) FitCells();
  else if (m_Columns > 0 && client.Width() > 0) m_CellSize = CSize(client.Width() / m_Columns, m_CellSize.cy);
  UpdateScrollBars();
}

// Removal comes first, so a flag in both masks ends up set. Only the flags change: nothing is laid
// out or redrawn here.
void RGridCtrlBase::ModifyGridStyle(uint32_t remove, uint32_t add) { m_GridStyle = (m_GridStyle & ~remove) | add; }

int RGridCtrlBase::ListBoxEntries() const {
  if (!m_hWnd) return 0;
  // The base class procedure is called directly. Sent as a message, LB_GETCOUNT would reach
  // OnGetCount, then GetCount, and come back here without end.
  const LRESULT entries = const_cast<RGridCtrlBase*>(this)->CListBox::DefWindowProc(LB_GETCOUNT, 0, 0);
  return entries > 0 ? static_cast<int>(entries) : 0;
}

int RGridCtrlBase::GetCount() const { return std::max(m_ItemCount, ListBoxEntries()); }

// Sets the number of items rather than reserving memory. A selection beyond the new count is
// dropped and the top row pulled back into range.
int RGridCtrlBase::InitStorage(int items, UINT) {
  if (items < 0) return LB_ERRSPACE;
  m_ItemCount = items;
  if (m_CurrentSelection >= GetCount()) m_CurrentSelection = -1;
  m_TopRow = std::min(m_TopRow, MaxTopRow());
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
  return items;
}

void RGridCtrlBase::ResetContent() {
  m_ItemCount = 0;
  m_CurrentSelection = -1;
  m_TopRow = 0;
  if (!m_hWnd) return;
  CListBox::ResetContent();
  UpdateScrollBars();
  Invalidate();
}

int RGridCtrlBase::AddString(LPCSTR text) {
  const int index = CListBox::AddString(text);
  // m_ItemCount is left alone, so after InitStorage(10) the first ten strings added to an empty
  // list do not change GetCount. OnItemAdded runs before the repaint, so a derived class can set
  // up the item in time.
  if (index >= 0) {
    OnItemAdded(index);
    UpdateScrollBars();
    Invalidate();
  }
  return index;
}

void RGridCtrlBase::OnItemAdded(int) {}

// An index out of range clears the selection instead of failing. The parent is not told;
// SelectAndNotify is for that.
int RGridCtrlBase::SetCurSel(int index) {
  if (index < -1 || index >= GetCount()) index = -1;
  if (index != m_CurrentSelection) {
    m_CurrentSelection = index;
    // EnsureVisible only moves m_TopRow, so the scroll bar and repaint must come after it.
    if (index >= 0) EnsureVisible(index);
    UpdateScrollBars();
    if (m_hWnd) Invalidate();
  }
  return index;
}

// Scrolls to the row that holds the item, as far as MaxTopRow allows: with 4 columns, index 10
// asks for row 2. Index 0 is accepted even in an empty grid.
int RGridCtrlBase::SetTopIndex(int index) {
  if (index < 0 || index >= std::max(1, GetCount())) return LB_ERR;
  ScrollToRow(index / m_Columns);
  return 0;
}

// Rounds up, so a partly filled last row counts: 10 items in 4 columns take 3 rows.
int RGridCtrlBase::RowCount() const { return (GetCount() + m_Columns - 1) / m_Columns; }

int RGridCtrlBase::MaxTopRow() const { return std::max(0, RowCount() - VisibleRows()); }

void RGridCtrlBase::ScrollToRow(int row) {
  row = std::clamp(row, 0, MaxTopRow());
  if (row == m_TopRow) return;
  m_TopRow = row;
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
}

// Integer division leaves spare pixels at the right and bottom: 100 pixels over 3 columns give
// cells 33 wide and one pixel over. Without a window only the column count is set, and
// PreSubclassWindow fits the cells later.
void RGridCtrlBase::FitCells() {
  m_Columns = std::max(1, m_FitColumns);
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  m_CellSize = CSize(std::max(1L, static_cast<long>(client.Width()) / m_Columns),
                     std::max(1L, static_cast<long>(client.Height()) / std::max(1, m_FitRows)));
}

void RGridCtrlBase::SizeCellsToClient(int columns, int rows) {
  m_FitColumns = std::max(1, columns);
  m_FitRows = std::max(1, rows);
  // The cells need their height first, because VisibleRows divides by it and the top row and
  // scroll bar depend on the result.
  FitCells();
  m_TopRow = std::min(m_TopRow, MaxTopRow());
  UpdateScrollBars();
  // The bar may have come or gone, changing the client area.
  FitCells();
  if (m_hWnd) Invalidate();
}

// The count is kept at 1 or more because the row arithmetic divides by it. The cell width stays as
// it is until UpdateMetrics or a fit changes it.
void RGridCtrlBase::SetNumCols(int columns) {
  columns = std::max(1, columns);
  if (columns == m_Columns) return;
  m_Columns = columns;
  m_TopRow = std::min(m_TopRow, MaxTopRow());
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
}

void RGridCtrlBase::UpdateMetrics() {
  if ((m_GridStyle & kGridStyleFitCells) != 0 && m_FitColumns > 0) {
    FitCells();
  } else if (m_hWnd) {
    CRect client;
    GetClientRect(&client);
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = m_hWnd ? static_cast<UINT>(GetDlgCtrlID()) : 0;
    measure.itemWidth = static_cast<UINT>(std::max(1L, static_cast<long>(client.Width()) / m_Columns));
    measure.itemHeight = static_cast<UINT>(m_CellSize.cy);
    // The shared column width and current height are only proposals. MeasureItem as defined here
    // puts the current cell size back, so the size changes only where a derived class overrides
    // it.
    MeasureItem(&measure);
    m_CellSize = CSize(std::max(1, static_cast<int>(measure.itemWidth)), std::max(1, static_cast<int>(measure.itemHeight)));
  }
  m_TopRow = std::min(m_TopRow, MaxTopRow());
  UpdateScrollBars();
  if (m_hWnd) Invalidate();
}

void RGridCtrlBase::UpdateScrollBars() {
  // Changing the bar can send messages that come back through DefWindowProc to this method; the
  // flag stops that recursion.
  if (!m_hWnd || m_fSyncingBar) return;
  m_fSyncingBar = true;
  // The range is in rows and the page is the number of whole rows in view. Ten rows with 4 in view
  // give a maximum of 9 and need a bar; 4 rows give 3, below the page of 4, and need none.
  SCROLLINFO wanted{sizeof wanted, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, RowCount() - 1),
                    static_cast<UINT>(VisibleRows()), m_TopRow, 0};
  SCROLLINFO shown{sizeof shown, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  const bool hasBar = (GetStyle() & WS_VSCROLL) != 0;
  const bool needed = wanted.nMax >= static_cast<int>(wanted.nPage);
  ::GetScrollInfo(m_hWnd, SB_VERT, &shown);
  // This runs after each message that gets default handling, so the bar is touched only when
  // something differs.
  if (hasBar != needed || shown.nMin != wanted.nMin || shown.nMax != wanted.nMax || shown.nPage != wanted.nPage ||
      shown.nPos != wanted.nPos) {
    ::SetScrollInfo(m_hWnd, SB_VERT, &wanted, TRUE);
    // Coming or going, the bar changes the client area the cells fit in.
    if ((m_GridStyle & kGridStyleFitCells) != 0 && m_FitColumns > 0 && hasBar != needed) FitCells();
  }
  m_fSyncingBar = false;
}

// Puts the grid's scroll bar back after each default handling. Destroy messages are left out, and
// the window is checked again because handling the message may have ended it.
LRESULT RGridCtrlBase::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CListBox::DefWindowProc(message, wParam, lParam);
  // The list box keeps a bar over its own entries: the grid's rows win.
  if (message != WM_DESTROY && message != WM_NCDESTROY && m_hWnd && ::IsWindow(m_hWnd)) UpdateScrollBars();
  return result;
}

// Counts whole rows only, and at least one: a height of 105 with cells of 20 gives 5.
int RGridCtrlBase::VisibleRows() const {
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  return std::max(1, static_cast<int>(client.Height() / std::max(1L, static_cast<long>(m_CellSize.cy))));
}

// Scrolls as little as possible: with 4 rows in view from row 0, an item in row 6 makes row 3 the
// top.
void RGridCtrlBase::EnsureVisible(int index) {
  const int row = index / m_Columns;
  if (row < m_TopRow) m_TopRow = row;
  else if (row >= m_TopRow + VisibleRows()) m_TopRow = row - VisibleRows() + 1;
}

// Relative to the top row, so items scrolled off above get negative coordinates.
CRect RGridCtrlBase::GetCellRect(int index) const {
  const int row = index / m_Columns - m_TopRow;
  const int column = index % m_Columns;
  return CRect(column * m_CellSize.cx, row * m_CellSize.cy, (column + 1) * m_CellSize.cx, (row + 1) * m_CellSize.cy);
}

int RGridCtrlBase::ItemFromPoint(CPoint point) const {
  if (point.x < 0 || point.y < 0 || m_CellSize.cx <= 0 || m_CellSize.cy <= 0) return -1;
  const int column = point.x / m_CellSize.cx;
  // The spare pixels right of the last column belong to no item; without this test they would hit
  // the first item of the next row.
  if (column >= m_Columns) return -1;
  const int row = point.y / m_CellSize.cy;
  // With this style OnPaint leaves out a row cut off at the bottom, so a click there must not hit
  // it either.
  if ((m_GridStyle & kGridStyleWholeRows) != 0 && row >= VisibleRows()) return -1;
  const int index = (row + m_TopRow) * m_Columns + column;
  return index < GetCount() ? index : -1;
}

int RGridCtrlBase::GetFocusItem() const {
  if (m_CurrentSelection >= 0) return m_CurrentSelection;
  return GetCount() > 0 ? GetTopIndex() : -1;
}

COLORREF RGridCtrlBase::GetGridBackgroundColor() const { return ::GetSysColor(COLOR_WINDOW); }

void RGridCtrlBase::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  CDC* dc = CDC::FromHandle(drawItem->hDC);
  CRect cell(drawItem->rcItem);
  const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
  dc->FillSolidRect(&cell, selected ? ::GetSysColor(COLOR_HIGHLIGHT) : GetGridBackgroundColor());
  CString text;
  GetText(static_cast<int>(drawItem->itemID), text);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : ::GetSysColor(COLOR_WINDOWTEXT));
  dc->DrawText(text, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // DrawFocusRect inverts the pixels under it, so it comes after the fill and the text.
  if ((drawItem->itemState & ODS_FOCUS) != 0) dc->DrawFocusRect(&cell);
}

void RGridCtrlBase::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  measureItem->itemWidth = static_cast<UINT>(m_CellSize.cx);
  measureItem->itemHeight = static_cast<UINT>(m_CellSize.cy);
}

// No character maps to an item here, so OnChar does nothing until a derived class overrides this.
int RGridCtrlBase::CharToItem(UINT, UINT) { return -1; }

// Reports the background as done, because OnPaint fills the client area itself.
BOOL RGridCtrlBase::OnEraseBkgnd(CDC*) { return TRUE; }

void RGridCtrlBase::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(GetSafeHwnd(), &paint);
  if (dc != nullptr) {
    CRect client;
    GetClientRect(&client);
    CDC::FromHandle(dc)->FillSolidRect(&client, GetGridBackgroundColor());
    const int count = GetCount();
    const int entries = ListBoxEntries();
    // One row more takes in the row cut off at the bottom, unless only whole rows are shown.
    const int rows = (m_GridStyle & kGridStyleWholeRows) != 0 ? VisibleRows() : VisibleRows() + 1;
    const int first = m_TopRow * m_Columns;
    const int last = std::min(count, first + rows * m_Columns);
    const int focus = ::GetFocus() == GetSafeHwnd() ? GetFocusItem() : -1;
    for (int index = first; index < last; ++index) {
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_LISTBOX;
      item.CtlID = static_cast<UINT>(GetDlgCtrlID());
      item.itemID = static_cast<UINT>(index);
      item.itemAction = ODA_DRAWENTIRE;
      item.itemState = (index == m_CurrentSelection ? ODS_SELECTED : 0) | (index == focus ? ODS_FOCUS : 0);
      item.hwndItem = GetSafeHwnd();
      item.hDC = dc;
      item.rcItem = GetCellRect(index);
      RECT painted;
      if (!::IntersectRect(&painted, &item.rcItem, &paint.rcPaint)) continue;
      // Items that exist only in m_ItemCount have no list box entry to ask, so their data is 0.
      item.itemData = index < entries ? GetItemData(index) : 0;
      DrawItem(&item);
    }
  }
  ::EndPaint(GetSafeHwnd(), &paint);
}

void RGridCtrlBase::InvalidateItem(int index) {
  if (index < 0 || !m_hWnd) return;
  const CRect cell = GetCellRect(index);
  ::InvalidateRect(m_hWnd, &cell, FALSE);
}

void RGridCtrlBase::OnSetFocus(CWnd*) {
  Default();
  InvalidateItem(GetFocusItem());
}

void RGridCtrlBase::OnKillFocus(CWnd*) {
  Default();
  InvalidateItem(GetFocusItem());
}

// Follows the form of a standard control notification: the control id and code in wParam, the
// window in lParam. SendMessage waits, so the parent's handler has run by the time this returns.
void RGridCtrlBase::Notify(UINT code) {
  if (CWnd* parent = GetParent()) {
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(GetSafeHwnd()));
  }
}

// A click on empty space gives -1 and keeps the selection; choosing the current item again sends
// nothing.
void RGridCtrlBase::SelectAndNotify(int index) {
  if (index < 0 || index == m_CurrentSelection) return;
  SetCurSel(index);
  Notify(kGridSelectionChanged);
}

// Like SelectAndNotify, but the parent hears of it only when kGridStyleNotify is set.
void RGridCtrlBase::SelectFromScrolling(int index) {
  if (index < 0 || index == m_CurrentSelection) return;
  SetCurSel(index);
  if ((m_GridStyle & kGridStyleNotify) != 0) Notify(kGridSelectionChanged);
}

void RGridCtrlBase::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  SelectAndNotify(ItemFromPoint(point));
}

void RGridCtrlBase::OnLButtonDblClk(UINT, CPoint point) {
  const int index = ItemFromPoint(point);
  if (index < 0) return;
  // The parent gets the selection change before the double click, so it can act on the new item.
  // The double click is sent even if the item was already selected.
  SelectAndNotify(index);
  Notify(kGridDoubleClicked);
}

void RGridCtrlBase::OnKeyDown(UINT key, UINT, UINT) {
  const int count = GetCount();
  if (count == 0) return;
  const int current = std::max(0, m_CurrentSelection);
  int next = current;
  switch (key) {
    case VK_LEFT: next = current - 1; break;
    case VK_RIGHT: next = current + 1; break;
    case VK_UP: next = current - m_Columns; break;
    case VK_DOWN: next = current + m_Columns; break;
    case VK_PRIOR: next = current - m_Columns * VisibleRows(); break;
    case VK_NEXT: next = current + m_Columns * VisibleRows(); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    default: return;
  }
  // Without a selection, whichever of these keys is pressed selects the first item, even End.
  if (m_CurrentSelection < 0) next = 0;
  // Steps past either end stop there: with 10 items in 4 columns, Down from 7 gives 11 and selects
  // 9.
  SelectAndNotify(std::clamp(next, 0, count - 1));
}

void RGridCtrlBase::OnChar(UINT character, UINT, UINT) {
  const int index = CharToItem(character, static_cast<UINT>(std::max(0, m_CurrentSelection)));
  if (index >= 0 && index < GetCount()) SelectAndNotify(index);
}

int RGridCtrlBase::GetThumbTrackRow() const {
  if (!m_hWnd) return -1;
  SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
  if (!::GetScrollInfo(m_hWnd, SB_VERT, &info)) return -1;
  return info.nTrackPos;
}

void RGridCtrlBase::OnVScroll(UINT code, UINT position, CScrollBar*) {
  int row = m_TopRow;
  switch (code) {
    case SB_LINEUP: --row; break;
    case SB_LINEDOWN: ++row; break;
    case SB_PAGEUP: row -= VisibleRows(); break;
    case SB_PAGEDOWN: row += VisibleRows(); break;
    case SB_TOP: row = 0; break;
    case SB_BOTTOM: row = MaxTopRow(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      // The 16 bits of the message's position do not reach every row of a long list.
      const int tracked = GetThumbTrackRow();
      // A failed query gives -1, and the message's own position is used instead. ScrollToRow
      // clamps the row, so the cases above may step out of range.
      row = tracked >= 0 ? tracked : static_cast<int>(position);
      break;
    }
    default: return;
  }
  ScrollToRow(row);
}

void RGridCtrlBase::OnSize(UINT, int, int) {
  Default();
  // Cells are fitted before the top row is clamped, since MaxTopRow depends on their height.
  if ((m_GridStyle & kGridStyleFitCells) != 0 && m_FitColumns > 0) FitCells();
  m_TopRow = std::min(m_TopRow, MaxTopRow());
  UpdateScrollBars();
  Invalidate();
}

// Keeps a dialog from taking the arrow keys and characters for its own navigation.
UINT RGridCtrlBase::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

LRESULT RGridCtrlBase::OnGetCount(WPARAM, LPARAM) { return GetCount(); }

LRESULT RGridCtrlBase::OnGetCurSel(WPARAM, LPARAM) { return m_CurrentSelection; }
