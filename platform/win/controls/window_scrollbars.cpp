// The scroll bars of windows with WS_HSCROLL / WS_VSCROLL: their state, drawn in
// the non-client strips the window manager reserves, and their tracking. A press
// on a bar runs a loop of its own, as the default window procedure does: arrows
// and track repeat by a timer while held, the thumb reports SB_THUMBTRACK as it
// moves and SB_THUMBPOSITION where it is let go, and SB_ENDSCROLL ends each press.
// The scroll calls for SB_CTL forward to the control's SBM_ messages.
#include <algorithm>
#include <map>
#include <mutex>

#include "scroll_internal.h"

namespace win::controls {

namespace {

// The timer runs on the scrolled window itself, so the loop in Track checks both window and id and
// dispatches other timers as usual.
constexpr UINT_PTR kRepeatTimer = 0x5C01;
constexpr UINT kFirstRepeatMs = 250;
constexpr UINT kRepeatMs = 60;

std::mutex& TableMutex() {
  static std::mutex mutex;
  return mutex;
}

// Bar states by window and bar; entries of destroyed windows go as new ones come.
std::map<std::pair<HWND, int>, ScrollState>& Table() {
  static std::map<std::pair<HWND, int>, ScrollState> table;
  return table;
}

bool ValidBar(HWND hwnd, int bar) { return (bar == SB_HORZ || bar == SB_VERT) && IsWindow(hwnd); }

// Returns a copy, or a default state for a bar not stored yet. The mutex is not recursive and is
// free again on return, so callers can send messages while they hold the copy; after a message
// they load again, since its handler may have stored a newer state.
ScrollState Load(HWND hwnd, int bar) {
  std::lock_guard lock(TableMutex());
  auto it = Table().find({hwnd, bar});
  return it != Table().end() ? it->second : ScrollState{};
}

void Store(HWND hwnd, int bar, const ScrollState& s) {
  std::lock_guard lock(TableMutex());
  auto& table = Table();
  // Dead windows are swept out when a new key arrives, so updating a known bar costs no walk over
  // the table.
  if (!table.contains({hwnd, bar})) std::erase_if(table, [](const auto& entry) { return !IsWindow(entry.first.first); });
  table[{hwnd, bar}] = s;
}

DWORD BarStyle(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// The bar's strip in window coordinates; empty when the window has no such bar.
RECT BarRect(HWND hwnd, int bar) {
  if (!(StyleOf(hwnd) & BarStyle(bar))) return RECT{};
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // The strip begins where the client area ends. With the client at (4, 23) in the window and 200
  // by 100 in size, the vertical bar starts at x 204 and runs from y 23 to 123.
  int left = origin.x - window.left, top = origin.y - window.top;
  int right = left + client.right, bottom = top + client.bottom;
  if (bar == SB_VERT) return RECT{right, top, right + GetSystemMetrics(SM_CXVSCROLL), bottom};
  return RECT{left, bottom, right, bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

// A range with a single reachable position leaves nothing to scroll, so a press on such a bar is
// ignored.
bool Usable(HWND hwnd, const ScrollState& s) {
  return IsWindowEnabled(hwnd) && s.disabledArrows != ESB_DISABLE_BOTH && MaxScrollPos(s.info) > s.info.nMin;
}

void DrawBar(HDC dc, HWND hwnd, int bar, const ScrollState& s) {
  RECT rc = BarRect(hwnd, bar);
  if (IsRectEmpty(&rc)) return;
  ScrollState shown = s;
  // During a thumb drag the bar shows the dragged position while nPos keeps what the application
  // set, so the thumb follows the mouse even if the application does not answer SB_THUMBTRACK.
  if (s.tracking) shown.info.nPos = s.info.nTrackPos;
  DrawScrollBar(dc, rc, bar == SB_VERT, shown, IsWindowEnabled(hwnd), GetSysColorBrush(COLOR_SCROLLBAR));
}

void PaintBars(HWND hwnd) {
  DWORD style = StyleOf(hwnd);
  if (!(style & (WS_HSCROLL | WS_VSCROLL))) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  DrawBar(dc, hwnd, SB_VERT, Load(hwnd, SB_VERT));
  DrawBar(dc, hwnd, SB_HORZ, Load(hwnd, SB_HORZ));
  // With both bars present, the square where the strips meet lies in neither BarRect and has to be
  // filled here.
  if ((style & WS_HSCROLL) && (style & WS_VSCROLL)) {
    RECT v = BarRect(hwnd, SB_VERT), h = BarRect(hwnd, SB_HORZ);
    RECT corner{v.left, h.top, v.right, h.bottom};
    FillRect(dc, &corner, GetSysColorBrush(COLOR_3DFACE));
  }
  ReleaseDC(hwnd, dc);
}

void RedrawBar(HWND hwnd, int bar) {
  if (!IsWindowVisible(hwnd)) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  DrawBar(dc, hwnd, bar, Load(hwnd, bar));
  ReleaseDC(hwnd, dc);
}

void ShowBars(HWND hwnd, DWORD bits, bool show) {
  DWORD style = StyleOf(hwnd);
  DWORD wanted = show ? (style | bits) : (style & ~bits);
  if (wanted == style) return;
  SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
  // Changing the style bit alone does not move the client area; SWP_FRAMECHANGED makes the window
  // work out its frame again, with or without the strip.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  InvalidateRect(hwnd, nullptr, TRUE);
}

int SetBarInfo(HWND hwnd, int bar, const SCROLLINFO& info, BOOL redraw) {
  ScrollState s = Load(hwnd, bar);
  ApplyScrollInfo(s.info, info);
  // Stored before ShowBars, whose frame change sends messages: a handler that asks for the scroll
  // state then finds the new values.
  Store(hwnd, bar, s);
  // Setting just the position leaves the bar's visibility alone. A new range or page shows the bar
  // when there is something to scroll and hides it otherwise, unless SIF_DISABLENOSCROLL asks for
  // it to stay.
  if (info.fMask & (SIF_RANGE | SIF_PAGE)) {
    bool needed = MaxScrollPos(s.info) > s.info.nMin;
    bool shown = (StyleOf(hwnd) & BarStyle(bar)) != 0;
    if (needed || (info.fMask & SIF_DISABLENOSCROLL)) {
      if (!shown) ShowBars(hwnd, BarStyle(bar), true);
    } else if (shown) {
      ShowBars(hwnd, BarStyle(bar), false);
    }
  }
  if (redraw) RedrawBar(hwnd, bar);
  return s.info.nPos;
}

void Report(HWND hwnd, int bar, int code, int pos = 0) {
  // MAKEWPARAM keeps the low 16 bits of the position, so 70000 arrives as 4464; the full value
  // stays in the stored nTrackPos. The zero lParam tells the handler that the bar is the window's
  // own and not a control.
  SendMessageA(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), 0);
}

// Where `screen` falls along the bar, in pixels from its start.
int Along(HWND hwnd, int bar, POINT screen) {
  RECT window, rc = BarRect(hwnd, bar);
  GetWindowRect(hwnd, &window);
  return bar == SB_VERT ? screen.y - window.top - rc.top : screen.x - window.left - rc.left;
}

bool InBar(HWND hwnd, int bar, POINT screen) {
  RECT window, rc = BarRect(hwnd, bar);
  GetWindowRect(hwnd, &window);
  POINT p{screen.x - window.left, screen.y - window.top};
  return PtInRect(&rc, p) != FALSE;
}

ScrollGeometry Geometry(HWND hwnd, int bar, const ScrollState& s) {
  RECT rc = BarRect(hwnd, bar);
  int length = bar == SB_VERT ? rc.bottom - rc.top : rc.right - rc.left;
  int breadth = bar == SB_VERT ? rc.right - rc.left : rc.bottom - rc.top;
  return MeasureScroll(s.info, length, breadth);
}

bool ArrowEnabled(const ScrollState& s, int code) {
  if (code == SB_LINEUP) return !(s.disabledArrows & ESB_DISABLE_LTUP);
  if (code == SB_LINEDOWN) return !(s.disabledArrows & ESB_DISABLE_RTDN);
  return true;
}

// Runs the whole press and returns when it is over. Application code runs inside it through Report
// and DispatchMessageA and may change the range, take the capture or destroy the window, hence the
// repeated Load and IsWindow calls.
void Track(HWND hwnd, int bar, POINT screen) {
  ScrollState s = Load(hwnd, bar);
  if (!Usable(hwnd, s)) return;
  ScrollGeometry g = Geometry(hwnd, bar, s);
  int at = Along(hwnd, bar, screen);
  int code = ScrollPartAt(g, at);
  if (!ArrowEnabled(s, code)) return;
  if (code == SB_THUMBTRACK) {
    s.tracking = true;
    // Remembers where the thumb was gripped, so it does not jump to the pointer. With the thumb at
    // 40 and a press at 46 the offset is 6, and moving to 66 puts the thumb's start at 60.
    s.trackOffset = at - g.thumbStart;
    // Starting from nPos means a release without a move reports the unchanged position.
    s.info.nTrackPos = s.info.nPos;
  } else {
    s.pressedCode = code;
  }
  Store(hwnd, bar, s);
  RedrawBar(hwnd, bar);
  // The capture also keeps the loop alive: it is taken before the first Report, so a handler that
  // takes it away ends the press.
  SetCapture(hwnd);
  if (code != SB_THUMBTRACK) {
    Report(hwnd, bar, code);
    SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
  }
  bool over = true;  // the pointer is over the pressed part
  while (GetCapture() == hwnd) {
    MSG msg;
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // GetMessageA has removed the quit message, so it is posted again for the outer message loop
      // to see.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_LBUTTONUP) break;
    if (msg.message == WM_MOUSEMOVE) {
      s = Load(hwnd, bar);
      g = Geometry(hwnd, bar, s);
      if (s.tracking) {
        int pos = ScrollPosFromThumb(s.info, g, Along(hwnd, bar, msg.pt) - s.trackOffset);
        if (pos != s.info.nTrackPos) {
          s.info.nTrackPos = pos;
          // Stored before the report, so a handler reading the scroll state sees the position it
          // is being told about.
          Store(hwnd, bar, s);
          Report(hwnd, bar, SB_THUMBTRACK, pos);
          RedrawBar(hwnd, bar);
        }
      } else {
        // Leaving the pressed part pauses the repeats without ending the press; coming back
        // resumes them.
        over = InBar(hwnd, bar, msg.pt) && ScrollPartAt(g, Along(hwnd, bar, msg.pt)) == s.pressedCode;
      }
      continue;
    }
    if (msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == kRepeatTimer) {
      // The same id replaces the first, longer interval. A press held for 400 ms reports at about
      // 0, 250, 310 and 370 ms.
      SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
      s = Load(hwnd, bar);
      if (over && s.pressedCode >= 0) Report(hwnd, bar, s.pressedCode);
      continue;
    }
    if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
        (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
      continue;  // the press owns the mouse and keys until it ends
    // Everything else is dispatched, paint messages included, so the scrolled contents can be
    // redrawn while the button is held.
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  KillTimer(hwnd, kRepeatTimer);
  if (GetCapture() == hwnd) ReleaseCapture();
  // A handler may have destroyed the window; storing now would add a dead entry to the table.
  if (!IsWindow(hwnd)) return;
  s = Load(hwnd, bar);
  bool thumb = s.tracking;
  // Cleared before the final reports, so later redraws use nPos. If the application does not set a
  // position on SB_THUMBPOSITION, the thumb returns to where it was.
  s.tracking = false;
  s.pressedCode = -1;
  Store(hwnd, bar, s);
  if (thumb) Report(hwnd, bar, SB_THUMBPOSITION, s.info.nTrackPos);
  Report(hwnd, bar, SB_ENDSCROLL);
  if (IsWindow(hwnd)) RedrawBar(hwnd, bar);
}

}  // namespace

bool WindowScrollBarMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_NCPAINT: PaintBars(hwnd); return false;  // the menu bar may want it too
    case WM_NCLBUTTONDOWN:
    // The second of two quick clicks arrives as a double click; without this case it would not
    // scroll.
    case WM_NCLBUTTONDBLCLK:
      if (wParam != HTVSCROLL && wParam != HTHSCROLL) return false;
      Track(hwnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      result = 0;
      return true;
    default: return false;
  }
}

}  // namespace win::controls

using namespace win::controls;

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (bar == SB_CTL) return static_cast<int>(SendMessageA(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  if (!ValidBar(hwnd, bar)) return 0;
  // Without an info there is nothing to set, and the current position is returned.
  if (!info) return Load(hwnd, bar).info.nPos;
  return SetBarInfo(hwnd, bar, *info, redraw);
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (!info) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  if (!ValidBar(hwnd, bar)) return FALSE;
  ReadScrollInfo(Load(hwnd, bar).info, *info);
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  if (bar == SB_CTL) return static_cast<int>(SendMessageA(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
  if (!ValidBar(hwnd, bar)) return 0;
  // Read before the change, as the caller is given the previous position, while SetBarInfo returns
  // the new one.
  int old = Load(hwnd, bar).info.nPos;
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
  SetBarInfo(hwnd, bar, info, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  if (bar == SB_CTL) return static_cast<int>(SendMessageA(hwnd, SBM_GETPOS, 0, 0));
  return ValidBar(hwnd, bar) ? Load(hwnd, bar).info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  if (bar == SB_CTL) {
    SendMessageA(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
    // The message's result is no success flag, so the window's existence stands in for it.
    return IsWindow(hwnd);
  }
  if (!ValidBar(hwnd, bar)) return FALSE;
  SCROLLINFO info{sizeof info, SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetBarInfo(hwnd, bar, info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
  BOOL ok = GetScrollInfo(hwnd, bar, &info);
  // Either pointer may be null, and a failed query gives zeros.
  if (minPos) *minPos = ok ? info.nMin : 0;
  if (maxPos) *maxPos = ok ? info.nMax : 0;
  return ok;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
  DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : 0;
  if (!bits) return FALSE;
  // Touches just the style bits: range and position stay in the table and are there when the bar
  // is shown again.
  ShowBars(hwnd, bits, show != FALSE);
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessageA(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
  // The bar is unsigned, so a negative value passed in becomes a large one and is refused here
  // too.
  if (!IsWindow(hwnd) || bar > SB_BOTH) return FALSE;
  bool changed = false;
  for (int one : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && static_cast<int>(bar) != one) continue;
    ScrollState s = Load(hwnd, one);
    if (s.disabledArrows == arrows) continue;
    s.disabledArrows = arrows;
    Store(hwnd, one, s);
    RedrawBar(hwnd, one);
    changed = true;
  }
  // True when at least one bar's arrows changed; the same call made twice in a row returns FALSE
  // the second time.
  return changed;
}
