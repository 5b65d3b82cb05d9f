// Menu bars: a top-level window's menu is kept where the window manager keeps it
// (the id field of a top-level window, for which it reserves the bar's line), and
// drawn into that line.
#include "menu_internal.h"

using namespace win::controls;

namespace {

bool IsTopLevel(HWND hwnd) { return hwnd && IsWindow(hwnd) && !(StyleOf(hwnd) & WS_CHILD); }

std::vector<MenuItemRecord> BarItems(HMENU menu) {
  std::lock_guard lock(MenuMutex());
  MenuRecord* m = FindMenu(menu);
  return m ? m->items : std::vector<MenuItemRecord>{};
}

// The bar's line in window coordinates: the height SM_CYMENU above the client area.
RECT BarRect(HWND hwnd) {
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  int left = origin.x - window.left, top = origin.y - window.top;
  return RECT{left, top - GetSystemMetrics(SM_CYMENU), left + client.right, top};
}

}  // namespace

HMENU GetMenu(HWND hwnd) {
  if (!IsTopLevel(hwnd)) return nullptr;
  auto menu = reinterpret_cast<HMENU>(GetWindowLongPtrA(hwnd, GWLP_ID));
  return IsMenu(menu) ? menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  if (!IsTopLevel(hwnd) || (menu && !IsMenu(menu))) {
    SetLastError(menu ? ERROR_INVALID_HANDLE : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  SetWindowLongPtrA(hwnd, GWLP_ID, reinterpret_cast<LONG_PTR>(menu));
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  DrawMenuBar(hwnd);
  return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
  HMENU menu = GetMenu(hwnd);
  if (!menu) return FALSE;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return TRUE;
  RECT bar = BarRect(hwnd);
  FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  int x = bar.left + 6;
  for (const MenuItemRecord& item : BarItems(menu)) {
    if (item.type & MF_SEPARATOR) continue;
    SIZE size{};
    std::string shown = WithoutPrefix(item.text);
    GetTextExtentPoint32A(dc, shown.data(), static_cast<int>(shown.size()), &size);
    RECT text{x, bar.top, x + size.cx + 2, bar.bottom};
    SetTextColor(dc, GetSysColor((item.state & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    DrawTextA(dc, item.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER);
    x += size.cx + 14;
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return TRUE;
}

BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, LPRECT rect) {
  if (!rect || GetMenu(hwnd) != menu) return FALSE;
  auto items = BarItems(menu);
  if (item >= items.size()) return FALSE;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  RECT bar = BarRect(hwnd);
  RECT window;
  GetWindowRect(hwnd, &window);
  int x = bar.left + 6;
  for (UINT i = 0; i < items.size(); ++i) {
    SIZE size{};
    std::string shown = WithoutPrefix(items[i].text);
    GetTextExtentPoint32A(dc, shown.data(), static_cast<int>(shown.size()), &size);
    if (i == item) {
      *rect = RECT{window.left + x - 6, window.top + bar.top, window.left + x + size.cx + 8, window.top + bar.bottom};
      break;
    }
    x += size.cx + 14;
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  return TRUE;
}

HMENU GetSystemMenu(HWND hwnd, BOOL) {
  // One shared system menu per window is not kept; callers get a fresh pop-up with
  // the close command, which is what the system menu of a dialog holds.
  if (!IsTopLevel(hwnd)) return nullptr;
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, SC_CLOSE, "&Chiudi\tAlt+F4");
  return menu;
}
