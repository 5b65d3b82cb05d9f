// The MDI client. It keeps no list of its own: its document windows are its
// children with WS_EX_MDICHILD, in z-order, the active one on top. The active one
// is stored as a window property so that the state lives with the window.
#include "controls_internal.h"
#include "win/controls/mdi.h"

#include <algorithm>
#include <string>
#include <vector>

namespace win::controls {

namespace {

// Runs an MDI frame's client area: the client's window procedure creates, activates, cycles and
// destroys document windows, and two default procedures feed it from the frame and the documents.
// A click or WM_CLOSE in a document becomes WM_MDIACTIVATE or WM_MDIDESTROY sent to the client.
// The frame resizes the client, refreshes the window menu as it opens and turns a listed item's
// command into an activation. What the client remembers sits in window properties, written from
// WM_CREATE on and removed at WM_NCDESTROY.
constexpr char kActiveProperty[] = "MdiActive";
constexpr char kWindowMenuProperty[] = "MdiWindowMenu";
constexpr char kFirstIdProperty[] = "MdiFirstId";
constexpr char kSizeProperty[] = "MdiSize";
// The window menu lists this many document windows.
constexpr int kListedWindows = 9;

HWND ActiveChild(HWND client) { return static_cast<HWND>(GetPropA(client, kActiveProperty)); }

bool IsDocumentWindow(HWND client, HWND child) {
  return child != nullptr && GetParent(child) == client &&
         (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
}

// Makes `child` active, or no window when it is null. With A active and B asked for, the property
// becomes B, then A and B each receive WM_MDIACTIVATE with wParam A and lParam B, so each can tell
// by its own handle whether it gains or loses.
void Activate(HWND client, HWND child) {
  HWND previous = ActiveChild(client);
  // A document that answers its activation by asking for it again stops here, so the messages
  // don't go round in a loop.
  if (previous == child) return;
  if (child != nullptr && !IsDocumentWindow(client, child)) return;
  // Stored before either message goes out, so a handler that sends WM_MDIGETACTIVE already gets
  // the new window.
  SetPropA(client, kActiveProperty, child);
  if (previous != nullptr)
    SendMessageA(previous, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(child));
  if (child != nullptr) {
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(child));
    // The focus moves only when the client's top-level window is the active one; a document
    // activated in the background leaves it where it is.
    if (GetActiveWindow() == GetAncestor(client, GA_ROOT)) SetFocus(child);
  }
}

HMENU WindowMenu(HWND client) { return static_cast<HMENU>(GetPropA(client, kWindowMenuProperty)); }

UINT FirstId(HWND client) { return static_cast<UINT>(reinterpret_cast<UINT_PTR>(GetPropA(client, kFirstIdProperty))); }

// The visible document windows in the order they were made (handles only grow).
std::vector<HWND> DocumentWindows(HWND client) {
  std::vector<HWND> windows;
  for (HWND h = GetWindow(client, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
    if (IsDocumentWindow(client, h) && IsWindowVisible(h)) windows.push_back(h);
  // Z-order changes with activation, so sorting by handle keeps the numbers steady. ListWindows
  // and ChooseListed both count in this order, which is what makes item n mean the same window in
  // both.
  std::sort(windows.begin(), windows.end());
  return windows;
}

// The window menu ends with a separator and one numbered item per document window,
// the active one checked; what was listed before goes first.
void ListWindows(HWND client) {
  HMENU menu = WindowMenu(client);
  const UINT first = FirstId(client);
  if (menu == nullptr || first == 0 || !IsMenu(menu)) return;
  bool listed = false;
  // Going from the end keeps the indexes still to be visited valid after a deletion. With a first
  // id of 100, ids 100 to 108 go; separators report 0 and stay.
  for (int index = GetMenuItemCount(menu) - 1; index >= 0; --index) {
    const UINT id = GetMenuItemID(menu, index);
    if (id < first || id >= first + kListedWindows) continue;
    DeleteMenu(menu, static_cast<UINT>(index), MF_BYPOSITION);
    listed = true;
  }
  // Counted again after the deletions. The separator goes only if numbered items were found, so a
  // menu that ends in a separator of its own keeps it on the first listing.
  const int last = GetMenuItemCount(menu) - 1;
  if (listed && last >= 0 && (GetMenuState(menu, static_cast<UINT>(last), MF_BYPOSITION) & MF_SEPARATOR))
    DeleteMenu(menu, static_cast<UINT>(last), MF_BYPOSITION);
  const std::vector<HWND> windows = DocumentWindows(client);
  if (windows.empty()) return;
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  const HWND active = ActiveChild(client);
  for (size_t n = 0; n < windows.size() && n < kListedWindows; ++n) {
    char title[256] = {};
    GetWindowTextA(windows[n], title, sizeof title);
    const std::string text = "&" + std::to_string(n + 1) + " " + title;
    AppendMenuA(menu, MF_STRING | (windows[n] == active ? MF_CHECKED : MF_UNCHECKED), first + n, text.c_str());
  }
}

// A numbered item of the window menu chosen: its document window becomes the active one.
bool ChooseListed(HWND client, UINT id) {
  const UINT first = FirstId(client);
  // False leaves the command to the frame's default handling. With a first id of 100, id 102 is
  // index 2, the third window, and 109 is out of range.
  if (first == 0 || id < first || id >= first + kListedWindows) return false;
  const std::vector<HWND> windows = DocumentWindows(client);
  if (id - first >= windows.size()) return false;
  SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(windows[id - first]), 0);
  return true;
}

// The document window after `child` in z-order (wrapping), other than `child`.
HWND NextChild(HWND client, HWND child, bool previous) {
  HWND start = child != nullptr ? child : GetWindow(client, GW_CHILD);
  HWND h = start;
  for (;;) {
    if (h == nullptr) return nullptr;
    h = GetWindow(h, previous ? GW_HWNDPREV : GW_HWNDNEXT);
    // Past either end the walk wraps: in the z-order A, B, C the next after C is A, and the one
    // before A is C.
    if (h == nullptr) h = previous ? GetWindow(GetWindow(client, GW_CHILD), GW_HWNDLAST) : GetWindow(client, GW_CHILD);
    // Back at the start, no other visible document was found. A given `child` then yields null, by
    // which Destroy knows there is no successor.
    if (h == start) return IsDocumentWindow(client, h) && h != child ? h : nullptr;
    if (IsDocumentWindow(client, h) && IsWindowVisible(h)) return h;
  }
}

// The client's size as its last WM_SIZE gave it.
SIZE KnownSize(HWND client) {
  const auto packed = reinterpret_cast<UINT_PTR>(GetPropA(client, kSizeProperty));
  return SIZE{static_cast<LONG>(LOWORD(packed)), static_cast<LONG>(HIWORD(packed))};
}

// Document windows that filled the client, as they open, keep filling it: they follow
// its size when the frame's bars or the frame itself change it.
void FollowSize(HWND client, int width, int height) {
  // Read before it is overwritten, since the old size is what tells which documents filled the
  // client.
  const SIZE before = KnownSize(client);
  SetPropA(client, kSizeProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(MAKELONG(width, height))));
  if (before.cx == width && before.cy == height) return;
  std::vector<HWND> filling;
  for (HWND h = GetWindow(client, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    if (!IsDocumentWindow(client, h)) continue;
    RECT rect;
    GetWindowRect(h, &rect);
    // Treats the rectangle as two points and turns both corners from screen into client
    // coordinates. If the client goes from 800x600 to 800x560, a document covering 0, 0 to 800,
    // 600 follows, and one ending at 640, 480 keeps its size.
    MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&rect), 2);
    if (rect.left == 0 && rect.top == 0 && rect.right == before.cx && rect.bottom == before.cy) filling.push_back(h);
  }
  // Moved in a second pass, because MoveWindow sends messages whose handlers could change the
  // z-order being walked.
  for (HWND h : filling) MoveWindow(h, 0, 0, width, height, TRUE);
}

HWND Create(HWND client, const MDICREATESTRUCTA& cs) {
  int x = cs.x == CW_USEDEFAULT ? 0 : cs.x, y = cs.y == CW_USEDEFAULT ? 0 : cs.y;
  RECT area;
  GetClientRect(client, &area);
  int cx = cs.cx == CW_USEDEFAULT ? area.right * 3 / 4 : cs.cx;
  int cy = cs.cy == CW_USEDEFAULT ? area.bottom * 3 / 4 : cs.cy;
  // WS_CHILD is forced and WS_POPUP removed so that GetParent gives the client, which
  // IsDocumentWindow depends on.
  DWORD style = (cs.style | WS_CHILD | WS_CLIPSIBLINGS) & ~WS_POPUP;
  HWND child = CreateWindowExA(WS_EX_MDICHILD, cs.szClass, cs.szTitle, style, x, y, cx, cy, client, nullptr,
                               static_cast<HINSTANCE>(cs.hOwner), reinterpret_cast<LPVOID>(cs.lParam));
  if (child == nullptr) return nullptr;
  // A maximise request becomes a plain move over the whole client area, and that rectangle is what
  // FollowSize later recognises.
  if (cs.style & WS_MAXIMIZE) MoveWindow(child, 0, 0, area.right, area.bottom, TRUE);
  ShowWindow(child, SW_SHOW);
  Activate(client, child);
  return child;
}

void Destroy(HWND client, HWND child) {
  if (!IsDocumentWindow(client, child)) return;
  if (ActiveChild(client) == child) {
    // The successor is looked up while `child` is still in the z-order, since NextChild starts its
    // walk there. Activation also passes on before DestroyWindow, so `child` hears of its loss
    // while it still exists.
    HWND next = NextChild(client, child, false);
    if (next != nullptr) {
      Activate(client, next);
    } else {
      SetPropA(client, kActiveProperty, nullptr);
      SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    }
  }
  DestroyWindow(child);
}

LRESULT CALLBACK MdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (const auto* client = cs != nullptr ? static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams) : nullptr) {
        SetPropA(hwnd, kWindowMenuProperty, client->hWindowMenu);
        SetPropA(hwnd, kFirstIdProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(client->idFirstChild)));
      }
      RECT area;
      GetClientRect(hwnd, &area);
      SetPropA(hwnd, kSizeProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(MAKELONG(area.right, area.bottom))));
      break;
    }
    case WM_SIZE:
      FollowSize(hwnd, LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_MDISETMENU: {
      HWND frame = GetParent(hwnd);
      if (lParam != 0) SetPropA(hwnd, kWindowMenuProperty, reinterpret_cast<HANDLE>(lParam));
      if (wParam != 0 && frame != nullptr) SetMenu(frame, reinterpret_cast<HMENU>(wParam));
      ListWindows(hwnd);
      return 0;
    }
    case WM_MDIREFRESHMENU: ListWindows(hwnd); return 0;
    case WM_MDICREATE:
      return lParam != 0 ? reinterpret_cast<LRESULT>(Create(hwnd, *reinterpret_cast<MDICREATESTRUCTA*>(lParam))) : 0;
    case WM_MDIDESTROY:
      Destroy(hwnd, reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_MDIACTIVATE:
      Activate(hwnd, reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_MDIGETACTIVE:
      if (lParam != 0) *reinterpret_cast<BOOL*>(lParam) = FALSE;  // document windows are never maximised here
      return reinterpret_cast<LRESULT>(ActiveChild(hwnd));
    case WM_MDINEXT: {
      HWND from = wParam != 0 ? reinterpret_cast<HWND>(wParam) : ActiveChild(hwnd);
      if (HWND next = NextChild(hwnd, from, lParam != 0)) Activate(hwnd, next);
      return 0;
    }
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_DESTROY && ActiveChild(hwnd) == reinterpret_cast<HWND>(lParam))
        SetPropA(hwnd, kActiveProperty, nullptr);  // destroyed without WM_MDIDESTROY
      return 0;
    // The children are destroyed before this message arrives, so their WM_PARENTNOTIFY could still
    // use the properties.
    case WM_NCDESTROY:
      RemovePropA(hwnd, kActiveProperty);
      RemovePropA(hwnd, kWindowMenuProperty);
      RemovePropA(hwnd, kFirstIdProperty);
      RemovePropA(hwnd, kSizeProperty);
      break;
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, GetSysColorBrush(COLOR_APPWORKSPACE));
      return 1;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND ClientOf(HWND child) {
  HWND parent = GetParent(child);
  return parent != nullptr && IsDocumentWindow(parent, child) ? parent : nullptr;
}

}  // namespace

void RegisterMdiClientClass() {
  WNDCLASSA wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = MdiClientProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "MDIClient";
  RegisterClassA(&wc);
}

}  // namespace win::controls

using win::controls::ChooseListed;
using win::controls::ClientOf;
using win::controls::ListWindows;
using win::controls::WindowMenu;

LRESULT DefFrameProcA(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE && client != nullptr && IsWindow(client)) {
    RECT r;
    GetClientRect(frame, &r);
    MoveWindow(client, 0, 0, r.right, r.bottom, TRUE);
  }
  // The window menu's list is brought up to date as it opens, and its items choose.
  if (message == WM_INITMENUPOPUP && client != nullptr && reinterpret_cast<HMENU>(wParam) == WindowMenu(client))
    ListWindows(client);
  // A zero lParam marks a menu or accelerator command. A control's notification carries its window
  // handle there, so it isn't taken for a list item.
  if (message == WM_COMMAND && client != nullptr && lParam == 0 && ChooseListed(client, LOWORD(wParam))) return 0;
  // The focus goes on to the active document window, or to the client without one.
  if (message == WM_SETFOCUS && client != nullptr && IsWindow(client)) {
    HWND active = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
    SetFocus(active != nullptr && IsWindowVisible(active) ? active : client);
    return 0;
  }
  return DefWindowProcA(frame, message, wParam, lParam);
}

LRESULT DefMDIChildProcA(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND client = ClientOf(child);
  if (client != nullptr) {
    switch (message) {
      case WM_PARENTNOTIFY:
        // A press on a control inside the document goes to that control; the document learns of it
        // only through this notification.
        if (LOWORD(wParam) == WM_LBUTTONDOWN || LOWORD(wParam) == WM_RBUTTONDOWN || LOWORD(wParam) == WM_MBUTTONDOWN)
          SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        break;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_NCLBUTTONDOWN:
      case WM_CHILDACTIVATE:
        SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        break;
      case WM_CLOSE:
        SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
        // Destroy has already handled the window, so the default handling, which would call
        // DestroyWindow too, is left out.
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcA(child, message, wParam, lParam);
}
