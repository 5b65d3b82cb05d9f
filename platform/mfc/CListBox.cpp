/*
 * Turns method calls into LB_ messages for a list box window, and hands the messages its parent
 * gets about it to virtual methods. The control holds the items, selection and item data and
 * nothing is cached here, so the window must exist before the calls are of use. Where a method
 * returns the control's own result, a failure shows as LB_ERR, which is -1. OnChildNotify is the
 * way in for key and owner-draw messages; derived classes answer them by overriding the handlers.
 */
#include "mfc/CListBox.h"

#include <vector>

#include "owner_draw_items.h"
#include "thread_state.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

CListBox* PASCAL CListBox::FromHandle(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  // A permanent object of another class fails the downcast, and the handle then gets a CListBox
  // wrapper from this thread's state.
  if (CListBox* box = DYNAMIC_DOWNCAST(CListBox, CWnd::FromHandlePermanent(hwnd))) return box;
  return zyl::mfc::CurrentThreadState().listBoxes.FromHandle(hwnd);
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("ListBox", nullptr, style, rect, parent, id);
}

namespace {

int Int(LRESULT result) { return static_cast<int>(result); }

}  // namespace

int CListBox::GetCount() const { return Int(SendMessage(LB_GETCOUNT)); }
int CListBox::GetTopIndex() const { return Int(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int index) { return Int(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
int CListBox::GetItemRect(int index, LPRECT rect) const {
  return Int(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
int CListBox::GetItemHeight(int index) const { return Int(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
int CListBox::SetItemHeight(int index, UINT height) {
  // The height goes in the low word, so just its lower 16 bits are sent.
  return Int(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(height, 0)));
}
DWORD_PTR CListBox::GetItemData(int index) const {
  // Kept at pointer width instead of going through Int, since GetItemDataPtr reads a pointer out
  // of it. An LB_ERR result looks the same as stored data of -1.
  return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CListBox::SetItemData(int index, DWORD_PTR data) {
  return Int(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
void* CListBox::GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
int CListBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }

int CListBox::GetCurSel() const { return Int(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int select) { return Int(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(select))); }
int CListBox::GetSel(int index) const { return Int(SendMessage(LB_GETSEL, static_cast<WPARAM>(index))); }
int CListBox::SetSel(int index, BOOL select) {
  // This message has its arguments the other way round: the flag in wParam and the index in
  // lParam, where -1 means all items.
  return Int(SendMessage(LB_SETSEL, static_cast<WPARAM>(select), static_cast<LPARAM>(index)));
}
int CListBox::GetSelCount() const { return Int(SendMessage(LB_GETSELCOUNT)); }
int CListBox::GetSelItems(int maxItems, LPINT items) const {
  return Int(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(maxItems), reinterpret_cast<LPARAM>(items)));
}

// The control is not told the buffer's size, so it must hold at least GetTextLen(index) + 1 bytes.
int CListBox::GetText(int index, LPSTR buffer) const {
  return Int(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

void CListBox::GetText(int index, CString& text) const {
  const int length = GetTextLen(index);
  if (length == LB_ERR) {
    text.Empty();
    return;
  }
  // One more byte for the terminator: 5 characters need 6, and an empty item still needs 1.
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  const int copied = GetText(index, buffer.data());
  text = copied > 0 ? CString(buffer.data(), copied) : CString();
}

int CListBox::GetTextLen(int index) const { return Int(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }

int CListBox::AddString(LPCSTR item) { return Int(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item))); }
int CListBox::InsertString(int index, LPCSTR item) {
  return Int(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
int CListBox::DeleteString(UINT index) { return Int(SendMessage(LB_DELETESTRING, index)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::FindString(int startAfter, LPCSTR prefix) const {
  return Int(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(prefix)));
}
int CListBox::FindStringExact(int startAfter, LPCSTR text) const {
  return Int(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}
int CListBox::SelectString(int startAfter, LPCSTR prefix) {
  return Int(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(prefix)));
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}
// -1 leaves the key to the list box's default action.
int CListBox::VKeyToItem(UINT, UINT) { return -1; }
int CListBox::CharToItem(UINT, UINT) { return -1; }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT answer = 0;
  // The two key messages are tested first because their lParam is a window handle, not the
  // structure pointer that item messages carry. The low word of wParam is the key, the high word
  // the caret position.
  if (message == WM_VKEYTOITEM) {
    answer = VKeyToItem(LOWORD(wParam), HIWORD(wParam));
  } else if (message == WM_CHARTOITEM) {
    answer = CharToItem(LOWORD(wParam), HIWORD(wParam));
  } else if (lParam == 0 || !zyl::mfc::DispatchItemMessage(*this, message, lParam, answer)) {
    return CWnd::OnChildNotify(message, wParam, lParam, result);
  }
  if (result != nullptr) *result = answer;
  return TRUE;
}
