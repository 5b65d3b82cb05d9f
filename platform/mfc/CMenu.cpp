/*
 * Ties a native menu handle to an object that owns it, and forwards item operations to Win32. The
 * create and load methods all pass through AttachNew and Attach, which record the pair in the
 * thread state's menu map; Detach undoes this and hands the handle back. The lookup methods use
 * the same map to get from a handle to its object. Destroying the object destroys the menu it
 * still holds.
 */
#include "mfc/CMenu.h"

#include <vector>

#include "mfc/CWnd.h"
#include "mfc/ModuleState.h"
#include "safe_handle.h"
#include "thread_state.h"

using zyl::mfc::CurrentThreadState;

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// An item matches only when both its id and its data agree. Items inside nested pop-ups are not
// searched.
bool HoldsItem(HMENU menu, UINT id, ULONG_PTR data) {
  const int count = ::GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_DATA;
    if (::GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info) && info.wID == id &&
        info.dwItemData == data)
      return true;
  }
  return false;
}

}  // namespace

CMenu::~CMenu() { DestroyMenu(); }

HMENU CMenu::GetSafeHmenu() const { return zyl::mfc::SafeHmenuOf(this); }

CMenu* PASCAL CMenu::FromHandle(HMENU menu) { return CurrentThreadState().menus.FromHandle(menu); }

CMenu* PASCAL CMenu::FromHandlePermanent(HMENU menu) {
  return menu != nullptr ? CurrentThreadState().menus.Permanent(menu) : nullptr;
}

void PASCAL CMenu::DeleteTempMap() { CurrentThreadState().menus.DeleteTemporaries(); }

// An object attached to this very handle wins; otherwise the attached menus are searched for one
// that directly holds the item.
CMenu* PASCAL CMenu::FindOwnerDrawMenu(HMENU menu, UINT id, ULONG_PTR data) {
  if (CMenu* attached = FromHandlePermanent(menu)) return attached;
  return CurrentThreadState().menus.FindPermanent(
      [id, data](HMENU candidate, const CMenu&) { return HoldsItem(candidate, id, data); });
}

// Refuses a second handle, because the first would then lose its owner. m_hMenu is set only after
// the map has accepted the pair, so a failed call leaves the object as it was.
BOOL CMenu::Attach(HMENU menu) {
  if (menu == nullptr || m_hMenu != nullptr || !::IsMenu(menu)) return FALSE;
  if (!CurrentThreadState().menus.Add(menu, this)) return FALSE;
  m_hMenu = menu;
  return TRUE;
}

// Afterwards the caller owns the handle, and the destructor has nothing left to destroy.
HMENU CMenu::Detach() {
  HMENU menu = m_hMenu;
  if (menu != nullptr) CurrentThreadState().menus.Remove(menu, this);
  m_hMenu = nullptr;
  return menu;
}

namespace {

// Ties a new menu to `object`, destroying it when the object cannot take it.
BOOL AttachNew(CMenu& object, HMENU menu) {
  if (menu == nullptr) return FALSE;
  if (object.Attach(menu)) return TRUE;
  ::DestroyMenu(menu);
  return FALSE;
}

}  // namespace

// The test of m_hMenu comes first so that no native menu is created when the object already holds
// one. The other creating methods do the same.
BOOL CMenu::CreateMenu() { return m_hMenu == nullptr && AttachNew(*this, ::CreateMenu()); }

BOOL CMenu::CreatePopupMenu() { return m_hMenu == nullptr && AttachNew(*this, ::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCSTR resourceName) {
  return m_hMenu == nullptr && AttachNew(*this, ::LoadMenuA(AfxGetResourceHandle(), resourceName));
}

BOOL CMenu::LoadMenu(UINT resourceId) { return LoadMenu(MAKEINTRESOURCEA(resourceId)); }

BOOL CMenu::LoadMenuIndirect(const void* menuTemplate) {
  return m_hMenu == nullptr && AttachNew(*this, ::LoadMenuIndirectA(menuTemplate));
}

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == nullptr) return FALSE;
  // Detaching first takes the handle out of the map while it is still valid; the system may reuse
  // its value once it is destroyed.
  return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  return ::AppendMenuA(m_hMenu, flags, idOrPopup, text);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  return ::InsertMenuA(m_hMenu, position, flags, idOrPopup, text);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  return ::ModifyMenuA(m_hMenu, position, flags, idOrPopup, text);
}

// Leaves a removed pop-up alive for reuse, whereas DeleteMenu destroys it along with the item.
BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }

BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }

BOOL CMenu::GetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition) {
  return ::GetMenuItemInfoA(m_hMenu, item, byPosition, info);
}

BOOL CMenu::SetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition) {
  return ::SetMenuItemInfoA(m_hMenu, item, byPosition, info);
}

UINT CMenu::CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(m_hMenu, item, check); }

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
  return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
}

// Gives the previous state; the -1 for a missing item becomes 0xFFFFFFFF.
UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
  return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable));
}

BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition) {
  return ::SetMenuDefaultItem(m_hMenu, item, static_cast<UINT>(byPosition));
}

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }

UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }

UINT CMenu::GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }

int CMenu::GetMenuString(UINT item, LPSTR text, int maxCount, UINT flags) const {
  return ::GetMenuStringA(m_hMenu, item, text, maxCount, flags);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
  // A null buffer makes this call return the length alone, without the terminator. For "Open" that
  // is 4, so the buffer gets 5 bytes and the second call may fill all of them.
  const int length = ::GetMenuStringA(m_hMenu, item, nullptr, 0, flags);
  if (length <= 0) {
    text.Empty();
    return 0;
  }
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  const int copied = ::GetMenuStringA(m_hMenu, item, buffer.data(), length + 1, flags);
  text = CString(buffer.data(), copied);
  return copied;
}

// The object may be a temporary one that DeleteTempMap drops, so callers should not keep the
// pointer.
CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, LPCRECT rect) {
  // With TPM_RETURNCMD in flags the result is the id of the chosen command, and 0 means that
  // nothing was chosen.
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, zyl::mfc::SafeHwndOf(wnd), rect);
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
