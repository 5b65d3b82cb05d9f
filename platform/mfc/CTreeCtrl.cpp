/*
 * Drives a Windows tree-view control by turning method calls into TVM_ messages sent to its
 * window. The items, their text and their state live in the control, so the getters ask it afresh
 * and HTREEITEM handles serve as the keys. Item changes pass through SetItem and insertions
 * through InsertItem, where a TVIF_ mask says which fields count. The navigation methods share
 * GetNextItem and the selection methods share Select, differing in the TVGN_ code they pass. The
 * window has to exist before the messages can do anything.
 */
#include "mfc/CTreeCtrl.h"

#include <cstring>
#include <vector>

#include "mfc/CImageList.h"
#include "safe_handle.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// Item handles travel as a message's lParam, so the cast is kept in one place.
LPARAM ItemParam(HTREEITEM item) { return reinterpret_cast<LPARAM>(item); }

}  // namespace

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_TREEVIEW, nullptr, style, rect, parent, id);
}

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }

UINT CTreeCtrl::GetIndent() const { return static_cast<UINT>(SendMessage(TVM_GETINDENT)); }

void CTreeCtrl::SetIndent(UINT indent) { SendMessage(TVM_SETINDENT, indent); }

UINT CTreeCtrl::GetVisibleCount() const { return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT)); }

// The wrapper comes from CImageList::FromHandle and may be a temporary that CWinThread::OnIdle
// deletes through CImageList::DeleteTempMap. Use it within the current message and do not store
// it.
CImageList* CTreeCtrl::GetImageList(int kind) const {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, static_cast<WPARAM>(kind))));
}

// The message answers with the list that was set before, so the result is the old list and not the
// one passed in. The returned wrapper may be temporary, as with GetImageList.
CImageList* CTreeCtrl::SetImageList(CImageList* list, int kind) {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(
      TVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(zyl::mfc::SafeImageListOf(list)))));
}

// The relation goes in wParam and the starting item in lParam. Relations that belong to the whole
// tree, such as the root or the caret, need no starting item and are asked with null.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT relation) const {
  return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, relation, ItemParam(item)));
}

// Asks for the item's child flag instead of walking to a child. A failed query, for example on a
// stale handle, gives the same FALSE as an item without children.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
  TVITEM query{};
  query.mask = TVIF_CHILDREN | TVIF_HANDLE;
  query.hItem = item;
  if (!GetItem(&query)) return FALSE;
  // cChildren is a flag and not a count, so it is tested against zero.
  return query.cChildren != 0;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUSVISIBLE); }

HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }

HTREEITEM CTreeCtrl::GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }

HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }

BOOL CTreeCtrl::GetItem(TVITEM* item) const {
  return static_cast<BOOL>(SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CTreeCtrl::SetItem(TVITEM* item) {
  return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
}

// Fills a TVITEM with all the arguments, but the control reads just the fields named in mask. The
// setters below rely on this: they pass zeros for what they do not change, and those zeros have no
// effect.
BOOL CTreeCtrl::SetItem(HTREEITEM item, UINT mask, LPCSTR text, int image, int selectedImage, UINT state,
                        UINT stateMask, LPARAM lParam) {
  TVITEM change{};
  change.hItem = item;
  // TVIF_HANDLE is added here so that callers need to name just the fields they change.
  change.mask = mask | TVIF_HANDLE;
  // TVITEM has one non-const text pointer for both reading and writing. The cast is needed for
  // setting, where the control reads the text.
  change.pszText = const_cast<LPSTR>(text);
  change.iImage = image;
  change.iSelectedImage = selectedImage;
  change.state = state;
  change.stateMask = stateMask;
  change.lParam = lParam;
  return SetItem(&change);
}

// Reads the text into a buffer that grows fourfold, 256, 1024, 4096 and so on, until the text fits
// with room to spare. A failed query gives an empty string, which a caller cannot tell from an
// item with no text.
CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  // A text that fills the buffer may have been cut: try again with more room.
  std::vector<char> buffer(256);
  for (;;) {
    // The query is rebuilt in each round because growing the buffer can move it and the control
    // may have changed pszText.
    TVITEM query{};
    query.mask = TVIF_TEXT | TVIF_HANDLE;
    query.hItem = item;
    query.pszText = buffer.data();
    query.cchTextMax = static_cast<int>(buffer.size());
    if (!GetItem(&query)) return CString();
    // The control may point pszText at text of its own instead of filling the buffer. The buffer
    // then says nothing about the length, so that text is taken as it is.
    if (query.pszText != buffer.data()) return CString(query.pszText != nullptr ? query.pszText : "");
    // With 256 bytes, a text of 254 characters is accepted. One of 255 fills the buffer exactly,
    // looks the same as a cut one, and is read again with 1024.
    if (std::strlen(buffer.data()) < buffer.size() - 1) return CString(buffer.data());
    buffer.assign(buffer.size() * 4, '\0');
  }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCSTR text) { return SetItem(item, TVIF_TEXT, text, 0, 0, 0, 0, 0); }

// On failure both references keep the caller's values, so check the result before using them.
BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
  TVITEM query{};
  query.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
  query.hItem = item;
  if (!GetItem(&query)) return FALSE;
  image = query.iImage;
  selectedImage = query.iSelectedImage;
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
  return SetItem(item, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, image, selectedImage, 0, 0, 0);
}

// stateMask goes into the query and is applied again to the answer, so bits the caller did not ask
// for are dropped. Zero means either that none of the bits are set or that the query failed.
UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT stateMask) const {
  TVITEM query{};
  query.mask = TVIF_STATE | TVIF_HANDLE;
  query.hItem = item;
  query.stateMask = stateMask;
  if (!GetItem(&query)) return 0;
  return query.state & stateMask;
}

// Bits in stateMask take their value from state and the others stay as they are. For example,
// state 0 with stateMask TVIS_BOLD turns bold off and leaves the expansion alone.
BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT stateMask) {
  return SetItem(item, TVIF_STATE, nullptr, 0, 0, state, stateMask, 0);
}

// Zero is returned both for a failed query and for an item whose stored value is zero.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEM query{};
  query.mask = TVIF_PARAM | TVIF_HANDLE;
  query.hItem = item;
  if (!GetItem(&query)) return 0;
  return static_cast<DWORD_PTR>(query.lParam);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  return SetItem(item, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(data));
}

// The rectangle is input as well as output. After FALSE, as for an item that is not visible, its
// first fields may still hold the bits of the handle, so do not use it.
BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
  if (rect == nullptr) return FALSE;
  // The message takes the item in the rectangle's place.
  *reinterpret_cast<HTREEITEM*>(rect) = item;
  return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(rect)));
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT insert) {
  return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(insert)));
}

// The mask has no TVIF_HANDLE, unlike in SetItem, because the item gets its handle from this call.
// Fields left out of mask are ignored by the control.
HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                                LPARAM lParam, HTREEITEM parent, HTREEITEM insertAfter) {
  TVINSERTSTRUCT insert{};
  insert.hParent = parent;
  insert.hInsertAfter = insertAfter;
  insert.item.mask = mask;
  insert.item.pszText = const_cast<LPSTR>(text);
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedImage;
  insert.item.state = state;
  insert.item.stateMask = stateMask;
  insert.item.lParam = lParam;
  return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, HTREEITEM parent, HTREEITEM insertAfter) {
  return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, insertAfter);
}

// Both image bits are set together, so the item has an icon for its normal and its selected state
// from the start.
HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM insertAfter) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, 0, 0, 0, parent,
                    insertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, ItemParam(item))); }

// TVI_ROOT in place of an item handle makes the delete message empty the whole tree.
BOOL CTreeCtrl::DeleteAllItems() { return DeleteItem(TVI_ROOT); }

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
  return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, ItemParam(item)));
}

// The code decides what selecting means: TVGN_CARET moves the selection, TVGN_DROPHILITE marks a
// drop target, and TVGN_FIRSTVISIBLE scrolls the item to the top.
BOOL CTreeCtrl::Select(HTREEITEM item, UINT code) {
  return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, code, ItemParam(item)));
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }

BOOL CTreeCtrl::SelectDropTarget(HTREEITEM item) { return Select(item, TVGN_DROPHILITE); }

BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM item) { return Select(item, TVGN_FIRSTVISIBLE); }

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) {
  return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, ItemParam(item)));
}

// The point is in client coordinates. When no item is there the result is null, but flags still
// tells where the point fell, so it is written in both cases.
HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  TVHITTESTINFO hit{};
  hit.pt = point;
  HTREEITEM item = HitTest(&hit);
  if (flags != nullptr) *flags = hit.flags;
  return item;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* hit) const {
  return reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(hit)));
}

BOOL CTreeCtrl::SortChildren(HTREEITEM item, BOOL recurse) {
  return static_cast<BOOL>(SendMessage(TVM_SORTCHILDREN, static_cast<WPARAM>(recurse), ItemParam(item)));
}

// The structure names the parent, the comparison function and its parameter. It is passed by
// pointer and has to stay valid for the call.
BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB sort) {
  return static_cast<BOOL>(SendMessage(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(sort)));
}

void CTreeCtrl::EditLabel(HTREEITEM item) { SendMessage(TVM_EDITLABEL, 0, ItemParam(item)); }

COLORREF CTreeCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETBKCOLOR)); }

// The message returns the previous colour, which a caller can keep to restore later. SetTextColor
// works the same way.
COLORREF CTreeCtrl::SetBkColor(COLORREF color) {
  return static_cast<COLORREF>(SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(color)));
}

COLORREF CTreeCtrl::GetTextColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETTEXTCOLOR)); }

COLORREF CTreeCtrl::SetTextColor(COLORREF color) {
  return static_cast<COLORREF>(SendMessage(TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(color)));
}

SHORT CTreeCtrl::GetItemHeight() const { return static_cast<SHORT>(SendMessage(TVM_GETITEMHEIGHT)); }

// Returns the previous height. The cast sign-extends, so -1 reaches the control as -1, its request
// for the default height.
SHORT CTreeCtrl::SetItemHeight(SHORT height) {
  return static_cast<SHORT>(SendMessage(TVM_SETITEMHEIGHT, static_cast<WPARAM>(height)));
}
