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

// Why a pop-up's loop ended: a command chosen; Esc or Left closing one level; the
// whole menu closed (a click outside, Alt, F10, lost capture); or, for pop-ups of
// a menu bar, a move to the bar item left or right of it or to `switchTo`.
// Back: a cascade closed as the pointer went to another item of its parent pop-up.
enum class PopupExit { Chosen, Cancel, All, Left, Right, Switch, Back };

struct PopupOutcome {
  UINT chosen = 0;
  PopupExit exit = PopupExit::All;
  int switchTo = -1;
};

struct PopupRequest {
  HMENU menu = nullptr;
  UINT flags = 0;  // TPM_ bits
  int x = 0, y = 0;
  HWND owner = nullptr;  // gets WM_INITMENUPOPUP, WM_MENUSELECT, owner-draw messages
  HWND bar = nullptr;    // the window whose menu bar the pop-up hangs from
  int barIndex = -1;
  bool nested = false;       // a cascade of another pop-up
  HWND parent = nullptr;     // that pop-up's window
  int parentItem = -1;       // its item this cascade hangs from
  bool notifyModal = true;   // reports to the modal seam as it starts
  bool selectFirst = false;  // opened by a key: the first item is highlighted
  bool systemMenu = false;   // WM_MENUSELECT carries MF_SYSMENU
};

// Shows a pop-up menu window and runs its loop (cascades in nested loops).
PopupOutcome RunMenuPopup(const PopupRequest& request);

// The menu bar item of `frame` under a screen point, -1 when none.
int MenuBarItemAt(HWND frame, POINT screen);

// The bar item drawn highlighted (-1: none), sunken while its pop-up is open.
void SetMenuBarHot(HWND frame, int index, bool open);

// The default window procedure's menu part: the menu bar and system menu loops
// (WM_SYSCOMMAND with SC_KEYMENU / SC_MOUSEMENU), the bar drawn on WM_NCPAINT and
// the system menu freed with its window.
bool MenuDefaultMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Puts the system menu's items in the states the window allows.
void UpdateSystemMenu(HWND hwnd, HMENU menu);
// Frees a window's system menu as the window goes.
void DropSystemMenu(HWND hwnd);

}  // namespace win::controls
