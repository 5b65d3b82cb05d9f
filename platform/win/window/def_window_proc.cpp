// The default window procedure.
#include <algorithm>
#include <atomic>
#include <cstring>

#include "gdi_bridge.h"
#include "win/detail/caption_layout.h"
#include "win/detail/default_extension.h"
#include "wm.h"

using namespace win::wm;

namespace {

std::atomic<win::detail::DefaultExtension> gExtension{nullptr};

// True means that the extension has dealt with the message and `result` is the answer. Without an
// extension this is false and the built-in handling goes on.
bool Extended(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  win::detail::DefaultExtension extension = gExtension.load();
  return extension && extension(hwnd, msg, wParam, lParam, result);
}

// Alt or F10 pressed and released with no other key between selects the menu bar.
thread_local UINT gMenuKeyDown = 0;

// Falls back to the window itself, so the system command still has a target when no root is found.
HWND RootOf(HWND hwnd) {
  HWND root = GetAncestor(hwnd, GA_ROOT);
  return root ? root : hwnd;
}

// Tracks a lone press of Alt or F10 through gMenuKeyDown. Pressing Alt stores VK_MENU, and its
// release opens the menu. Alt, then X, clears the value, so releasing Alt does nothing. System
// commands go to the root window because the focus may be in a child.
LRESULT MenuKeys(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_KEYDOWN: gMenuKeyDown = 0; return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (HIWORD(lParam) & KF_ALTDOWN)) {
        gMenuKeyDown = 0;
        SendMessageA(RootOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (wParam == VK_MENU || wParam == VK_F10) {
        // Auto-repeat must not arm the key again: after another key has cleared the value, an Alt
        // still held down would otherwise count as a fresh press.
        if (!(HIWORD(lParam) & KF_REPEAT)) gMenuKeyDown = static_cast<UINT>(wParam);
      } else {
        gMenuKeyDown = 0;
      }
      return 0;
    case WM_SYSKEYUP:
      if (wParam == gMenuKeyDown) {
        // Cleared before sending, since the command may run further message handling on this
        // thread before it returns.
        gMenuKeyDown = 0;
        SendMessageA(RootOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      // The typed character travels in lParam, and Alt+Enter is left out.
      if ((HIWORD(lParam) & KF_ALTDOWN) && wParam != '\r')
        SendMessageA(RootOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
      return 0;
    default: return 0;
  }
}

// The order of the tests settles overlaps: client area, sizing frame, scroll bars, caption, menu,
// and what is left is border. The lock is held throughout, and no message is sent from here.
LRESULT HitTest(HWND hwnd, POINT screen) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w) return HTNOWHERE;
  POINT wo = WindowOriginScreen(w);
  int width = w->window.right - w->window.left, height = w->window.bottom - w->window.top;
  // `p` is relative to the window's corner and `pc` below to the client area's; the frame tests
  // use the first, the client and scroll bar tests the second.
  POINT p{screen.x - wo.x, screen.y - wo.y};
  if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) return HTNOWHERE;
  POINT co = ClientOriginScreen(w);
  RECT client = ClientRectLocal(w);
  POINT pc{screen.x - co.x, screen.y - co.y};
  if (PtInRect(&client, pc)) return HTCLIENT;
  if (w->style & WS_THICKFRAME) {
    const int edge = MetricLocked(SM_CXFRAME);
    bool left = p.x < edge, right = p.x >= width - edge, top = p.y < edge, bottom = p.y >= height - edge;
    // Corners come before sides because a corner point satisfies both side tests. With an edge of
    // 4, the point (2, 3) is top left, while (2, 50) is just left.
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  // Scroll bars lie outside the client rectangle, so they are recognised by being past its right
  // or bottom edge but within its extent the other way.
  if ((w->style & WS_VSCROLL) && pc.x >= client.right && pc.y >= 0 && pc.y < client.bottom) return HTVSCROLL;
  if ((w->style & WS_HSCROLL) && pc.y >= client.bottom && pc.x >= 0 && pc.x < client.right) return HTHSCROLL;
  // The insets are taken without a menu so that in.top is where the caption ends; the menu row is
  // then tested from there down.
  RECT in = FrameInsets(w->style, w->exStyle, false);
  // On a window without WS_CHILD a nonzero id stands for a menu; on a child it does not.
  bool menu = !(w->style & WS_CHILD) && w->id != 0;
  // WS_CAPTION consists of two bits, so the whole mask is compared. The left inset serves as the
  // thickness of the border above the caption.
  if ((w->style & WS_CAPTION) == WS_CAPTION && p.y >= in.left && p.y < in.top) {
    const win::detail::CaptionLayout caption = win::detail::LayoutCaption(w->style, w->exStyle, width);
    if (PtInRect(&caption.systemMenu, p)) return HTSYSMENU;
    if (PtInRect(&caption.close, p)) return HTCLOSE;
    if (PtInRect(&caption.maximize, p)) return HTMAXBUTTON;
    if (PtInRect(&caption.minimize, p)) return HTMINBUTTON;
    return HTCAPTION;
  }
  if (menu && p.y >= in.top && p.y < in.top + MetricLocked(SM_CYMENU)) return HTMENU;
  return HTBORDER;
}

// Shrinks a window rectangle in place to its client rectangle, menu included. The rectangle is
// untouched if the window is gone.
void CalcClient(HWND hwnd, RECT& r) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w) return;
  bool menu = !(w->style & WS_CHILD) && w->id != 0;
  RECT in = FrameInsets(w->style, w->exStyle, menu);
  r.left += in.left;
  r.top += in.top;
  // Keeps a tiny window from getting an inverted rectangle: left 0, right 5 and insets of 4 give
  // left 4 and right 4, not 1.
  r.right = std::max(r.left, r.right - in.right);
  r.bottom = std::max(r.top, r.bottom - in.bottom);
}

// Looks up the parent under the lock and releases it on return, so callers can send the parent a
// message without holding it. `parent` is set only when the result is true.
bool IsChildWindow(HWND hwnd, HWND& parent) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w || !(w->style & WS_CHILD)) return false;
  parent = w->parent;
  return true;
}

// The parent is asked first, and a nonzero answer from it ends the matter before this window's
// cursor is set.
LRESULT SetCursorDefault(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  HWND parent;
  if (IsChildWindow(hwnd, parent) && SendMessageA(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  // The hit code is signed: HTERROR is -2 but arrives as 65534 in the low word, and would not
  // match without the cast.
  int hit = static_cast<SHORT>(LOWORD(lParam));
  if (hit == HTERROR) {
    UINT mouse = HIWORD(lParam);
    if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN) Alert(0);
    return FALSE;
  }
  if (hit == HTCLIENT) {
    HCURSOR c = reinterpret_cast<HCURSOR>(GetClassLongPtrA(hwnd, GCLP_HCURSOR));
    // A class without a cursor leaves the current one alone, so a window that sets its own keeps
    // it.
    if (!c) return FALSE;
    SetCursor(c);
    return TRUE;
  }
  LPCSTR id = IDC_ARROW;
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: id = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: id = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: id = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: id = IDC_SIZENESW; break;
    default: break;
  }
  SetCursor(LoadCursorA(nullptr, id));
  return TRUE;
}

// Turns the position change into WM_MOVE and WM_SIZE. The values are copied under the lock and
// sent after it is released, as handlers can call back into the window manager. Both messages
// describe the client area as it was at that copy, even if the WM_MOVE handler moves the window.
LRESULT WindowPosChanged(HWND hwnd, const WINDOWPOS* wp) {
  if (!wp) return 0;
  RECT client;
  DWORD style;
  {
    Guard g(Mutex());
    Window* w = Find(hwnd);
    if (!w) return 0;
    client = w->client;
    style = w->style;
  }
  if (!(wp->flags & SWP_NOMOVE)) SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
  // A changed frame can alter the client area while the window keeps its size, so it also leads to
  // WM_SIZE.
  if (!(wp->flags & SWP_NOSIZE) || (wp->flags & SWP_FRAMECHANGED)) {
    // Minimized is tested first, because a window can carry both style bits.
    WPARAM kind = (style & WS_MINIMIZE) ? SIZE_MINIMIZED : (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessageA(hwnd, WM_SIZE, kind, MAKELPARAM(client.right - client.left, client.bottom - client.top));
  }
  return 0;
}

// A press in the non-client area: the menu bar and the system menu open, the
// caption moves the window, the frame sizes it, a caption button acts when released.
LRESULT CaptionPress(HWND hwnd, WPARAM hit, LPARAM lParam) {
  switch (hit) {
    case HTMENU:
    // The hit code rides in the low four bits of the command, as in the move and size cases, and
    // DefWindowProcA masks it off again.
    case HTSYSMENU: SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + hit, lParam); break;
    case HTCAPTION: SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam); break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    // Hit codes 10 to 17 become sizing directions 1 to 8: HTLEFT gives SC_SIZE + 1 and
    // HTBOTTOMRIGHT gives SC_SIZE + 8.
    case HTBOTTOMRIGHT: SendMessageA(hwnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + 1), lParam); break;
    case HTCLOSE:
    case HTMINBUTTON:
    case HTMAXBUTTON:
      // The command is sent only if tracking returns true. Whether the window is maximized is
      // asked afterwards, so it reflects the state at that moment.
      if (TrackCaptionButton(hwnd, static_cast<LRESULT>(hit))) {
        const WPARAM command = hit == HTCLOSE      ? SC_CLOSE
                               : hit == HTMINBUTTON ? SC_MINIMIZE
                               : IsZoomed(hwnd)     ? SC_RESTORE
                                                    : SC_MAXIMIZE;
        SendMessageA(hwnd, WM_SYSCOMMAND, command, lParam);
      }
      break;
    default: break;
  }
  return 0;
}

// The system menu closes the window. The caption switches between maximized and restored, but only
// with WS_MAXIMIZEBOX.
LRESULT CaptionDoubleClick(HWND hwnd, WPARAM hit) {
  const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  if (hit == HTSYSMENU) SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  else if (hit == HTCAPTION && (style & WS_MAXIMIZEBOX))
    SendMessageA(hwnd, WM_SYSCOMMAND, (style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, 0);
  return 0;
}

}  // namespace

void win::detail::SetDefaultExtension(DefaultExtension extension) { gExtension.store(extension); }

// For the messages listed first, the extension may answer instead of the switch; if it declines,
// the built-in case still runs. Cases that send messages do so without holding the lock.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT extended = 0;
  if ((msg == WM_NCPAINT || msg == WM_NCACTIVATE || msg == WM_NCLBUTTONDOWN || msg == WM_NCLBUTTONDBLCLK || msg == WM_SYSCOMMAND ||
       msg == WM_NCDESTROY) &&
      Extended(hwnd, msg, wParam, lParam, extended))
    return extended;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      // lpszName may be a numeric resource id instead of a pointer, which must not be read as a
      // string.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
        Guard g(Mutex());
        if (Window* w = Find(hwnd)) w->text = cs->lpszName;
      }
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      // A nonzero wParam means lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the
      // one to adjust; otherwise it points to a plain RECT.
      RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      if (r) CalcClient(hwnd, *r);
      return 0;
    }
    case WM_NCHITTEST: return HitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_SETREDRAW: {
      Guard g(Mutex());
      if (Window* w = Find(hwnd)) w->redrawOff = wParam == FALSE;
      return 0;
    }
    case WM_SETTEXT: {
      // Noted under the lock and used after it, so that WM_NCPAINT is sent with the lock released.
      bool caption;
      {
        Guard g(Mutex());
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        auto* text = reinterpret_cast<const char*>(lParam);
        w->text = text ? text : "";
        caption = (w->style & WS_CAPTION) == WS_CAPTION;
      }
      if (caption) SendMessageA(hwnd, WM_NCPAINT, 1, 0);  // the title shows at once
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* out = reinterpret_cast<char*>(lParam);
      if (!out || wParam == 0) return 0;
      Guard g(Mutex());
      Window* w = Find(hwnd);
      if (!w) {
        out[0] = 0;
        return 0;
      }
      // wParam counts the terminator too: with 4 and the text "hello", "hel" and a zero are
      // written and 3 is returned.
      size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
      memcpy(out, w->text.data(), n);
      out[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      Guard g(Mutex());
      Window* w = Find(hwnd);
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Nothing is drawn, but the pair validates the update region; without it WM_PAINT would keep
      // coming.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND));
      RECT rc;
      // Zero reports that the background was not erased, which is also the answer for a class
      // without a brush.
      if (!brush || !wParam || !GetClientRect(hwnd, &rc)) return 0;
      return win::gdi_bridge::FillBackground(reinterpret_cast<HDC>(wParam), rc, brush) ? 1 : 0;
    }
    case WM_WINDOWPOSCHANGING: return DefWindowPosChanging(hwnd, reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_WINDOWPOSCHANGED: return WindowPosChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_ACTIVATE:
      // The high word is nonzero for a minimized window, which does not get the focus.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(hwnd);
      return 0;
    case WM_NCACTIVATE: return TRUE;
    case WM_MOUSEACTIVATE: {
      HWND parent;
      // The parent's nonzero answer wins; zero falls back to activating.
      if (IsChildWindow(hwnd, parent))
        if (LRESULT r = SendMessageA(parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
      return MA_ACTIVATE;
    }
    case WM_SETCURSOR: return SetCursorDefault(hwnd, wParam, lParam);
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU: {
      HWND parent;
      // Goes up one level per call and continues as long as each parent hands the message to this
      // procedure.
      if (IsChildWindow(hwnd, parent)) return SendMessageA(parent, msg, wParam, lParam);
      return 0;
    }
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // WM_CONTEXTMENU takes screen coordinates, whereas the button message carries client ones.
      ClientToScreen(hwnd, &p);
      SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_SYSCOMMAND:
      // Drops the low four bits, which carry a hit code or direction: 0xF012 is SC_MOVE with
      // HTCAPTION.
      switch (wParam & 0xFFF0) {
        // Sent as WM_CLOSE rather than destroying at once, so the window can refuse or ask first.
        case SC_CLOSE: SendMessageA(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        case SC_MOVE:
        case SC_SIZE:
          // Only from the mouse: the keyboard's move and size from the system menu do nothing.
          if (wParam & 0x000F) TrackMoveSize(hwnd, static_cast<UINT>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
          break;
        default: break;
      }
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR: return MenuKeys(hwnd, msg, wParam, lParam);
    case WM_NCLBUTTONDOWN: return CaptionPress(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return CaptionDoubleClick(hwnd, wParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      // Edit and list box controls get the window colour, the others the dialog face. The same
      // index supplies the text background and the returned brush, so the two match.
      int back = (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) ? COLOR_WINDOW : COLOR_3DFACE;
      win::gdi_bridge::SetControlColors(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT),
                                        GetSysColor(back));
      return reinterpret_cast<LRESULT>(win::gdi_bridge::SysColorBrush(back));
    }
    case WM_CANCELMODE:
      // Capture held by another window is left alone.
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
    case WM_DEVICECHANGE: return TRUE;
    case WM_NOTIFYFORMAT: return 1;  // NFR_ANSI
    default: return 0;
  }
}
