/*
 * Wraps Win32 menu handles together with a flag that says whether the wrapper must destroy them.
 * RPopupMenu loads a menu resource and shows its first submenu, or starts with an empty popup when
 * there is none. Calls on a wrapper without a handle do nothing or report nothing found.
 */
#include "RMenu.h"

#include "RResourceManager.h"

RMenu::~RMenu() {
  if (m_fOwned && m_Menu != nullptr) ::DestroyMenu(m_Menu);
}

void RMenu::Attach(HMENU menu, bool owned) {
  // The old owned menu is destroyed before the handle is replaced, so attaching the same owned
  // handle again would leave a dead one.
  if (m_fOwned && m_Menu != nullptr) ::DestroyMenu(m_Menu);
  m_Menu = menu;
  m_fOwned = owned;
}

RMenu* RMenu::GetSubMenu(int32_t index) const {
  HMENU sub = m_Menu != nullptr ? ::GetSubMenu(m_Menu, index) : nullptr;
  // The caller owns the returned wrapper object and has to delete it.
  return sub != nullptr ? new RMenu(sub) : nullptr;
}

void RMenu::AppendSeperator() {
  if (m_Menu != nullptr) ::AppendMenuA(m_Menu, MF_SEPARATOR, 0, nullptr);
}

void RMenu::AppendItem(uint32_t commandId, const RMBCString& text) {
  if (m_Menu != nullptr) ::AppendMenuA(m_Menu, MF_STRING, commandId, text.GetBuffer());
}

int32_t RMenu::GetItemCount() const { return m_Menu != nullptr ? ::GetMenuItemCount(m_Menu) : 0; }

int32_t RMenu::FindCommandIndex(uint32_t commandId) const {
  const int32_t count = GetItemCount();
  for (int32_t index = 0; index < count; ++index) {
    // Looks at this level only: an item that opens a submenu reports 0xFFFFFFFF instead of a
    // command.
    if (::GetMenuItemID(m_Menu, index) == commandId) return index;
  }
  return -1;
}

void RMenu::InsertItem(int32_t index, uint32_t commandId, const RMBCString& text) {
  if (m_Menu == nullptr) return;
  // With three items, an index of 3 or -1 appends.
  if (index < 0 || index >= GetItemCount()) {
    AppendItem(commandId, text);
    return;
  }
  ::InsertMenuA(m_Menu, static_cast<UINT>(index), MF_BYPOSITION | MF_STRING, commandId, text.GetBuffer());
}

void RMenu::RemoveItemByIndex(int32_t index) {
  if (m_Menu != nullptr) ::DeleteMenu(m_Menu, static_cast<UINT>(index), MF_BYPOSITION);
}

void RMenu::RemoveItemByCommand(uint32_t commandId) {
  if (m_Menu != nullptr) ::DeleteMenu(m_Menu, commandId, MF_BYCOMMAND);
}

namespace {

HMENU LoadMenuResource(uint32_t menuId) {
  for (HMODULE module : RResourceManager::GetResourceManager().GetSearchOrder()) {
    // The first module in the search order that has the menu wins.
    if (HMENU menu = ::LoadMenuA(module, MAKEINTRESOURCEA(menuId))) return menu;
  }
  return nullptr;
}

}  // namespace

RPopupMenu::RPopupMenu(uint32_t menuId) : RMenu(nullptr) {
  m_Bar = LoadMenuResource(menuId);
  HMENU popup = m_Bar != nullptr ? ::GetSubMenu(m_Bar, 0) : nullptr;
  // The submenu belongs to the bar and goes with it, so it is attached as not owned; destroying
  // both would free it twice.
  if (popup != nullptr) Attach(popup, false);
  else Attach(::CreatePopupMenu(), true);
}

RPopupMenu::~RPopupMenu() {
  if (m_Bar != nullptr) ::DestroyMenu(m_Bar);
}

uint32_t RPopupMenu::Track(HWND owner, const RIntPoint& screenPoint) {
  if (GetHandle() == nullptr) return 0;
  // TPM_RETURNCMD makes the call return the chosen command, or 0 when the user picks nothing.
  return static_cast<uint32_t>(::TrackPopupMenu(GetHandle(), TPM_RETURNCMD | TPM_LEFTALIGN, screenPoint.x,
                                                screenPoint.y, 0, owner, nullptr));
}
