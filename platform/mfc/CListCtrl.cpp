/*
 * Drives a list view control by turning method calls into LVM_ messages; the items, columns and
 * selection live in the control. The longer overloads fill an LVITEM or LVCOLUMN and pass it to
 * the overload that sends it, with a mask telling the control which fields count. A walk over the
 * selection starts with GetFirstSelectedItemPosition and goes on with GetNextSelectedItem, its
 * place kept in a POSITION that holds an item index, not a pointer. Image lists go in and out as
 * CImageList wrappers.
 */
#include "mfc/CListCtrl.h"

#include <cstdint>
#include <vector>

#include "mfc/CImageList.h"
#include "safe_handle.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

// A position is the item's index plus one, so that null ends the walk.
POSITION PositionOf(int item) {
  // Item 0 becomes 1 and so differs from null; -1, the control's answer for no item, becomes null.
  return item < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(item) + 1);
}

int ItemOf(POSITION position) { return static_cast<int>(reinterpret_cast<uintptr_t>(position)) - 1; }

}  // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_LISTVIEW, nullptr, style, rect, parent, id);
}

COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }

BOOL CListCtrl::SetBkColor(COLORREF color) {
  return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(color)));
}

COLORREF CListCtrl::GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }

BOOL CListCtrl::SetTextColor(COLORREF color) {
  return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(color)));
}

COLORREF CListCtrl::GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }

BOOL CListCtrl::SetTextBkColor(COLORREF color) {
  return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(color)));
}

CImageList* CListCtrl::GetImageList(int kind) const {
  // The wrapper may be a temporary one that CImageList::DeleteTempMap removes, so do not store it.
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(kind))));
}

// Returns a wrapper for the list that was set before, not for the new one.
CImageList* CListCtrl::SetImageList(CImageList* list, int kind) {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(
      LVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(zyl::mfc::SafeImageListOf(list)))));
}

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
  // A zero wParam means no style mask, so the whole extended style is replaced. To add one style,
  // combine it with GetExtendedStyle first.
  return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(exStyle)));
}

int CListCtrl::InsertColumn(int column, const LVCOLUMN* columnInfo) {
  return static_cast<int>(
      SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(columnInfo)));
}

int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int subItem) {
  LVCOLUMN info{};
  info.mask = LVCF_TEXT | LVCF_FMT;
  info.pszText = const_cast<LPSTR>(heading);
  info.fmt = format;
  // A negative width or subItem means not given: the mask bit stays off and the control ignores
  // the field instead of taking -1 as a value.
  if (width >= 0) {
    info.mask |= LVCF_WIDTH;
    info.cx = width;
  }
  if (subItem >= 0) {
    info.mask |= LVCF_SUBITEM;
    info.iSubItem = subItem;
  }
  return InsertColumn(column, &info);
}

BOOL CListCtrl::DeleteColumn(int column) {
  return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column)));
}

BOOL CListCtrl::GetColumn(int column, LVCOLUMN* columnInfo) const {
  return static_cast<BOOL>(
      SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(columnInfo)));
}

BOOL CListCtrl::SetColumn(int column, const LVCOLUMN* columnInfo) {
  return static_cast<BOOL>(
      SendMessage(LVM_SETCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(columnInfo)));
}

int CListCtrl::GetColumnWidth(int column) const {
  return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
  // The width travels in the low word, so -1, which is LVSCW_AUTOSIZE, is sent as 0xFFFF with a
  // zero high word.
  return static_cast<BOOL>(
      SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(static_cast<WORD>(width), 0)));
}

int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }

void CListCtrl::SetItemCount(int count) { SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(count)); }

int CListCtrl::InsertItem(const LVITEM* item) {
  return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
}

int CListCtrl::InsertItem(int item, LPCSTR text) { return InsertItem(LVIF_TEXT, item, text, 0, 0, 0, 0); }

int CListCtrl::InsertItem(int item, LPCSTR text, int image) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, item, text, 0, 0, image, 0);
}

// Returns the index the item got, or -1 on failure. In a sorted list it can differ from the one
// asked for, so use the result in later calls.
int CListCtrl::InsertItem(UINT mask, int item, LPCSTR text, UINT state, UINT stateMask, int image, LPARAM lParam) {
  LVITEM info{};
  info.mask = mask;
  info.iItem = item;
  info.pszText = const_cast<LPSTR>(text);
  info.state = state;
  info.stateMask = stateMask;
  info.iImage = image;
  info.lParam = lParam;
  return InsertItem(&info);
}

BOOL CListCtrl::DeleteItem(int item) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item))); }

BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }

BOOL CListCtrl::GetItem(LVITEM* item) const {
  return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CListCtrl::SetItem(const LVITEM* item) {
  return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CListCtrl::SetItem(int item, int subItem, UINT mask, LPCSTR text, int image, UINT state, UINT stateMask,
                        LPARAM lParam) {
  LVITEM info{};
  info.mask = mask;
  info.iItem = item;
  info.iSubItem = subItem;
  info.pszText = const_cast<LPSTR>(text);
  info.iImage = image;
  info.state = state;
  info.stateMask = stateMask;
  info.lParam = lParam;
  return SetItem(&info);
}

CString CListCtrl::GetItemText(int item, int subItem) const {
  // A text that fills the buffer may have been cut: try again with more room.
  std::vector<char> buffer(256);
  for (;;) {
    const int copied = GetItemText(item, subItem, buffer.data(), static_cast<int>(buffer.size()));
    // copied leaves out the terminator, so a full buffer of 256 gives 255. A text of 300
    // characters fails this test and is read again into 1024 bytes, where 300 is below 1023. One
    // of exactly 255 also takes a second round, as it cannot be told from a cut one.
    if (copied < static_cast<int>(buffer.size()) - 1) return CString(buffer.data());
    buffer.assign(buffer.size() * 4, '\0');
  }
}

int CListCtrl::GetItemText(int item, int subItem, LPSTR text, int length) const {
  if (text == nullptr || length <= 0) return 0;
  // The caller then finds an empty string if the control writes nothing.
  text[0] = '\0';
  LVITEM info{};
  // The message takes the item index in wParam and is about text alone, so iItem and mask stay 0.
  info.iSubItem = subItem;
  info.pszText = text;
  info.cchTextMax = length;
  return static_cast<int>(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCSTR text) {
  LVITEM info{};
  info.iSubItem = subItem;
  info.pszText = const_cast<LPSTR>(text);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), static_cast<LPARAM>(mask)));
}

// Just the bits in mask change: state 0 with mask LVIS_SELECTED deselects the item and leaves its
// focus alone.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  LVITEM info{};
  info.state = state;
  info.stateMask = mask;
  return SetItemState(item, &info);
}

BOOL CListCtrl::SetItemState(int item, LVITEM* itemInfo) {
  return static_cast<BOOL>(
      SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(itemInfo)));
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
  LVITEM info{};
  info.mask = LVIF_PARAM;
  info.iItem = item;
  // A failure gives 0, which looks the same as stored data of 0.
  if (!GetItem(&info)) return 0;
  return static_cast<DWORD_PTR>(info.lParam);
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
  // The data belongs to the item, hence subitem 0; the mask keeps the other arguments from
  // touching its text, image or state.
  return SetItem(item, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data));
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
  if (rect == nullptr) return FALSE;
  // The message reads the wanted part, such as LVIR_BOUNDS, from left before it writes the
  // rectangle over it.
  rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

// The search starts after item and does not test it, so -1 begins with the first one.
int CListCtrl::GetNextItem(int item, int flags) const {
  return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(item), MAKELPARAM(flags, 0)));
}

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }

int CListCtrl::GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }

int CListCtrl::SetSelectionMark(int item) {
  return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(item)));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const { return PositionOf(GetNextItem(-1, LVNI_SELECTED)); }

// Returns the item that position stands for and moves position on. With items 2 and 5 selected,
// position starts as 3; the calls return 2 and then 5, and position becomes 6 and then null. Pass
// a position that is not null.
int CListCtrl::GetNextSelectedItem(POSITION& position) const {
  const int item = ItemOf(position);
  // The next index is looked up now, so deleting the returned item before the next call leaves
  // position one too high.
  position = PositionOf(GetNextItem(item, LVNI_SELECTED));
  return item;
}

int CListCtrl::FindItem(LVFINDINFO* find, int start) const {
  return static_cast<int>(SendMessage(LVM_FINDITEM, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(find)));
}

int CListCtrl::HitTest(LVHITTESTINFO* hit) const {
  return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(hit)));
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int item = HitTest(&hit);
  // The flags tell where the point lies even when no item is hit, so they are copied in both
  // cases.
  if (flags != nullptr) *flags = hit.flags;
  return item;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL partialOk) {
  return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), static_cast<LPARAM>(partialOk)));
}

BOOL CListCtrl::RedrawItems(int first, int last) {
  return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(first), static_cast<LPARAM>(last)));
}

BOOL CListCtrl::Arrange(UINT code) { return static_cast<BOOL>(SendMessage(LVM_ARRANGE, code)); }

BOOL CListCtrl::Update(int item) { return static_cast<BOOL>(SendMessage(LVM_UPDATE, static_cast<WPARAM>(item))); }

int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }

int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }

int CListCtrl::GetStringWidth(LPCSTR text) const {
  return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTH, 0, reinterpret_cast<LPARAM>(text)));
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
  // compare gets the lParam values of two items and then data, not indexes, so give the items data
  // that tells them apart. Indexes kept from before the sort may mean other items afterwards.
  return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
}
