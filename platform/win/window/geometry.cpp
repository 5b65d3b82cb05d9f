// Window and client rectangles, moving and sizing, z-order, coordinate mapping,
// hit testing, system metrics and colours, and the rectangle helpers.
#include <algorithm>
#include <cstring>

#include "win/detail/caption_layout.h"
#include "wm.h"

namespace win::detail {

// Rectangles are relative to the window's top left corner; parts the styles rule out keep their
// defaults. For a 200 wide WS_CAPTION window with system menu and minimize box the border is 3 and
// the top inset 22. That gives the bar 3,3,197,21, close 180,5,195,19, maximize 163,5,178,19,
// minimize 148,5,163,19 and the system menu 4,4,20,20.
CaptionLayout LayoutCaption(DWORD style, DWORD exStyle, int windowWidth) {
  CaptionLayout layout;
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be present.
  if ((style & WS_CAPTION) != WS_CAPTION) return layout;
  // Client and static edges lie inside the caption area. Left in, they would widen the left inset
  // and push the bar inward.
  const RECT in = win::wm::FrameInsets(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), false);
  const int border = in.left;
  // The bar leaves one row of the caption's height below it.
  layout.bar = RECT{border, border, std::max(border, windowWidth - border), in.top - 1};
  if (!(style & WS_SYSMENU)) return layout;
  const RECT& bar = layout.bar;
  const int height = bar.bottom - bar.top;
  const int buttonWidth = height - 3;
  layout.close = RECT{bar.right - 2 - buttonWidth, bar.top + 2, bar.right - 2, bar.bottom - 2};
  // Either box style lays out both buttons, so the minimize button keeps its place whichever of
  // the two is set.
  if ((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) && !(exStyle & WS_EX_TOOLWINDOW)) {
    layout.maximize = RECT{layout.close.left - 2 - buttonWidth, bar.top + 2, layout.close.left - 2, bar.bottom - 2};
    layout.minimize = RECT{layout.maximize.left - buttonWidth, bar.top + 2, layout.maximize.left, bar.bottom - 2};
  }
  // Dialog frames and tool windows show no system menu button.
  if (!(exStyle & (WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW)))
    layout.systemMenu = RECT{bar.left + 1, bar.top + 1, bar.left + height - 1, bar.bottom - 1};
  return layout;
}

}  // namespace win::detail

namespace win::wm {

// Returns the thickness of each side, not a rectangle. An overlapped window with a thick frame,
// caption and menu gets left 4, top 4 + 19 + 19 = 42, right 4 and bottom 4.
RECT FrameInsets(DWORD style, DWORD exStyle, bool menu) {
  int border = 0;
  // The frame kinds exclude each other and the thickest wins, while the edges below add to it: a
  // thick frame with a client edge is 6.
  if (style & WS_THICKFRAME)
    border = 4;
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    border = 3;
  else if (style & WS_BORDER)
    border = 1;
  if (exStyle & WS_EX_CLIENTEDGE) border += 2;
  if (exStyle & WS_EX_STATICEDGE) border += 1;
  int caption = (style & WS_CAPTION) == WS_CAPTION ? ((exStyle & WS_EX_TOOLWINDOW) ? 15 : 19) : 0;
  RECT r{border, border + caption + (menu ? 19 : 0), border + ((style & WS_VSCROLL) ? 16 : 0),
         border + ((style & WS_HSCROLL) ? 16 : 0)};
  return r;
}

// Only the screen-based values depend on the back end; the others are fixed. Caption, menu, scroll
// bar and frame sizes repeat the numbers in FrameInsets and have to change together with them. An
// index not listed gives 0.
int MetricLocked(int index) {
  SIZE screen = Backend().ScreenSize();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return screen.cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return screen.cy;
    // The screen less one caption: a height of 600 gives 581.
    case SM_CYFULLSCREEN: return screen.cy - 19;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYCAPTION:
    case SM_CYMENU: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_MOUSEPRESENT:
    case SM_CMONITORS:
    case SM_SAMEDISPLAYFORMAT:
    case SM_NETWORK:
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDRAG:
    case SM_CYDRAG:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 18;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_CXMINSPACING:
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINSPACING:
    case SM_CYMINIMIZED: return 24;
    case SM_CYSMCAPTION: return 15;
    case SM_CXSMSIZE: return 12;
    case SM_CYSMSIZE: return 14;
    case SM_CXMAXTRACK: return screen.cx + 12;
    case SM_CYMAXTRACK: return screen.cy + 12;
    // The screen plus a 4 pixel frame on both sides, which agrees with the size MinMaxInfoLocked
    // works out for a plain thick frame.
    case SM_CXMAXIMIZED: return screen.cx + 8;
    case SM_CYMAXIMIZED: return screen.cy + 8;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    default: return 0;
  }
}

// Fills in the defaults and lets the window change them. The send may destroy the window, so
// callers must look it up again; if it is already gone, `info` is left as passed.
void MinMaxInfoLocked(Guard& g, HWND hwnd, MINMAXINFO& info) {
  Window* w = Find(hwnd);
  if (!w) return;
  SIZE screen = Backend().ScreenSize();
  RECT in = FrameInsets(w->style, w->exStyle, false);
  // The height uses the side insets as well, because the top one includes the caption. With a
  // border of 4, no scroll bars and an 800 by 600 screen this is 808 by 608 at -4, -4, which puts
  // the frame just outside the screen.
  info.ptMaxSize = POINT{screen.cx + in.left + in.right, screen.cy + in.left + in.right};
  info.ptMaxPosition = POINT{-in.left, -in.left};
  info.ptMinTrackSize = POINT{MetricLocked(SM_CXMINTRACK), MetricLocked(SM_CYMINTRACK)};
  info.ptMaxTrackSize = POINT{MetricLocked(SM_CXMAXTRACK), MetricLocked(SM_CYMAXTRACK)};
  SendUnlocked(g, hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
}

namespace {

// The child list runs from front to back, and the window is put directly behind `after`. A window
// missing from its parent's list is left as it is.
void ReorderLocked(Window* w, HWND after) {
  Window* p = FindAny(w->parent);
  auto& list = p->children;
  auto pos = std::find(list.begin(), list.end(), w->handle);
  if (pos == list.end()) return;
  // The topmost bit is settled before the insertion, because it decides where the window may go.
  if (after == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
  if (after == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
  // Must come before the erase: once removed, the window would not be found as its own predecessor
  // and would jump to the front.
  if (after == w->handle) return;
  list.erase(pos);
  auto it = list.begin();
  if (after == HWND_BOTTOM) {
    it = list.end();
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    // An ordinary top-level window stops below the topmost ones: raising C over a topmost A and a
    // plain B gives A, C, B. Child and topmost windows go right to the front.
    if (IsTopLevel(w) && !(w->exStyle & WS_EX_TOPMOST))
      while (it != list.end()) {
        Window* o = Find(*it);
        if (!o || !(o->exStyle & WS_EX_TOPMOST)) break;
        ++it;
      }
  } else {
    // An `after` that is not a sibling puts the window at the front.
    it = std::find(list.begin(), list.end(), after);
    if (it != list.end()) ++it;
    else it = list.begin();
  }
  list.insert(it, w->handle);
  CheckChildrenLocked(p);
}

// Overlapped windows, neither popup nor child, count even without a thick frame.
bool IsResizable(const Window* w) {
  return IsTopLevel(w) && ((w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD)));
}

}  // namespace

namespace {

using Siblings = std::vector<HWND>::const_iterator;

// The first visible child of `w` in [from, to) under the point, descended into;
// `w` itself when none.
HWND ChildAmongLocked(Window* w, Siblings from, Siblings to, POINT screen, bool skipDisabled) {
  POINT o = ClientOriginScreen(w);
  // A child's window rectangle is in its parent's client coordinates, so the point is converted
  // for the tests here, while the descent passes on the screen point.
  POINT local{screen.x - o.x, screen.y - o.y};
  RECT client = ClientRectLocal(w);
  if (!PtInRect(&client, local)) return w->handle;
  for (; from != to; ++from) {
    Window* c = Find(*from);
    if (!c || !(c->style & WS_VISIBLE) || !PtInRect(&c->window, local)) continue;
    // A disabled child hands the hit to its parent; siblings underneath it are not tried.
    if (skipDisabled && (c->style & WS_DISABLED)) return w->handle;
    return ChildFromPointLocked(c, screen, skipDisabled);
  }
  return w->handle;
}

// The first visible top-level window in [from, to) under the point, descended into.
HWND TopLevelAmongLocked(Siblings from, Siblings to, POINT screen, bool skipDisabled) {
  for (; from != to; ++from) {
    Window* w = Find(*from);
    if (!w || !(w->style & WS_VISIBLE) || !PtInRect(&w->window, screen)) continue;
    // A disabled top-level window takes the hit itself whatever skipDisabled says, and its
    // children are not searched.
    if (w->style & WS_DISABLED) return *from;
    return ChildFromPointLocked(w, screen, skipDisabled);
  }
  return nullptr;
}

}  // namespace

HWND ChildFromPointLocked(Window* w, POINT screen, bool skipDisabled) {
  return ChildAmongLocked(w, w->children.begin(), w->children.end(), screen, skipDisabled);
}

HWND WindowFromPointLocked(POINT screen, bool skipDisabled) {
  const std::vector<HWND>& tops = FindAny(S().desktop)->children;
  return TopLevelAmongLocked(tops.begin(), tops.end(), screen, skipDisabled);
}

// Carries on the hit test behind `w`. Among top-level windows the answer may be null; among
// children the parent is the fallback.
HWND WindowBelowLocked(Window* w, POINT screen, bool skipDisabled) {
  Window* p = FindAny(w->parent);
  if (!p) return nullptr;
  const std::vector<HWND>& siblings = p->children;
  auto after = std::find(siblings.begin(), siblings.end(), w->handle);
  if (after == siblings.end()) return nullptr;
  ++after;
  if (p->isRoot) return TopLevelAmongLocked(after, siblings.end(), screen, skipDisabled);
  return ChildAmongLocked(p, after, siblings.end(), screen, skipDisabled);
}

// Works in a fixed order: the window may change the proposal, the old area is invalidated, then
// rectangle, stacking and visibility are updated, and last come repainting, WM_WINDOWPOSCHANGED
// and activation. The window is looked up again after each send, since a handler may destroy it.
BOOL SetWindowPosLocked(Guard& g, HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  WINDOWPOS wp{hwnd, after, x, y, cx, cy, flags};
  // The current values stand in for the ignored arguments, so the handler sees real numbers and
  // the comparison below finds no move.
  if (flags & SWP_NOMOVE) {
    wp.x = w->window.left;
    wp.y = w->window.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->window.right - w->window.left;
    wp.cy = w->window.bottom - w->window.top;
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendUnlocked(g, hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = Find(hwnd))) return FALSE;
  }
  // A negative size, from the caller or the handler, becomes 0.
  wp.cx = std::max(wp.cx, 0);
  wp.cy = std::max(wp.cy, 0);
  bool top = IsTopLevel(w) && !w->messageOnly;
  bool wasVisible = VisibleChain(w);
  bool redraw = !(flags & SWP_NOREDRAW);
  RECT old = w->window;
  bool moved = wp.x != old.left || wp.y != old.top;
  bool sized = wp.cx != old.right - old.left || wp.cy != old.bottom - old.top;
  bool showing = (flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE);
  bool hiding = (flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE);
  bool restack = !(flags & SWP_NOZORDER);

  // Has to run before the rectangle, stacking or style changes, while the area the window leaves
  // can still be worked out.
  if (wasVisible && redraw && (moved || sized || hiding || restack)) InvalidateParentAreaLocked(w);
  // SWP_FRAMECHANGED recomputes the client area without a move or resize, which ShowWindow needs
  // after it has changed the style bits.
  if (moved || sized || (flags & SWP_FRAMECHANGED)) {
    w->window = RECT{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    NCCALCSIZE_PARAMS params{};
    // Going in, the first rectangle is the new window, the second the old window and the third the
    // old client area. Coming back, the first one is the new client area.
    params.rgrc[0] = w->window;
    params.rgrc[1] = old;
    params.rgrc[2] = w->client;
    params.lppos = &wp;
    SendUnlocked(g, hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if (!(w = Find(hwnd))) return FALSE;
    w->client = params.rgrc[0];
    if (top && sized) Backend().WindowResized(hwnd, SIZE{wp.cx, wp.cy});
    if (top && moved) Backend().WindowMoved(hwnd, POINT{wp.x, wp.y});
  }
  if (restack) ReorderLocked(w, wp.hwndInsertAfter);
  if (showing) {
    w->style |= WS_VISIBLE;
    if (top) Backend().WindowShown(hwnd, true);
  }
  if (hiding) {
    w->style &= ~WS_VISIBLE;
    if (top) Backend().WindowShown(hwnd, false);
  }
  // Moving or restacking alone repaints only windows that are not top-level; for top-level ones
  // the back end is told of the move instead.
  if (VisibleChain(w) && redraw &&
      (showing || sized || (flags & SWP_FRAMECHANGED) || (!top && (moved || restack))))
    InvalidateWholeLocked(w, true);

  // Reports what really happened: a call that asked for a move to the present position is
  // announced with SWP_NOMOVE.
  wp.flags = flags | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE);
  SendUnlocked(g, hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  // The change has been made by now, so a window destroyed by its handler still counts as success.
  if (!(w = Find(hwnd))) return TRUE;
  // Activation comes last, once the window is in place and visible, and only for an enabled
  // top-level window of the calling thread.
  if (!(flags & SWP_NOACTIVATE) && top && !(w->style & WS_CHILD) && (w->style & WS_VISIBLE) &&
      !(w->style & WS_DISABLED) && !(w->exStyle & WS_EX_NOACTIVATE) && w->threadId == ThreadId())
    ActivateLocked(g, hwnd, WA_ACTIVE);
  return TRUE;
}

// The default handling of WM_WINDOWPOSCHANGING keeps a resizable window within
// the track sizes that WM_GETMINMAXINFO gives.
LRESULT DefWindowPosChanging(HWND hwnd, WINDOWPOS* wp) {
  if (!wp || (wp->flags & SWP_NOSIZE)) return 0;
  Guard g(Mutex());
  Window* w = Find(hwnd);
  // Minimized and maximized windows are exempt. The minimized height of 24, for one, lies below
  // the minimum track height of 27 and would be forced up.
  if (!w || !IsResizable(w) || (w->style & (WS_MAXIMIZE | WS_MINIMIZE))) return 0;
  MINMAXINFO info{};
  MinMaxInfoLocked(g, hwnd, info);
  // std::clamp needs its bounds in order, and a handler can set a maximum below the minimum. The
  // minimum then wins: 112 and 50 clamp to 112.
  wp->cx = std::clamp<int>(wp->cx, info.ptMinTrackSize.x, std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
  wp->cy = std::clamp<int>(wp->cy, info.ptMinTrackSize.y, std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
  return 0;
}

}  // namespace win::wm

using namespace win::wm;

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Guard g(Mutex());
  return SetWindowPosLocked(g, hwnd, insertAfter, x, y, cx, cy, flags);
}

// SWP_NOZORDER makes the null insertAfter meaningless; without it null would be HWND_TOP and raise
// the window.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Leaves out SWP_NOACTIVATE, so a window that qualifies is activated as well as raised.
BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Guard g(Mutex());
  Window* w = FindAny(hwnd);
  if (!w || !rect) {
    SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The desktop root takes its size from the back end's current screen, not from a stored
  // rectangle.
  if (w->isRoot) {
    SIZE s = Backend().ScreenSize();
    *rect = RECT{0, 0, s.cx, s.cy};
    return TRUE;
  }
  // The stored rectangle of a child is relative to its parent, so only its width and height are
  // used, added to the screen origin.
  POINT o = WindowOriginScreen(w);
  *rect = RECT{o.x, o.y, o.x + w->window.right - w->window.left, o.y + w->window.bottom - w->window.top};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Guard g(Mutex());
  Window* w = FindAny(hwnd);
  if (!w || !rect) {
    SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (w->isRoot) {
    SIZE s = Backend().ScreenSize();
    *rect = RECT{0, 0, s.cx, s.cy};
    return TRUE;
  }
  *rect = ClientRectLocal(w);
  return TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w || !placement) {
    SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = 0;
  // Visibility is tested first, so a hidden window reports SW_HIDE even when it is minimized or
  // maximized.
  placement->showCmd = !(w->style & WS_VISIBLE) ? SW_HIDE
                       : (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                       : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                  : SW_SHOWNORMAL;
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  // While minimized or maximized, the rectangle that ShowWindow saved is the normal one.
  placement->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normalRect : w->window;
  return TRUE;
}

namespace {

// Sets the last error itself, so callers only have to return their failure value.
bool OriginOf(HWND hwnd, POINT& origin) {
  Window* w = FindAny(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  origin = w->isRoot ? POINT{0, 0} : ClientOriginScreen(w);
  return true;
}

}  // namespace

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  Guard g(Mutex());
  POINT o;
  if (!point || !OriginOf(hwnd, o)) return FALSE;
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  Guard g(Mutex());
  POINT o;
  if (!point || !OriginOf(hwnd, o)) return FALSE;
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

// A null window stands for screen coordinates. From a client origin of 100, 50 to one of 30, 20
// the shift is 70, 30, so the point 5, 5 becomes 75, 35. The result packs the horizontal shift in
// the low word and the vertical one in the high word.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  Guard g(Mutex());
  POINT a{0, 0}, b{0, 0};
  if ((from && !OriginOf(from, a)) || (to && !OriginOf(to, b))) return 0;
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // Two windows with the same origin also give 0, so the cleared error is what tells that from a
  // failure.
  SetLastError(ERROR_SUCCESS);
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND WindowFromPoint(POINT point) {
  Guard g(Mutex());
  return WindowFromPointLocked(point, true);
}

// Tests direct children only, front to back, with the point in the parent's client coordinates.
// Outside the client area the result is null; inside it, with no child hit, it is the parent.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  Guard g(Mutex());
  Window* p = FindAny(parent);
  if (!p) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  RECT client = p->isRoot ? RECT{0, 0, Backend().ScreenSize().cx, Backend().ScreenSize().cy} : ClientRectLocal(p);
  if (!PtInRect(&client, point)) return nullptr;
  for (HWND h : p->children) {
    Window* c = Find(h);
    if (!c) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    if (PtInRect(&c->window, point)) return h;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) { return ChildWindowFromPointEx(parent, point, CWP_ALL); }

// Grows a client rectangle to the window around it: 0,0,200,100 with WS_CAPTION and no menu
// becomes -3,-22,203,103.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  RECT in = FrameInsets(style, exStyle, menu != FALSE);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

int GetSystemMetrics(int index) {
  Guard g(Mutex());
  return MetricLocked(index);
}

// Answers a few queries with fixed values, and the two unnamed parameters are ignored. The type
// written through `value` depends on the action, so the caller's buffer has to match it.
BOOL SystemParametersInfoA(UINT action, UINT, PVOID value, UINT) {
  Guard g(Mutex());
  switch (action) {
    case SPI_GETWORKAREA: {
      if (!value) return FALSE;
      // The work area is the whole screen, with nothing set aside for a taskbar.
      SIZE s = Backend().ScreenSize();
      *static_cast<RECT*>(value) = RECT{0, 0, s.cx, s.cy};
      return TRUE;
    }
    case SPI_GETWHEELSCROLLLINES:
      if (!value) return FALSE;
      *static_cast<UINT*>(value) = 3;
      return TRUE;
    case SPI_GETBEEP:
    case SPI_GETDRAGFULLWINDOWS:
      if (!value) return FALSE;
      *static_cast<BOOL*>(value) = TRUE;
      return TRUE;
    case SPI_GETKEYBOARDDELAY:
      if (!value) return FALSE;
      *static_cast<int*>(value) = 1;
      return TRUE;
    case SPI_GETKEYBOARDSPEED:
      if (!value) return FALSE;
      *static_cast<DWORD*>(value) = 31;
      return TRUE;
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}

// The classic colour scheme.
DWORD GetSysColor(int index) {
  // Indexed directly by the COLOR_ constants, so the order matters. The unused slot at 25 keeps
  // the hot-tracked item at 26.
  static const COLORREF kColors[] = {
      RGB(192, 192, 192),  // scroll bar
      RGB(0, 128, 128),    // desktop
      RGB(0, 0, 128),      // active caption
      RGB(128, 128, 128),  // inactive caption
      RGB(192, 192, 192),  // menu
      RGB(255, 255, 255),  // window
      RGB(0, 0, 0),        // window frame
      RGB(0, 0, 0),        // menu text
      RGB(0, 0, 0),        // window text
      RGB(255, 255, 255),  // caption text
      RGB(192, 192, 192),  // active border
      RGB(192, 192, 192),  // inactive border
      RGB(128, 128, 128),  // application workspace
      RGB(0, 0, 128),      // highlight
      RGB(255, 255, 255),  // highlight text
      RGB(192, 192, 192),  // button face
      RGB(128, 128, 128),  // button shadow
      RGB(128, 128, 128),  // grey text
      RGB(0, 0, 0),        // button text
      RGB(192, 192, 192),  // inactive caption text
      RGB(255, 255, 255),  // button highlight
      RGB(0, 0, 0),        // 3-D dark shadow
      RGB(223, 223, 223),  // 3-D light
      RGB(0, 0, 0),        // tooltip text
      RGB(255, 255, 225),  // tooltip background
      RGB(180, 180, 180),  // unused slot
      RGB(0, 0, 255),      // hot-tracked item
      RGB(16, 132, 208),   // active caption gradient
      RGB(181, 181, 181),  // inactive caption gradient
  };
  // An index out of range gives 0, the same value as black.
  if (index < 0 || index >= static_cast<int>(sizeof kColors / sizeof kColors[0])) return 0;
  return kColors[index];
}

// Rectangle helpers -------------------------------------------------------------

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}

// A null pointer counts as empty.
BOOL IsRectEmpty(const RECT* rect) { return !rect || RectEmpty(*rect); }

// Compares coordinates only, so two empty rectangles at different places are not equal.
BOOL EqualRect(const RECT* a, const RECT* b) {
  if (!a || !b) return FALSE;
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// Right and bottom edges are outside: 0,0,10,10 contains 9,9 but not 10,10. Windows that touch
// therefore never both claim a point.
BOOL PtInRect(const RECT* rect, POINT p) {
  return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

// Negative amounts shrink the rectangle, and nothing stops the sides from crossing.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

// The destination is written even when the rectangles do not overlap and the result is FALSE.
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  *dst = RectIntersection(*a, *b);
  return !RectEmpty(*dst);
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Empty rectangles are left out of the union, so 0,0,0,0 joined with 5,5,9,9 gives 5,5,9,9 and
  // does not stretch to the origin.
  bool ea = RectEmpty(*a), eb = RectEmpty(*b);
  if (ea && eb) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  if (ea) *dst = *b;
  else if (eb) *dst = *a;
  else
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  return TRUE;
}

// Removes b from a only where one rectangle remains. Taking 6,-5,20,20 from 0,0,10,10 cuts the
// full height at the right and leaves 0,0,6,10; taking 6,6,20,20 cuts a corner and leaves a
// unchanged.
BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  *dst = *a;
  RECT cut = RectIntersection(*a, *b);
  if (!RectEmpty(cut)) {
    // Only a cut across a whole side leaves a rectangle.
    if (cut.top == a->top && cut.bottom == a->bottom) {
      // When b covers a completely, this moves the left side onto the right one, and the check at
      // the end turns the empty result into zeros and FALSE.
      if (cut.left == a->left) dst->left = cut.right;
      else if (cut.right == a->right) dst->right = cut.left;
    } else if (cut.left == a->left && cut.right == a->right) {
      if (cut.top == a->top) dst->top = cut.bottom;
      else if (cut.bottom == a->bottom) dst->bottom = cut.top;
    }
  }
  if (RectEmpty(*dst)) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  return TRUE;
}
