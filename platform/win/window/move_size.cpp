// Moving and sizing a window with the mouse: the loop that WM_SYSCOMMAND runs for
// SC_MOVE or SC_SIZE when a press on the caption or the frame asked for it (the
// command's low bits name the part). The window follows the pointer until the
// button is released; Esc puts it back where it was. A caption button acts when
// the button is released over it.
#include <algorithm>

#include "wm.h"

namespace win::wm {

namespace {

// Which edges a size command's low bits move (the order of HTLEFT ... HTBOTTOMRIGHT).
struct Edges {
  bool left = false, top = false, right = false, bottom = false;
};

Edges EdgesOf(UINT part) {
  Edges e;
  switch (part) {
    case 1: e.left = true; break;
    case 2: e.right = true; break;
    case 3: e.top = true; break;
    case 4: e.top = e.left = true; break;
    case 5: e.top = e.right = true; break;
    case 6: e.bottom = true; break;
    case 7: e.bottom = e.left = true; break;
    case 8: e.bottom = e.right = true; break;
    default: break;
  }
  return e;
}

// A press message sent without the button held (no press of the user's) starts no loop.
bool LeftButtonDown() { return (GetKeyState(VK_LBUTTON) & 0x8000) != 0; }

RECT Follow(const RECT& start, POINT delta, bool move, Edges edges, POINT minimum) {
  RECT r = start;
  if (move) {
    OffsetRect(&r, delta.x, delta.y);
    return r;
  }
  if (edges.left) r.left = std::min(start.left + delta.x, start.right - minimum.x);
  if (edges.right) r.right = std::max(start.right + delta.x, start.left + minimum.x);
  if (edges.top) r.top = std::min(start.top + delta.y, start.bottom - minimum.y);
  if (edges.bottom) r.bottom = std::max(start.bottom + delta.y, start.top + minimum.y);
  return r;
}

}  // namespace

void TrackMoveSize(HWND hwnd, UINT command, POINT pointer) {
  const bool move = (command & 0xFFF0) == SC_MOVE;
  const Edges edges = EdgesOf(command & 0x000F);
  RECT start{};
  if (!LeftButtonDown() || !GetWindowRect(hwnd, &start) || IsZoomed(hwnd) || IsIconic(hwnd)) return;
  if (!move && !(GetWindowLongA(hwnd, GWL_STYLE) & WS_THICKFRAME)) return;
  // A child window moves in its parent's client coordinates.
  POINT parentOrigin{0, 0};
  if (HWND parent = GetParent(hwnd); parent && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD))
    ClientToScreen(parent, &parentOrigin);
  POINT minimum{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  SendMessageA(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(hwnd);
  RECT last = start;
  auto place = [&](const RECT& r) {
    if (EqualRect(&r, &last)) return;
    const bool sized = r.right - r.left != last.right - last.left || r.bottom - r.top != last.bottom - last.top;
    last = r;
    SetWindowPos(hwnd, nullptr, r.left - parentOrigin.x, r.top - parentOrigin.y, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (sized ? 0 : SWP_NOSIZE));
    if (sized) UpdateWindow(hwnd);
  };
  while (IsWindow(hwnd) && GetCapture() == hwnd) {
    MSG msg;
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_MOUSEMOVE) {
      place(Follow(start, POINT{msg.pt.x - pointer.x, msg.pt.y - pointer.y}, move, edges, minimum));
    } else if (msg.message == WM_LBUTTONUP) {
      break;
    } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      place(start);
      break;
    } else if (!MsgMatches(msg.message, WM_KEYFIRST, WM_KEYLAST) &&
               !MsgMatches(msg.message, WM_MOUSEFIRST, WM_MOUSELAST)) {
      DispatchMessageA(&msg);  // the loop owns the keys and the mouse while it runs
    }
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  if (IsWindow(hwnd)) SendMessageA(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

bool TrackCaptionButton(HWND hwnd, LRESULT hit) {
  if (!LeftButtonDown()) return false;
  SetCapture(hwnd);
  bool released = false;
  POINT at{};
  while (IsWindow(hwnd) && GetCapture() == hwnd) {
    MSG msg;
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_LBUTTONUP) {
      released = true;
      at = msg.pt;
      break;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
    if (!MsgMatches(msg.message, WM_KEYFIRST, WM_KEYLAST) && !MsgMatches(msg.message, WM_MOUSEFIRST, WM_MOUSELAST))
      DispatchMessageA(&msg);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  return released && IsWindow(hwnd) && SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) == hit;
}

}  // namespace win::wm
