// The system menu: one per window, made on first use from its styles, with the
// window commands as WM_SYSCOMMAND ids; GetSystemMenu with bRevert drops the copy
// so that the next call makes it afresh.
#include "menu_internal.h"

namespace win::controls {

namespace {

constexpr char kSystemMenuProp[] = "zyl.menu.system";

bool HasBoxes(DWORD style) { return (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0; }

HMENU MakeSystemMenu(HWND hwnd) {
  DWORD style = StyleOf(hwnd);
  HMENU menu = CreatePopupMenu();
  if (HasBoxes(style)) AppendMenuA(menu, MF_STRING, SC_RESTORE, "&Ripristina");
  AppendMenuA(menu, MF_STRING, SC_MOVE, "&Sposta");
  if (style & WS_THICKFRAME) AppendMenuA(menu, MF_STRING, SC_SIZE, "&Ridimensiona");
  if (HasBoxes(style)) {
    AppendMenuA(menu, MF_STRING, SC_MINIMIZE, "Ri&duci a icona");
    AppendMenuA(menu, MF_STRING, SC_MAXIMIZE, "I&ngrandisci");
  }
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, SC_CLOSE, "&Chiudi\tAlt+F4");
  return menu;
}

void Allow(HMENU menu, UINT id, bool allowed) {
  EnableMenuItem(menu, id, MF_BYCOMMAND | (allowed ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

void UpdateSystemMenu(HWND hwnd, HMENU menu) {
  DWORD style = StyleOf(hwnd);
  bool minimized = (style & WS_MINIMIZE) != 0, maximized = (style & WS_MAXIMIZE) != 0;
  Allow(menu, SC_RESTORE, minimized || maximized);
  Allow(menu, SC_MOVE, !maximized);
  Allow(menu, SC_SIZE, !minimized && !maximized);
  Allow(menu, SC_MINIMIZE, !minimized && (style & WS_MINIMIZEBOX));
  Allow(menu, SC_MAXIMIZE, !maximized && (style & WS_MAXIMIZEBOX));
}

// Frees a window's system menu as the window goes.
void DropSystemMenu(HWND hwnd) {
  auto menu = static_cast<HMENU>(RemovePropA(hwnd, kSystemMenuProp));
  if (menu && IsMenu(menu)) DestroyMenu(menu);
}

}  // namespace win::controls

using namespace win::controls;

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!hwnd || !IsWindow(hwnd) || (StyleOf(hwnd) & WS_CHILD)) return nullptr;
  if (revert) {
    DropSystemMenu(hwnd);
    return nullptr;
  }
  auto menu = static_cast<HMENU>(GetPropA(hwnd, kSystemMenuProp));
  if (menu && IsMenu(menu)) return menu;
  menu = MakeSystemMenu(hwnd);
  SetPropA(hwnd, kSystemMenuProp, menu);
  return menu;
}
