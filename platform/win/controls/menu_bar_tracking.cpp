// Keyboard and mouse tracking of a window's menu bar and of its system menu, run
// by the default window procedure for WM_SYSCOMMAND: SC_KEYMENU (Alt or F10 alone,
// Alt with a mnemonic, Alt+Space) and SC_MOUSEMENU (a press on the bar or on the
// caption's system menu button).
//
// Bar loop states:
//   selected (an item raised, keys move along the bar)
//     -> Down / Up / Enter / mnemonic / click -> open (its pop-up runs its loop)
//     -> Esc / Alt / F10 / click elsewhere   -> closed
//   open -> Esc -> selected;  Left / Right / pointer on another item -> open there;
//        -> a command chosen or the menu closed -> closed
// The owner hears WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT
// and WM_EXITMENULOOP, and gets the choice as a posted WM_COMMAND (WM_SYSCOMMAND
// from the system menu). Grayed and disabled items are passed over and never chosen.
#include "menu_internal.h"
#include "win/codepage.h"
#include "win/detail/modal.h"
#include "win/system/debug.h"

namespace win::controls {

namespace {

std::vector<MenuItemRecord> ItemsOf(HMENU menu) {
  std::lock_guard lock(MenuMutex());
  MenuRecord* m = FindMenu(menu);
  return m ? m->items : std::vector<MenuItemRecord>{};
}

bool Usable(const MenuItemRecord& item) {
  return !(item.type & MF_SEPARATOR) && !(item.state & (MF_GRAYED | MF_DISABLED));
}

// The next usable bar item from `from` in steps of `delta`, wrapping; `from` when none.
int NextItem(const std::vector<MenuItemRecord>& items, int from, int delta) {
  int n = static_cast<int>(items.size());
  for (int k = 1; k <= n; ++k) {
    int at = ((from + delta * k) % n + n) % n;
    if (Usable(items[static_cast<size_t>(at)])) return at;
  }
  return from;
}

int ByMnemonic(const std::vector<MenuItemRecord>& items, char ch) {
  for (size_t i = 0; i < items.size(); ++i)
    if (Usable(items[i]) && Mnemonic(items[i].text) == ch) return static_cast<int>(i);
  return -1;
}

void Select(HWND frame, HMENU menu, const std::vector<MenuItemRecord>& items, int index, bool open) {
  SetMenuBarHot(frame, index, open);
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  const MenuItemRecord& item = items[static_cast<size_t>(index)];
  UINT flags = (item.type | item.state | MF_HILITE | (item.submenu ? MF_POPUP : 0)) & 0xFFFF;
  UINT id = item.submenu ? static_cast<UINT>(index) : item.id;
  SendMessageA(frame, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(menu));
}

// Tells the modal seam that a menu loop starts: a scripted answer is the command
// chosen (when the menu can choose it) and ends the loop; 0 lets it run.
bool ScriptedAnswer(HWND frame, HMENU menu, UINT& chosen) {
  win::detail::ModalRequest request;
  request.kind = win::detail::ModalKind::Dialog;
  request.window = frame;
  request.owner = frame;
  INT_PTR answer = win::detail::NotifyModalLoopStart(request);
  if (answer == 0) return false;
  std::lock_guard lock(MenuMutex());
  MenuItemRecord* item = answer > 0 ? FindItem(menu, static_cast<UINT>(answer), MF_BYCOMMAND) : nullptr;
  if (item && Usable(*item) && !item->submenu) chosen = static_cast<UINT>(answer);
  return true;
}

struct BarLoop {
  HWND frame;
  HMENU menu;
  std::vector<MenuItemRecord> items;
  int hot = -1;
  bool open = false;
  bool byKey = true;
  bool done = false;
  UINT chosen = 0;

  void Move(int delta) { hot = NextItem(items, hot < 0 ? (delta > 0 ? -1 : 0) : hot, delta); }

  // Opens the hot item: a pop-up runs its loop, a command is chosen.
  void Activate() {
    if (hot < 0 || hot >= static_cast<int>(items.size())) {
      open = false;
      return;
    }
    const MenuItemRecord& item = items[static_cast<size_t>(hot)];
    if (!Usable(item)) {
      open = false;
      return;
    }
    if (!item.submenu) {
      chosen = item.id;
      done = true;
      return;
    }
    Select(frame, menu, items, hot, true);
    SendMessageA(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(item.submenu), MAKELPARAM(hot, FALSE));
    RECT rc{};
    GetMenuItemRect(frame, menu, static_cast<UINT>(hot), &rc);
    PopupRequest request;
    request.menu = item.submenu;
    request.x = rc.left;
    request.y = rc.bottom;
    request.owner = frame;
    request.bar = frame;
    request.barIndex = hot;
    request.notifyModal = false;
    request.selectFirst = byKey;
    PopupOutcome outcome = RunMenuPopup(request);
    items = ItemsOf(menu);  // the owner may have changed the menu meanwhile
    int count = static_cast<int>(items.size());
    if (hot >= count || (outcome.exit == PopupExit::Switch && outcome.switchTo >= count)) {
      done = true;
      return;
    }
    switch (outcome.exit) {
      case PopupExit::Chosen:
        chosen = outcome.chosen;
        done = true;
        break;
      case PopupExit::Cancel:
      case PopupExit::Back:  // only a cascade ends so
        open = false;
        Select(frame, menu, items, hot, false);
        break;
      case PopupExit::All: done = true; break;
      case PopupExit::Left: MoveOpen(-1); break;
      case PopupExit::Right: MoveOpen(1); break;
      case PopupExit::Switch:
        hot = outcome.switchTo;
        byKey = false;
        StayOpenOnPopup();
        break;
    }
  }

  // Moving along the bar with a pop-up open opens the next one; a command item or
  // a grayed one is only selected.
  void MoveOpen(int delta) {
    Move(delta);
    StayOpenOnPopup();
  }
  void StayOpenOnPopup() {
    const MenuItemRecord& item = items[static_cast<size_t>(hot)];
    open = item.submenu && Usable(item);
    if (!open) Select(frame, menu, items, hot, false);
  }

  // One message while an item is selected and no pop-up is open.
  void Selected(const MSG& msg) {
    switch (msg.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        byKey = true;
        switch (msg.wParam) {
          case VK_LEFT: Move(-1); Select(frame, menu, items, hot, false); break;
          case VK_RIGHT: Move(1); Select(frame, menu, items, hot, false); break;
          case VK_UP:
          case VK_DOWN:
          case VK_RETURN: open = true; break;
          case VK_ESCAPE:
          case VK_MENU:
          case VK_F10: done = true; break;
          default: TranslateMessage(&msg); break;
        }
        return;
      case WM_CHAR:
      case WM_SYSCHAR: {
        int at = ByMnemonic(items, static_cast<char>(win::AnsiToLower(static_cast<unsigned char>(msg.wParam))));
        if (at < 0) {
          MessageBeep(0);
          return;
        }
        hot = at;
        open = true;
        return;
      }
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_NCLBUTTONDOWN: {
        int at = MenuBarItemAt(frame, msg.pt);
        if (at < 0) {
          done = true;
          return;
        }
        hot = at;
        byKey = false;
        open = Usable(items[static_cast<size_t>(at)]);
        return;
      }
      case WM_MOUSEMOVE:
      case WM_NCMOUSEMOVE: {
        int at = MenuBarItemAt(frame, msg.pt);
        if (at >= 0 && at != hot) {
          hot = at;
          Select(frame, menu, items, hot, false);
        }
        return;
      }
      default:
        if ((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
            (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST))
          return;  // the menu owns keys and mouse while it runs
        DispatchMessageA(&msg);
    }
  }

  void Run() {
    while (!done && IsWindow(frame)) {
      if (open) {
        Activate();
        continue;
      }
      if (GetCapture() != frame) SetCapture(frame);
      MSG msg;
      BOOL got = GetMessageA(&msg, nullptr, 0, 0);
      if (got <= 0) {
        if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      Selected(msg);
    }
    if (GetCapture() == frame) ReleaseCapture();
  }
};

void EndLoop(HWND frame) {
  if (!IsWindow(frame)) return;
  SendMessageA(frame, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  SendMessageA(frame, WM_EXITMENULOOP, FALSE, 0);
}

// The bar loop from `start`, its pop-up open at once when `open`.
void TrackBar(HWND frame, int start, bool open, bool byKey) {
  HMENU menu = GetMenu(frame);
  if (!menu) return;
  SendMessageA(frame, WM_ENTERMENULOOP, FALSE, 0);
  SendMessageA(frame, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  BarLoop loop{frame, menu, ItemsOf(menu)};
  if (!ScriptedAnswer(frame, menu, loop.chosen)) {
    loop.hot = start >= 0 ? start : NextItem(loop.items, -1, 1);
    loop.open = open;
    loop.byKey = byKey;
    Select(frame, menu, loop.items, loop.hot, false);
    loop.Run();
  }
  if (IsWindow(frame)) SetMenuBarHot(frame, -1, false);
  EndLoop(frame);
  if (loop.chosen && IsWindow(frame)) PostMessageA(frame, WM_COMMAND, MAKEWPARAM(loop.chosen, 0), 0);
}

// The system menu below the top-left corner of the caption.
void TrackSystemMenu(HWND frame) {
  HMENU menu = GetSystemMenu(frame, FALSE);
  if (!menu) return;
  UpdateSystemMenu(frame, menu);
  SendMessageA(frame, WM_ENTERMENULOOP, FALSE, 0);
  SendMessageA(frame, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  SendMessageA(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
  RECT window, client;
  GetWindowRect(frame, &window);
  GetClientRect(frame, &client);
  POINT origin{0, 0};
  ClientToScreen(frame, &origin);
  if (GetMenu(frame)) origin.y -= GetSystemMetrics(SM_CYMENU);
  PopupRequest request;
  request.menu = menu;
  request.x = origin.x;
  request.y = origin.y;
  request.owner = frame;
  request.selectFirst = true;
  request.systemMenu = true;
  PopupOutcome outcome = RunMenuPopup(request);
  EndLoop(frame);
  if (outcome.chosen && IsWindow(frame)) PostMessageA(frame, WM_SYSCOMMAND, outcome.chosen, 0);
}

bool KeyMenu(HWND frame, LPARAM key) {
  if (!frame || (StyleOf(frame) & WS_CHILD)) return false;
  if (key == ' ') {
    if (StyleOf(frame) & WS_SYSMENU) TrackSystemMenu(frame);
    else MessageBeep(0);
    return true;
  }
  HMENU menu = GetMenu(frame);
  if (!menu) {
    if (key) MessageBeep(0);
    return true;
  }
  if (key == 0) {
    TrackBar(frame, -1, false, true);
    return true;
  }
  int at = ByMnemonic(ItemsOf(menu), static_cast<char>(win::AnsiToLower(static_cast<unsigned char>(key))));
  if (at < 0) MessageBeep(0);
  else TrackBar(frame, at, true, true);
  return true;
}

}  // namespace

bool MenuDefaultMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_NCPAINT:
      if (GetMenu(hwnd)) DrawMenuBar(hwnd);
      return false;
    case WM_NCDESTROY: DropSystemMenu(hwnd); return false;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU) {
        result = 0;
        return KeyMenu(hwnd, lParam);
      }
      if ((wParam & 0xFFF0) == SC_MOUSEMENU) {
        result = 0;
        if ((wParam & 0x000F) == HTSYSMENU) {
          if (StyleOf(hwnd) & WS_SYSMENU) TrackSystemMenu(hwnd);
          return true;
        }
        int at = MenuBarItemAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (at >= 0) TrackBar(hwnd, at, true, false);
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace win::controls
