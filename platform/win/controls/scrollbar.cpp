// The "ScrollBar" class (SBS_HORZ / SBS_VERT). A scroll bar reports to its parent
// with WM_HSCROLL / WM_VSCROLL and the SB_ codes; it never moves its own thumb, as
// the parent decides with SetScrollPos / SBM_SETPOS.
#include <algorithm>

#include "scroll_internal.h"

namespace win::controls {

namespace {

// Runs the scroll bar control from its window procedure. State is attached at WM_NCCREATE and
// detached at WM_NCDESTROY. A press is either a thumb drag (tracking) or a held arrow or page area
// (pressedCode); both take the mouse capture and end at WM_LBUTTONUP. Mouse and keys only send
// codes to the parent, while nPos changes through the SBM_ messages, which go through SetInfo and
// its clamping.
constexpr UINT kRepeatTimer = 1;

bool Vertical(HWND hwnd) { return (StyleOf(hwnd) & SBS_VERT) != 0; }

// The client rectangle starts at 0, 0, so right and bottom are sizes; they swap roles to keep the
// length along the bar.
ScrollGeometry Measure(HWND hwnd, const ScrollState* s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return Vertical(hwnd) ? MeasureScroll(s->info, rc.bottom, rc.right) : MeasureScroll(s->info, rc.right, rc.bottom);
}

// MAKEWPARAM keeps only the low 16 bits of the position: 70000 arrives as 4464. The full value of
// a drag is in nTrackPos, which SBM_GETSCROLLINFO returns for SIF_TRACKPOS.
void Report(HWND hwnd, int code, int pos = 0) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessageA(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(hwnd));
}

void Paint(HWND hwnd, ScrollState* s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) {
    EndPaint(hwnd, &ps);
    return;
  }
  RECT rc;
  GetClientRect(hwnd, &rc);
  HBRUSH track = ControlColorBrush(hwnd, dc, WM_CTLCOLORSCROLLBAR);
  DrawScrollBar(dc, rc, Vertical(hwnd), *s, IsWindowEnabled(hwnd), track);
  EndPaint(hwnd, &ps);
}

// Returns the position after clamping, which can differ from the one asked for. A null info
// changes nothing.
int SetInfo(HWND hwnd, ScrollState* s, const SCROLLINFO* info, BOOL redraw) {
  if (!info) return s->info.nPos;
  ApplyScrollInfo(s->info, *info);
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
  return s->info.nPos;
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) AttachState<ScrollState>(hwnd);
  ScrollState* s = StateOf<ScrollState>(hwnd);
  // There is no state before WM_NCCREATE, so earlier messages get the default handling.
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      DetachState<ScrollState>(hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    // Paint fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: Paint(hwnd, s); return 0;
    // Without this a dialog would use the arrow keys to move the focus, and they would not reach
    // WM_KEYDOWN.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN: {
      if (StyleOf(hwnd) & WS_TABSTOP) SetFocus(hwnd);
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScrollGeometry g = Measure(hwnd, s);
      int at = Vertical(hwnd) ? p.y : p.x;
      int code = ScrollPartAt(g, at);
      SetCapture(hwnd);
      if (code == SB_THUMBTRACK) {
        s->tracking = true;
        // Where the thumb was gripped, so it does not jump to the pointer: pressed at 105 with the
        // thumb at 99 gives 6, and a move to 115 asks for a start of 109.
        s->trackOffset = at - g.thumbStart;
        // A release without movement then reports the current position.
        s->info.nTrackPos = s->info.nPos;
        return 0;
      }
      s->pressedCode = code;
      InvalidateRect(hwnd, nullptr, TRUE);
      Report(hwnd, code);
      SetTimer(hwnd, kRepeatTimer, 100, nullptr);
      return 0;
    }
    case WM_TIMER:
      // SB_LINEUP is 0, so idle is -1 and the test has to be >= 0.
      if (wParam == kRepeatTimer && s->pressedCode >= 0) Report(hwnd, s->pressedCode);
      return 0;
    case WM_MOUSEMOVE:
      if (s->tracking) {
        int at = (Vertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam)) - s->trackOffset;
        int pos = ScrollPosFromThumb(s->info, Measure(hwnd, s), at);
        // Pointer moves that round to the same position send nothing.
        if (pos != s->info.nTrackPos) {
          s->info.nTrackPos = pos;
          Report(hwnd, SB_THUMBTRACK, pos);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd) ReleaseCapture();
      if (s->tracking) {
        s->tracking = false;
        Report(hwnd, SB_THUMBPOSITION, s->info.nTrackPos);
      }
      if (s->pressedCode >= 0) {
        KillTimer(hwnd, kRepeatTimer);
        s->pressedCode = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      Report(hwnd, SB_ENDSCROLL);
      return 0;
    case WM_KEYDOWN: {
      bool v = Vertical(hwnd);
      int code = -1;
      switch (wParam) {
        // Arrow keys across the bar's direction are ignored; the page, Home and End keys work for
        // both.
        case VK_UP: code = v ? SB_LINEUP : -1; break;
        case VK_LEFT: code = v ? -1 : SB_LINELEFT; break;
        case VK_DOWN: code = v ? SB_LINEDOWN : -1; break;
        case VK_RIGHT: code = v ? -1 : SB_LINERIGHT; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: break;
      }
      if (code >= 0) {
        Report(hwnd, code);
        Report(hwnd, SB_ENDSCROLL);
      }
      return 0;
    }
    case SBM_SETPOS: {
      // Read before SetInfo, as the message returns the previous position.
      int old = s->info.nPos;
      SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
      SetInfo(hwnd, s, &info, static_cast<BOOL>(lParam));
      return old;
    }
    case SBM_GETPOS: return s->info.nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = s->info.nPos;
      // A new range can move the position too: at 91 with a page of 10, a range of 0 to 50 clamps
      // it to 41.
      SCROLLINFO info{sizeof info, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
      SetInfo(hwnd, s, &info, msg == SBM_SETRANGEREDRAW);
      return old;
    }
    case SBM_GETRANGE:
      // Either pointer may be null when only one limit is wanted.
      if (wParam) *reinterpret_cast<int*>(wParam) = s->info.nMin;
      if (lParam) *reinterpret_cast<int*>(lParam) = s->info.nMax;
      return 0;
    case SBM_SETSCROLLINFO: return SetInfo(hwnd, s, reinterpret_cast<const SCROLLINFO*>(lParam), static_cast<BOOL>(wParam));
    case SBM_GETSCROLLINFO:
      if (!lParam) return FALSE;
      ReadScrollInfo(s->info, *reinterpret_cast<SCROLLINFO*>(lParam));
      return TRUE;
    case SBM_ENABLE_ARROWS:
      s->disabledArrows = static_cast<UINT>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// CS_GLOBALCLASS makes the class available to all modules of the process, not just the one that
// registers it.
void RegisterScrollBarClass() {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
  wc.lpfnWndProc = ScrollBarProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "ScrollBar";
  RegisterClassA(&wc);
}

}  // namespace win::controls
