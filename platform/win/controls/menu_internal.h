// The menu store: menus as handles over item lists, shared by the menu calls, the
// menu bar and pop-up menu windows.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "controls_internal.h"

namespace win::controls {

struct MenuItemRecord {
  UINT type = MFT_STRING;  // MFT_ bits (separator, bitmap, owner-draw, breaks, radio check)
  UINT state = 0;          // MFS_ bits (grayed/disabled, checked, highlighted, default)
  UINT id = 0;
  HMENU submenu = nullptr;
  std::string text;  // Windows-1252, with '&' and '\t'
  ULONG_PTR data = 0;
  HBITMAP bitmap = nullptr;
};

struct MenuRecord {
  bool popup = false;
  std::vector<MenuItemRecord> items;
};

// One lock guards every menu; callers copy what they need before sending messages.
std::recursive_mutex& MenuMutex();
MenuRecord* FindMenu(HMENU menu);

// The item named by `item` and MF_BYPOSITION / MF_BYCOMMAND in `flags`, searching
// pop-ups depth first by command; sets `owner` to the menu that holds it.
MenuItemRecord* FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner = nullptr);

}  // namespace win::controls
