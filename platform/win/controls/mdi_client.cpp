// The MDI client. It keeps no list of its own: its document windows are its
// children with WS_EX_MDICHILD, in z-order, the active one on top. The active one
// is stored as a window property so that the state lives with the window.
#include "controls_internal.h"
#include "win/controls/mdi.h"

namespace win::controls {

namespace {

constexpr char kActiveProperty[] = "MdiActive";

HWND ActiveChild(HWND client) { return static_cast<HWND>(GetPropA(client, kActiveProperty)); }

bool IsDocumentWindow(HWND client, HWND child) {
  return child != nullptr && GetParent(child) == client &&
         (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
}

void Activate(HWND client, HWND child) {
  HWND previous = ActiveChild(client);
  if (previous == child) return;
  if (child != nullptr && !IsDocumentWindow(client, child)) return;
  SetPropA(client, kActiveProperty, child);
  if (previous != nullptr)
    SendMessageA(previous, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(child));
  if (child != nullptr) {
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(child));
    if (GetActiveWindow() == GetAncestor(client, GA_ROOT)) SetFocus(child);
  }
}

// The document window after `child` in z-order (wrapping), other than `child`.
HWND NextChild(HWND client, HWND child, bool previous) {
  HWND start = child != nullptr ? child : GetWindow(client, GW_CHILD);
  HWND h = start;
  for (;;) {
    if (h == nullptr) return nullptr;
    h = GetWindow(h, previous ? GW_HWNDPREV : GW_HWNDNEXT);
    if (h == nullptr) h = previous ? GetWindow(GetWindow(client, GW_CHILD), GW_HWNDLAST) : GetWindow(client, GW_CHILD);
    if (h == start) return IsDocumentWindow(client, h) && h != child ? h : nullptr;
    if (IsDocumentWindow(client, h) && IsWindowVisible(h)) return h;
  }
}

HWND Create(HWND client, const MDICREATESTRUCTA& cs) {
  int x = cs.x == CW_USEDEFAULT ? 0 : cs.x, y = cs.y == CW_USEDEFAULT ? 0 : cs.y;
  RECT area;
  GetClientRect(client, &area);
  int cx = cs.cx == CW_USEDEFAULT ? area.right * 3 / 4 : cs.cx;
  int cy = cs.cy == CW_USEDEFAULT ? area.bottom * 3 / 4 : cs.cy;
  DWORD style = (cs.style | WS_CHILD | WS_CLIPSIBLINGS) & ~WS_POPUP;
  HWND child = CreateWindowExA(WS_EX_MDICHILD, cs.szClass, cs.szTitle, style, x, y, cx, cy, client, nullptr,
                               static_cast<HINSTANCE>(cs.hOwner), reinterpret_cast<LPVOID>(cs.lParam));
  if (child == nullptr) return nullptr;
  if (cs.style & WS_MAXIMIZE) MoveWindow(child, 0, 0, area.right, area.bottom, TRUE);
  ShowWindow(child, SW_SHOW);
  Activate(client, child);
  return child;
}

void Destroy(HWND client, HWND child) {
  if (!IsDocumentWindow(client, child)) return;
  if (ActiveChild(client) == child) {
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
    case WM_NCDESTROY:
      RemovePropA(hwnd, kActiveProperty);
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

using win::controls::ClientOf;

LRESULT DefFrameProcA(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE && client != nullptr && IsWindow(client)) {
    RECT r;
    GetClientRect(frame, &r);
    MoveWindow(client, 0, 0, r.right, r.bottom, TRUE);
  }
  return DefWindowProcA(frame, message, wParam, lParam);
}

LRESULT DefMDIChildProcA(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND client = ClientOf(child);
  if (client != nullptr) {
    switch (message) {
      case WM_PARENTNOTIFY:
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
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcA(child, message, wParam, lParam);
}
