#include "RGridCtrlBase.h"

#include <algorithm>

#include "mfc/CDC.h"
#include "win/controls.h"

BEGIN_MESSAGE_MAP(RGridCtrlBase, CListBox)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_VSCROLL()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

void RGridCtrlBase::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  CRect client;
  GetClientRect(&client);
  if (m_Columns > 0 && client.Width() > 0) m_CellSize = CSize(client.Width() / m_Columns, m_CellSize.cy);
}

int RGridCtrlBase::InitStorage(int items, UINT bytes) {
  const LRESULT result = SendMessage(LB_INITSTORAGE, static_cast<WPARAM>(items), static_cast<LPARAM>(bytes));
  return result == LB_ERRSPACE ? LB_ERRSPACE : static_cast<int>(result);
}

int RGridCtrlBase::AddString(LPCSTR text) {
  const int index = CListBox::AddString(text);
  if (index >= 0) {
    OnItemAdded(index);
    Invalidate();
  }
  return index;
}

void RGridCtrlBase::OnItemAdded(int) {}

int RGridCtrlBase::SetCurSel(int index) {
  if (index < -1 || index >= GetCount()) index = -1;
  if (index != m_CurrentSelection) {
    m_CurrentSelection = index;
    if (index >= 0) EnsureVisible(index);
    Invalidate();
  }
  return index;
}

int RGridCtrlBase::SetTopIndex(int index) {
  if (index < 0 || index >= std::max(1, GetCount())) return LB_ERR;
  const int row = index / m_Columns;
  if (row != m_TopRow) {
    m_TopRow = row;
    Invalidate();
  }
  return 0;
}

void RGridCtrlBase::SizeCellsToClient(int columns, int rows) {
  CRect client;
  GetClientRect(&client);
  m_Columns = std::max(1, columns);
  m_CellSize = CSize(std::max(1L, static_cast<long>(client.Width()) / m_Columns),
                     std::max(1L, static_cast<long>(client.Height()) / std::max(1, rows)));
  Invalidate();
}

void RGridCtrlBase::SetNumCols(int columns) {
  columns = std::max(1, columns);
  if (columns == m_Columns) return;
  m_Columns = columns;
  Invalidate();
}

int RGridCtrlBase::VisibleRows() const {
  CRect client;
  GetClientRect(&client);
  return std::max(1, static_cast<int>(client.Height() / std::max(1L, static_cast<long>(m_CellSize.cy))));
}

void RGridCtrlBase::EnsureVisible(int index) {
  const int row = index / m_Columns;
  if (row < m_TopRow) m_TopRow = row;
  else if (row >= m_TopRow + VisibleRows()) m_TopRow = row - VisibleRows() + 1;
}

CRect RGridCtrlBase::GetCellRect(int index) const {
  const int row = index / m_Columns - m_TopRow;
  const int column = index % m_Columns;
  return CRect(column * m_CellSize.cx, row * m_CellSize.cy, (column + 1) * m_CellSize.cx, (row + 1) * m_CellSize.cy);
}

int RGridCtrlBase::ItemFromPoint(CPoint point) const {
  if (point.x < 0 || point.y < 0 || m_CellSize.cx <= 0 || m_CellSize.cy <= 0) return -1;
  const int column = point.x / m_CellSize.cx;
  if (column >= m_Columns) return -1;
  const int index = (point.y / m_CellSize.cy + m_TopRow) * m_Columns + column;
  return index < GetCount() ? index : -1;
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
}

void RGridCtrlBase::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  measureItem->itemWidth = static_cast<UINT>(m_CellSize.cx);
  measureItem->itemHeight = static_cast<UINT>(m_CellSize.cy);
}

int RGridCtrlBase::CharToItem(UINT, UINT) { return -1; }

BOOL RGridCtrlBase::OnEraseBkgnd(CDC*) { return TRUE; }

void RGridCtrlBase::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(GetSafeHwnd(), &paint);
  if (dc != nullptr) {
    CRect client;
    GetClientRect(&client);
    CDC::FromHandle(dc)->FillSolidRect(&client, GetGridBackgroundColor());
    const int first = m_TopRow * m_Columns;
    const int last = std::min(GetCount(), first + (VisibleRows() + 1) * m_Columns);
    for (int index = first; index < last; ++index) {
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_LISTBOX;
      item.CtlID = static_cast<UINT>(GetDlgCtrlID());
      item.itemID = static_cast<UINT>(index);
      item.itemAction = ODA_DRAWENTIRE;
      item.itemState = index == m_CurrentSelection ? ODS_SELECTED : 0;
      item.hwndItem = GetSafeHwnd();
      item.hDC = dc;
      item.rcItem = GetCellRect(index);
      item.itemData = GetItemData(index);
      DrawItem(&item);
    }
  }
  ::EndPaint(GetSafeHwnd(), &paint);
}

void RGridCtrlBase::Notify(UINT code) {
  if (CWnd* parent = GetParent()) {
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(GetSafeHwnd()));
  }
}

void RGridCtrlBase::SelectAndNotify(int index) {
  if (index < 0 || index == m_CurrentSelection) return;
  SetCurSel(index);
  Notify(kGridSelectionChanged);
}

void RGridCtrlBase::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  SelectAndNotify(ItemFromPoint(point));
}

void RGridCtrlBase::OnLButtonDblClk(UINT, CPoint point) {
  const int index = ItemFromPoint(point);
  if (index < 0) return;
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
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    default: return;
  }
  if (m_CurrentSelection < 0) next = 0;
  SelectAndNotify(std::clamp(next, 0, count - 1));
}

void RGridCtrlBase::OnChar(UINT character, UINT, UINT) {
  const int index = CharToItem(character, static_cast<UINT>(std::max(0, m_CurrentSelection)));
  if (index >= 0 && index < GetCount()) SelectAndNotify(index);
}

void RGridCtrlBase::OnVScroll(UINT code, UINT position, CScrollBar*) {
  const int rows = (GetCount() + m_Columns - 1) / m_Columns;
  int row = m_TopRow;
  switch (code) {
    case SB_LINEUP: --row; break;
    case SB_LINEDOWN: ++row; break;
    case SB_PAGEUP: row -= VisibleRows(); break;
    case SB_PAGEDOWN: row += VisibleRows(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: row = static_cast<int>(position); break;
    default: return;
  }
  row = std::clamp(row, 0, std::max(0, rows - VisibleRows()));
  if (row == m_TopRow) return;
  m_TopRow = row;
  Invalidate();
}

UINT RGridCtrlBase::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
