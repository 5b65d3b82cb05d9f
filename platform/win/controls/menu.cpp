// Menus as data: creating, loading, editing and querying menus and their items.
#include "menu_internal.h"

#include <cstring>
#include <map>

#include "win/codepage.h"
#include "win/resource_readers.h"

namespace win::controls {

namespace {

// Keeps each menu as a record in a process-wide store, keyed by a handle made here, and builds the
// menu functions on top of it. A menu starts empty or is built recursively from a parsed template;
// after that, most calls take the mutex, let FindItem turn a position or command id into a record,
// and read or change it in place. Pointers to records and items hold only while the mutex is held
// and, for items, until their list changes. Submenus are linked by handle, so a link can outlive
// its menu and is looked up afresh each time.
constexpr size_t kIndirectTemplateLimit = 64 * 1024;

struct MenuStore {
  std::map<HMENU, std::unique_ptr<MenuRecord>> menus;
  // Raised before use, so the first handle is 0x5A0004, and a destroyed menu's value doesn't come
  // back while the counter grows.
  uintptr_t next = 0x5A0000;
};

// Menus live as long as the process, as system handles do: a static application
// object destroys its menus after every other static is gone.
MenuStore& Store() {
  static MenuStore& store = *new MenuStore;
  return store;
}

HMENU NewMenu(bool popup) {
  std::lock_guard lock(MenuMutex());
  auto handle = reinterpret_cast<HMENU>(Store().next += 4);
  auto record = std::make_unique<MenuRecord>();
  record->popup = popup;
  Store().menus[handle] = std::move(record);
  return handle;
}

// The MF_ word mixes type and state, which the record keeps apart. Bits in neither mask, such as
// MF_BYPOSITION and MF_POPUP, only steer the call and aren't stored.
constexpr UINT kTypeFlags = MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY;
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;

// An item from the MF_ form of AppendMenu, InsertMenu and ModifyMenu.
MenuItemRecord ItemFromFlags(UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  MenuItemRecord item;
  item.type = flags & kTypeFlags;
  item.state = flags & kStateFlags;
  if (flags & MF_POPUP) {
    item.submenu = reinterpret_cast<HMENU>(idOrPopup);
    item.id = static_cast<UINT>(-1);
  } else {
    item.id = static_cast<UINT>(idOrPopup);
  }
  if (flags & MF_OWNERDRAW)
    item.data = reinterpret_cast<ULONG_PTR>(text);
  else if (flags & MF_BITMAP)
    item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(text));
  else if (!(flags & MF_SEPARATOR) && text)
    item.text = text;
  // A plain item with neither text nor id counts as a separator, so AppendMenuA(menu, 0, 0,
  // nullptr) adds one.
  if (!(flags & (MF_SEPARATOR | MF_POPUP | MF_OWNERDRAW | MF_BITMAP)) && !text && idOrPopup == 0)
    item.type |= MF_SEPARATOR;
  return item;
}

// Looks through the menu's own items before entering a submenu, so an item of the menu itself wins
// over a duplicate id further down. Items that open a submenu don't match by id. `owner` receives
// the menu that directly holds the match, and the depth limit ends the search in a menu that
// contains itself.
MenuItemRecord* FindByCommand(MenuRecord* menu, UINT id, HMENU handle, HMENU* owner, int depth) {
  if (!menu || depth > 32) return nullptr;
  for (MenuItemRecord& item : menu->items) {
    if (!item.submenu && item.id == id) {
      if (owner) *owner = handle;
      return &item;
    }
  }
  for (MenuItemRecord& item : menu->items) {
    if (!item.submenu) continue;
    if (auto* found = FindByCommand(FindMenu(item.submenu), id, item.submenu, owner, depth + 1)) return found;
  }
  return nullptr;
}

// Index of the item in its menu, or -1.
int IndexOf(HMENU owner, const MenuItemRecord* item) {
  // Compares addresses, so `item` must still point into this menu's list; ask before inserting or
  // erasing.
  MenuRecord* m = FindMenu(owner);
  if (!m) return -1;
  for (size_t i = 0; i < m->items.size(); ++i)
    if (&m->items[i] == item) return static_cast<int>(i);
  return -1;
}

void DestroyMenuTree(HMENU menu, int depth) {
  std::unique_ptr<MenuRecord> record;
  {
    auto it = Store().menus.find(menu);
    if (it == Store().menus.end()) return;
    // Taken out of the store before the submenus are visited, so a menu that contains itself isn't
    // found a second time and the recursion ends. The caller must hold MenuMutex.
    record = std::move(it->second);
    Store().menus.erase(it);
  }
  if (depth > 32) return;
  for (MenuItemRecord& item : record->items)
    if (item.submenu) DestroyMenuTree(item.submenu, depth + 1);
}

HMENU BuildMenu(const std::vector<zyl::win::resource::MenuItem>& items, bool popup) {
  HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
  for (const auto& source : items) {
    MenuItemRecord item;
    item.type = source.type;
    item.state = source.state;
    item.id = source.id;
    item.text = win::AnsiFromUtf16(source.text);
    if (source.is_popup) {
      item.submenu = BuildMenu(source.items, true);
      item.id = static_cast<UINT>(-1);
    }
    std::lock_guard lock(MenuMutex());
    FindMenu(menu)->items.push_back(std::move(item));
  }
  return menu;
}

HMENU MenuFromTemplate(std::span<const uint8_t> bytes) {
  auto parsed = zyl::win::resource::read_menu(bytes);
  if (!parsed) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return BuildMenu(parsed->items, false);
}

UINT StateBits(const MenuItemRecord& item) {
  UINT bits = item.type | item.state;
  if (item.state & MFS_GRAYED) bits = (bits & ~MFS_GRAYED) | (item.state & MFS_GRAYED);
  return bits & ~MFT_RADIOCHECK;
}

}  // namespace

// Guards the store and its records. It is recursive so that a thread holding it can call menu
// functions that lock it again.
std::recursive_mutex& MenuMutex() {
  static std::recursive_mutex& mutex = *new std::recursive_mutex;
  return mutex;
}

// Takes no lock itself: the caller holds MenuMutex for as long as it uses the pointer. An unknown
// handle, null included, gives null.
MenuRecord* FindMenu(HMENU menu) {
  auto& menus = Store().menus;
  auto it = menus.find(menu);
  return it == menus.end() ? nullptr : it->second.get();
}

// A position counts only within `menu`, while a command id is also sought in its submenus. `owner`
// is written only on success and may then name a submenu, so a caller that inserts or erases must
// work on `owner` and not on `menu`.
MenuItemRecord* FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner) {
  MenuRecord* m = FindMenu(menu);
  if (!m) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = menu;
    return &m->items[item];
  }
  return FindByCommand(m, item, menu, owner, 0);
}

}  // namespace win::controls

using namespace win::controls;

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
  std::lock_guard lock(MenuMutex());
  if (!FindMenu(menu)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DestroyMenuTree(menu, 0);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard lock(MenuMutex());
  return FindMenu(menu) ? TRUE : FALSE;
}

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
  auto bytes = zyl::win::resource::resource_bytes(instance, name, RT_MENU);
  if (!bytes) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return MenuFromTemplate(*bytes);
}

HMENU LoadMenuIndirectA(const void* menuTemplate) {
  if (!menuTemplate) return nullptr;
  // The pointer comes without a length, so the reader is given a fixed upper bound of 64 KiB.
  return MenuFromTemplate({static_cast<const uint8_t*>(menuTemplate), kIndirectTemplateLimit});
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  std::lock_guard lock(MenuMutex());
  MenuRecord* m = FindMenu(menu);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  MenuItemRecord item = ItemFromFlags(flags, idOrPopup, text);
  HMENU owner = menu;
  // The end is the default place, kept for position -1 and for an unknown command id. A position
  // past the end is cut to it: 9 in a menu of 4 items inserts at 4. A known command id inserts
  // before its item, which may lie in a submenu.
  size_t at = m->items.size();
  if (position != static_cast<UINT>(-1)) {
    if (flags & MF_BYPOSITION) {
      at = std::min<size_t>(position, m->items.size());
    } else if (MenuItemRecord* found = FindItem(menu, position, MF_BYCOMMAND, &owner)) {
      at = static_cast<size_t>(IndexOf(owner, found));
    }
  }
  MenuRecord* target = FindMenu(owner);
  target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  // A menu made by CreateMenu becomes a pop-up once it is attached to an item.
  if (auto* sub = FindMenu(target->items[at].submenu)) sub->popup = true;
  return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  return InsertMenuA(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idOrPopup, text);
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  std::lock_guard lock(MenuMutex());
  MenuItemRecord* item = FindItem(menu, position, flags);
  if (!item) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  MenuItemRecord replacement = ItemFromFlags(flags, idOrPopup, text);
  // The old submenu is destroyed unless the same handle is passed again. The assignment then
  // replaces the whole record, so a check mark is lost unless `flags` carries MF_CHECKED.
  if (item->submenu && item->submenu != replacement.submenu) DestroyMenuTree(item->submenu, 0);
  *item = std::move(replacement);
  return TRUE;
}

static BOOL RemoveItem(HMENU menu, UINT position, UINT flags, bool destroy) {
  std::lock_guard lock(MenuMutex());
  HMENU owner = nullptr;
  MenuItemRecord* item = FindItem(menu, position, flags, &owner);
  if (!item) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  // The submenu goes first, while `item` still points at its record; erasing shifts the later
  // items and makes the pointer useless.
  if (destroy && item->submenu) DestroyMenuTree(item->submenu, 0);
  MenuRecord* m = FindMenu(owner);
  m->items.erase(m->items.begin() + IndexOf(owner, item));
  return TRUE;
}

// The submenu survives, so its handle can be attached elsewhere; otherwise the caller has to
// destroy it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return RemoveItem(menu, position, flags, false); }
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return RemoveItem(menu, position, flags, true); }

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  std::lock_guard lock(MenuMutex());
  MenuItemRecord* found = FindItem(menu, item, flags);
  if (!found) return static_cast<DWORD>(-1);
  DWORD previous = found->state & MF_CHECKED;
  found->state = (found->state & ~MF_CHECKED) | (flags & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  std::lock_guard lock(MenuMutex());
  MenuItemRecord* found = FindItem(menu, item, flags);
  if (!found) return -1;
  BOOL previous = static_cast<BOOL>(found->state & (MF_GRAYED | MF_DISABLED));
  // Both bits are replaced together. MF_ENABLED is 0, so passing it clears them.
  found->state = (found->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  std::lock_guard lock(MenuMutex());
  HMENU owner = nullptr;
  MenuItemRecord* target = FindItem(menu, check, flags, &owner);
  if (!target) return FALSE;
  MenuRecord* m = FindMenu(owner);
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItemRecord& item = m->items[i];
    // The range is read as positions or as ids, within the menu that holds the target. With first
    // 10, last 12 and check 11, items 10 and 12 lose their check mark, and 11 gets one with the
    // radio style. Submenu items in the range are left alone.
    UINT key = (flags & MF_BYPOSITION) ? static_cast<UINT>(i) : item.id;
    if (key < first || key > last || item.submenu) continue;
    bool on = &item == target;
    item.state = on ? (item.state | MF_CHECKED) : (item.state & ~MF_CHECKED);
    if (on) item.type |= MFT_RADIOCHECK;
  }
  return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
  std::lock_guard lock(MenuMutex());
  MenuRecord* m = FindMenu(menu);
  if (!m) return FALSE;
  // Cleared before the new default is set, so that the old one in this menu doesn't remain beside
  // it; -1 stops after the clearing.
  for (MenuItemRecord& i : m->items) i.state &= ~MFS_DEFAULT;
  if (item == static_cast<UINT>(-1)) return TRUE;
  MenuItemRecord* found = FindItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!found) return FALSE;
  found->state |= MFS_DEFAULT;
  return TRUE;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::lock_guard lock(MenuMutex());
  MenuItemRecord* found = FindItem(menu, item, flags);
  if (!found) return static_cast<UINT>(-1);
  UINT bits = StateBits(*found);
  if (found->submenu) {
    MenuRecord* sub = FindMenu(found->submenu);
    UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
    // For a submenu the second byte holds its item count, so 3 items and no other flags give
    // 0x0310, MF_POPUP being 0x10. Only the low 8 bits of the count fit.
    bits = ((count & 0xFF) << 8) | (bits & 0xFF) | MF_POPUP;
  }
  return bits;
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard lock(MenuMutex());
  MenuItemRecord* found = position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
  return found ? found->submenu : nullptr;
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard lock(MenuMutex());
  MenuRecord* m = FindMenu(menu);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  return static_cast<int>(m->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard lock(MenuMutex());
  MenuItemRecord* found = position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
  // Submenu items report -1 just as a missing item does. ListWindows relies on these answers to
  // pick out its own numbered items.
  if (!found || found->submenu) return static_cast<UINT>(-1);
  return (found->type & MF_SEPARATOR) ? 0 : found->id;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int size, UINT flags) {
  std::lock_guard lock(MenuMutex());
  MenuItemRecord* found = FindItem(menu, item, flags);
  if (text && size > 0) text[0] = '\0';
  if (!found) return 0;
  int length = static_cast<int>(found->text.size());
  if (!text || size <= 0) return length;
  // One byte is kept for the terminator: "Open" with a size of 3 gives "Op" and returns 2. Without
  // a buffer the full length, 4, has already been returned.
  int copied = std::min(length, size - 1);
  memcpy(text, found->text.data(), static_cast<size_t>(copied));
  text[copied] = '\0';
  return copied;
}

static void FillInfo(const MenuItemRecord& item, LPMENUITEMINFOA info) {
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = item.type;
  if (info->fMask & MIIM_STATE) info->fState = item.state;
  if (info->fMask & MIIM_ID) info->wID = item.id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = item.submenu;
  if (info->fMask & MIIM_DATA) info->dwItemData = item.data;
  if (info->fMask & MIIM_BITMAP) info->hbmpItem = item.bitmap;
  if (info->fMask & (MIIM_TYPE | MIIM_STRING)) {
    UINT length = static_cast<UINT>(item.text.size());
    if (info->dwTypeData && info->cch > 0) {
      UINT copied = std::min(length, info->cch - 1);
      memcpy(info->dwTypeData, item.text.data(), copied);
      info->dwTypeData[copied] = '\0';
    }
    // The full length is returned even when the text was cut: for "Open" and a cch of 3 the buffer
    // holds "Op" and cch becomes 4. A caller can ask with a null buffer first, then pass one more
    // than the answer.
    info->cch = length;
  }
}

static void ApplyInfo(MenuItemRecord& item, LPCMENUITEMINFOA info) {
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) item.type = info->fType;
  if (info->fMask & MIIM_STATE) item.state = info->fState;
  if (info->fMask & MIIM_ID) item.id = info->wID;
  if (info->fMask & MIIM_SUBMENU) item.submenu = info->hSubMenu;
  if (info->fMask & MIIM_DATA) item.data = info->dwItemData;
  if (info->fMask & MIIM_BITMAP) item.bitmap = info->hbmpItem;
  // MIIM_TYPE brings text only for string items, because for separators, bitmaps and owner-drawn
  // items dwTypeData isn't a string to copy. Null text empties the item.
  if ((info->fMask & MIIM_STRING) || ((info->fMask & MIIM_TYPE) && !(info->fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW))))
    item.text = info->dwTypeData ? info->dwTypeData : "";
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info) {
  std::lock_guard lock(MenuMutex());
  MenuItemRecord* found = info ? FindItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND) : nullptr;
  if (!found) return FALSE;
  FillInfo(*found, info);
  return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info) {
  std::lock_guard lock(MenuMutex());
  MenuItemRecord* found = info ? FindItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND) : nullptr;
  if (!found) return FALSE;
  ApplyInfo(*found, info);
  return TRUE;
}

BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info) {
  std::lock_guard lock(MenuMutex());
  MenuRecord* m = info ? FindMenu(menu) : nullptr;
  if (!m) return FALSE;
  HMENU owner = menu;
  size_t at = m->items.size();
  if (byPosition) {
    at = std::min<size_t>(item, m->items.size());
  } else if (MenuItemRecord* found = FindItem(menu, item, MF_BYCOMMAND, &owner)) {
    at = static_cast<size_t>(IndexOf(owner, found));
  }
  // Starts from a default record, so fields that the mask leaves out keep their default values.
  MenuItemRecord inserted;
  ApplyInfo(inserted, info);
  MenuRecord* target = FindMenu(owner);
  target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(inserted));
  return TRUE;
}
