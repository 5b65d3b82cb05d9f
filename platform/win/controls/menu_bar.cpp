// Menu bars: a top-level window's menu is kept where the window manager keeps it
// (the id field of a top-level window, for which it reserves the bar's line), and
// drawn into that line, the item being tracked raised (selected) or sunken (open).
#include "menu_internal.h"

using namespace win::controls;

namespace {

// Stores, draws, measures and hit-tests the menu bar of a top-level window. SetMenu puts the
// handle in place, has the frame laid out again and draws; tracking code then calls SetMenuBarHot,
// which keeps the highlight in two window properties that DrawMenuBar reads back. Hit-testing goes
// through GetMenuItemRect, which measures the text anew with the same font, start and step as the
// drawing, so a change of spacing has to be made in both.
constexpr char kHotProp[] = "zyl.menu.hot";    // index + 1 of the highlighted item
constexpr char kOpenProp[] = "zyl.menu.open";  // its pop-up is open

bool IsTopLevel(HWND hwnd) { return hwnd && IsWindow(hwnd) && !(StyleOf(hwnd) & WS_CHILD); }

// Returns a copy taken under the lock, so drawing and measuring can go on after it is released.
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
  // In a child window the same field holds the control id, which mustn't be read as a menu handle.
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
  // SWP_FRAMECHANGED makes the window work out its client area again, so the bar's line is added
  // or given up. The handle has to be stored before this, and the drawing needs the new layout.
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
  // A missing property reads as 0 and so becomes -1, which matches no item.
  int hot = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(hwnd, kHotProp))) - 1;
  bool open = GetPropA(hwnd, kOpenProp) != nullptr;
  auto items = BarItems(menu);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const MenuItemRecord& item = items[static_cast<size_t>(i)];
    SIZE size{};
    std::string shown = WithoutPrefix(item.text);
    GetTextExtentPoint32A(dc, shown.data(), static_cast<int>(shown.size()), &size);
    if (item.type & MF_SEPARATOR) continue;
    if (i == hot) {
      // The frame reaches 6 left of the text and 8 right of it, together the 14 added per item.
      // Text 30 wide at x 6 is framed from 0 to 44, and the next item's frame begins at 44.
      RECT edge{x - 6, bar.top + 1, x + size.cx + 8, bar.bottom - 1};
      DrawEdge(dc, &edge, open ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    int shift = (i == hot && open) ? 1 : 0;
    RECT text{x + shift, bar.top + shift, x + size.cx + 2 + shift, bar.bottom + shift};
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

namespace win::controls {

int MenuBarItemAt(HWND frame, POINT screen) {
  HMENU menu = GetMenu(frame);
  if (!menu) return -1;
  int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    RECT rc;
    // PtInRect leaves out the right and bottom edges, so a point on the border of two neighbours
    // belongs to the second.
    if (GetMenuItemRect(frame, menu, static_cast<UINT>(i), &rc) && PtInRect(&rc, screen)) return i;
  }
  return -1;
}

void SetMenuBarHot(HWND frame, int index, bool open) {
  int before = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(frame, kHotProp))) - 1;
  bool wasOpen = GetPropA(frame, kOpenProp) != nullptr;
  // Repeated calls with the same state, as while the pointer moves within one item, cause no
  // redraw.
  if (before == index && wasOpen == open) return;
  if (index >= 0) SetPropA(frame, kHotProp, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(index + 1)));
  else RemovePropA(frame, kHotProp);
  if (open) SetPropA(frame, kOpenProp, reinterpret_cast<HANDLE>(1));
  else RemovePropA(frame, kOpenProp);
  DrawMenuBar(frame);
}

}  // namespace win::controls
