/*
 * Wraps the Win32 tab control. After Create, methods turn their arguments into TCM_ messages and
 * convert the replies, while the control keeps the tabs, selection and sizes. The InsertItem
 * overloads feed into one another and end in the one that takes a TCITEM. Image lists and tooltips
 * cross this boundary as handles and come back as wrapper objects.
 */
#include "mfc/CTabCtrl.h"

#include "mfc/CImageList.h"
#include "mfc/CToolTipCtrl.h"
#include "safe_handle.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_TABCONTROL, nullptr, style, rect, parent, id);
}

CImageList* CTabCtrl::GetImageList() const {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST)));
}

// Returns the list that was set before, not the new one.
CImageList* CTabCtrl::SetImageList(CImageList* list) {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
      SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(zyl::mfc::SafeImageListOf(list)))));
}

int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }

BOOL CTabCtrl::GetItem(int item, TCITEM* tabItem) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEM, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(tabItem)));
}

BOOL CTabCtrl::SetItem(int item, TCITEM* tabItem) {
  return static_cast<BOOL>(SendMessage(TCM_SETITEM, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(tabItem)));
}

LONG CTabCtrl::InsertItem(int item, TCITEM* tabItem) {
  return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(tabItem)));
}

// The mask names only the text, so the control ignores the zero image and lParam passed along.
LONG CTabCtrl::InsertItem(int item, LPCSTR text) { return InsertItem(TCIF_TEXT, item, text, 0, 0); }

LONG CTabCtrl::InsertItem(int item, LPCSTR text, int image) {
  return InsertItem(TCIF_TEXT | TCIF_IMAGE, item, text, image, 0);
}

LONG CTabCtrl::InsertItem(UINT mask, int item, LPCSTR text, int image, LPARAM lParam) {
  TCITEM tabItem{};
  tabItem.mask = mask;
  // The cast only satisfies the non-const field: on insertion the control reads the text and keeps
  // its own copy.
  tabItem.pszText = const_cast<LPSTR>(text);
  tabItem.iImage = image;
  tabItem.lParam = lParam;
  return InsertItem(item, &tabItem);
}

BOOL CTabCtrl::DeleteItem(int item) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(item))); }

BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }

BOOL CTabCtrl::GetItemRect(int item, LPRECT rect) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }

// Returns the previously selected index, or -1 if there was none. The control sends no
// TCN_SELCHANGE for this message, so the caller must update its page itself.
int CTabCtrl::SetCurSel(int item) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(item))); }

int CTabCtrl::GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }

void CTabCtrl::SetCurFocus(int item) { SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(item)); }

int CTabCtrl::HitTest(TCHITTESTINFO* hit) const {
  return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(hit)));
}

// The control accepts a new extra size only while it has no tabs, so call this before the first
// InsertItem.
BOOL CTabCtrl::SetItemExtra(int bytes) {
  return static_cast<BOOL>(SendMessage(TCM_SETITEMEXTRA, static_cast<WPARAM>(bytes)));
}

// Changes rect in place. A TRUE larger turns a display area into the window rectangle around it;
// FALSE goes the other way, from window to display area.
void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) {
  SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(rect));
}

CSize CTabCtrl::SetItemSize(CSize size) {
  // Width goes in the low word and height in the high word, so 80 by 24 is sent as 0x00180050. The
  // previous size comes back packed the same way.
  const DWORD previous = static_cast<DWORD>(
      SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy))));
  return CSize(LOWORD(previous), HIWORD(previous));
}

void CTabCtrl::RemoveImage(int image) { SendMessage(TCM_REMOVEIMAGE, static_cast<WPARAM>(image)); }

void CTabCtrl::SetPadding(CSize size) {
  SendMessage(TCM_SETPADDING, 0, MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
}

int CTabCtrl::GetRowCount() const { return static_cast<int>(SendMessage(TCM_GETROWCOUNT)); }

CToolTipCtrl* CTabCtrl::GetToolTips() const {
  // Looks up only permanent objects, so a tooltip window that the tab control made for itself,
  // with no C++ object attached, gives null. The class check guards the downcast below.
  CWnd* tips = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(SendMessage(TCM_GETTOOLTIPS)));
  return tips != nullptr && tips->IsKindOf(RUNTIME_CLASS(CToolTipCtrl)) ? static_cast<CToolTipCtrl*>(tips) : nullptr;
}

void CTabCtrl::SetToolTips(CToolTipCtrl* toolTips) {
  SendMessage(TCM_SETTOOLTIPS, reinterpret_cast<WPARAM>(zyl::mfc::SafeHwndOf(toolTips)));
}
