/*
 * Wraps the standard combo box: most methods send one CB message and return the control's answer,
 * so failures show as CB_ERR and not as exceptions. Reading an item into a CString takes two
 * messages, for length and text. Owner-draw requests come back through OnChildNotify to the
 * virtual item methods, whose versions here are empty defaults.
 */
#include "mfc/CComboBox.h"

#include <vector>

#include "owner_draw_items.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("ComboBox", nullptr, style, rect, parent, id);
}

namespace {

int Int(LRESULT result) { return static_cast<int>(result); }

}  // namespace

int CComboBox::GetCount() const { return Int(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return Int(SendMessage(CB_GETCURSEL)); }
// An index of -1 clears the selection; the control then answers CB_ERR although nothing failed.
int CComboBox::SetCurSel(int select) { return Int(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(select))); }
int CComboBox::GetTopIndex() const { return Int(SendMessage(CB_GETTOPINDEX)); }
int CComboBox::SetTopIndex(int index) { return Int(SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(index))); }
// Index -1 asks for the height of the selection field; 0 or more asks for list items.
int CComboBox::GetItemHeight(int index) const {
  return Int(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
}
int CComboBox::SetItemHeight(int index, UINT height) {
  return Int(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), static_cast<LPARAM>(height)));
}
// CB_ERR is -1, so an item whose stored data is -1 looks the same as a failure.
DWORD_PTR CComboBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return Int(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
void* CComboBox::GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
int CComboBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }

// The control writes without knowing the buffer's size: it must hold GetLBTextLen(index) + 1
// characters.
int CComboBox::GetLBText(int index, LPSTR buffer) const {
  return Int(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

void CComboBox::GetLBText(int index, CString& text) const {
  const int length = GetLBTextLen(index);
  // A bad index gives an empty text, and must be caught before the length is used as a size.
  if (length == CB_ERR) {
    text.Empty();
    return;
  }
  // One more than the length, for the closing null: "abc" needs 4.
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  const int copied = GetLBText(index, buffer.data());
  text = copied > 0 ? CString(buffer.data(), copied) : CString();
}

int CComboBox::GetLBTextLen(int index) const { return Int(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }

DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int start, int end) {
  // The two ends share one parameter as 16-bit halves: (0, -1) becomes 0 and 0xFFFF, which selects
  // the whole text.
  return SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end)) != CB_ERR;
}
BOOL CComboBox::LimitText(int maxChars) {
  return SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(maxChars)) != CB_ERR;
}
void CComboBox::Clear() { SendMessage(WM_CLEAR); }
void CComboBox::Cut() { SendMessage(WM_CUT); }
void CComboBox::Copy() { SendMessage(WM_COPY); }
void CComboBox::Paste() { SendMessage(WM_PASTE); }

void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
void CComboBox::GetDroppedControlRect(LPRECT rect) const {
  SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(rect));
}

// A list with the sort style places the string itself, so use the returned index. InsertString
// does not sort, and its index -1 appends.
int CComboBox::AddString(LPCSTR item) { return Int(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item))); }
int CComboBox::InsertString(int index, LPCSTR item) {
  return Int(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
// Later items move down by one; the answer is the number left.
int CComboBox::DeleteString(UINT index) { return Int(SendMessage(CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
// The search begins after startAfter and wraps round to the top; -1 searches the whole list. A
// prefix is enough here, while FindStringExact wants the full text.
int CComboBox::FindString(int startAfter, LPCSTR prefix) const {
  return Int(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(prefix)));
}
int CComboBox::FindStringExact(int startAfter, LPCSTR text) const {
  return Int(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::SelectString(int startAfter, LPCSTR prefix) {
  return Int(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(prefix)));
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// 0 means equal, so a sorted owner-drawn list without strings needs an override to get an order.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT answer = 0;
  // The record behind lParam is needed, so a null one goes to the base class without a dispatch.
  if (lParam == 0 || !zyl::mfc::DispatchItemMessage(*this, message, lParam, answer))
    return CWnd::OnChildNotify(message, wParam, lParam, result);
  if (result != nullptr) *result = answer;
  return TRUE;
}
