// The "ScrollBar" class (SBS_HORZ / SBS_VERT) and the scroll calls. A scroll bar
// reports to its parent with WM_HSCROLL / WM_VSCROLL and the SB_ codes; it never
// moves its own thumb, as the parent decides with SetScrollPos / SBM_SETPOS. Windows
// with WS_HSCROLL / WS_VSCROLL keep a scroll state (not drawn).
#include <algorithm>
#include <map>

#include "controls_internal.h"

namespace win::controls {

namespace {

constexpr UINT kRepeatTimer = 1;

struct ScrollState {
  SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
  UINT disabledArrows = ESB_ENABLE_BOTH;
  bool tracking = false;   // dragging the thumb
  int trackOffset = 0;     // pointer position inside the thumb
  int pressedCode = -1;    // SB_ code of the arrow or page area held down
};

bool Vertical(HWND hwnd) { return (StyleOf(hwnd) & SBS_VERT) != 0; }

int MaxPos(const SCROLLINFO& i) {
  int page = static_cast<int>(i.nPage);
  return page > 0 ? std::max(i.nMin, i.nMax - page + 1) : i.nMax;
}

void Clamp(SCROLLINFO& i) {
  i.nPage = std::min<UINT>(i.nPage, static_cast<UINT>(std::max(0, i.nMax - i.nMin + 1)));
  i.nPos = std::clamp(i.nPos, i.nMin, MaxPos(i));
}

// Arrow length, the track between the arrows, and the thumb in the track.
struct Geometry {
  int arrow, length, thumbStart, thumbSize;
};

Geometry Measure(HWND hwnd, const ScrollState* s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int length = Vertical(hwnd) ? rc.bottom : rc.right;
  int breadth = Vertical(hwnd) ? rc.right : rc.bottom;
  int arrow = std::min(breadth, length / 2);
  int track = std::max(0, length - 2 * arrow);
  const SCROLLINFO& i = s->info;
  int range = i.nMax - i.nMin + 1;
  int thumb = i.nPage ? static_cast<int>(static_cast<long long>(track) * static_cast<int>(i.nPage) / std::max(range, 1))
                      : std::min(breadth, track);
  thumb = std::clamp(thumb, std::min(8, track), track);
  int span = MaxPos(i) - i.nMin;
  int start = arrow + (span > 0 ? static_cast<int>(static_cast<long long>(track - thumb) * (i.nPos - i.nMin) / span) : 0);
  return Geometry{arrow, length, start, thumb};
}

void Report(HWND hwnd, int code, int pos = 0) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessageA(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(hwnd));
}

void DrawArrow(HDC dc, RECT r, bool vertical, bool first, bool pushed) {
  FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
  RECT edge = r;
  DrawEdge(dc, &edge, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  HBRUSH brush = GetSysColorBrush(COLOR_BTNTEXT);
  for (int k = 0; k < 4; ++k) {
    RECT line = vertical ? (first ? RECT{cx - k, cy - 2 + k, cx + k + 1, cy - 1 + k} : RECT{cx - 3 + k, cy - 1 + k, cx + 4 - k, cy + k})
                         : (first ? RECT{cx - 2 + k, cy - k, cx - 1 + k, cy + k + 1} : RECT{cx - 1 + k, cy - 3 + k, cx + k, cy + 4 - k});
    FillRect(dc, &line, brush);
  }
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
  FillRect(dc, &rc, track ? track : GetSysColorBrush(COLOR_SCROLLBAR));
  Geometry g = Measure(hwnd, s);
  bool v = Vertical(hwnd);
  auto span = [&](int from, int to) { return v ? RECT{0, from, rc.right, to} : RECT{from, 0, to, rc.bottom}; };
  DrawArrow(dc, span(0, g.arrow), v, true, s->pressedCode == SB_LINEUP);
  DrawArrow(dc, span(g.length - g.arrow, g.length), v, false, s->pressedCode == SB_LINEDOWN);
  if (IsWindowEnabled(hwnd) && s->info.nMax > s->info.nMin) {
    RECT thumb = span(g.thumbStart, g.thumbStart + g.thumbSize);
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_3DFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
  }
  EndPaint(hwnd, &ps);
}

int CodeAt(HWND hwnd, ScrollState* s, POINT p) {
  Geometry g = Measure(hwnd, s);
  int at = Vertical(hwnd) ? p.y : p.x;
  if (at < g.arrow) return SB_LINEUP;
  if (at >= g.length - g.arrow) return SB_LINEDOWN;
  if (at < g.thumbStart) return SB_PAGEUP;
  if (at >= g.thumbStart + g.thumbSize) return SB_PAGEDOWN;
  return SB_THUMBTRACK;
}

int PosFromThumb(HWND hwnd, ScrollState* s, int thumbStart) {
  Geometry g = Measure(hwnd, s);
  int room = g.length - 2 * g.arrow - g.thumbSize;
  int span = MaxPos(s->info) - s->info.nMin;
  if (room <= 0 || span <= 0) return s->info.nMin;
  int offset = std::clamp(thumbStart - g.arrow, 0, room);
  return s->info.nMin + static_cast<int>((static_cast<long long>(offset) * span + room / 2) / room);
}

int SetInfo(HWND hwnd, ScrollState* s, const SCROLLINFO* info, BOOL redraw) {
  if (!info) return s->info.nPos;
  if (info->fMask & SIF_RANGE) {
    s->info.nMin = info->nMin;
    s->info.nMax = info->nMax;
  }
  if (info->fMask & SIF_PAGE) s->info.nPage = info->nPage;
  if (info->fMask & SIF_POS) s->info.nPos = info->nPos;
  Clamp(s->info);
  if (redraw && hwnd) InvalidateRect(hwnd, nullptr, TRUE);
  return s->info.nPos;
}

void GetInfo(const ScrollState* s, SCROLLINFO* info) {
  if (info->fMask & SIF_RANGE) {
    info->nMin = s->info.nMin;
    info->nMax = s->info.nMax;
  }
  if (info->fMask & SIF_PAGE) info->nPage = s->info.nPage;
  if (info->fMask & SIF_POS) info->nPos = s->info.nPos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->info.nTrackPos;
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) AttachState<ScrollState>(hwnd);
  ScrollState* s = StateOf<ScrollState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      DetachState<ScrollState>(hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN: {
      if (StyleOf(hwnd) & WS_TABSTOP) SetFocus(hwnd);
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      int code = CodeAt(hwnd, s, p);
      SetCapture(hwnd);
      if (code == SB_THUMBTRACK) {
        s->tracking = true;
        s->trackOffset = (Vertical(hwnd) ? p.y : p.x) - Measure(hwnd, s).thumbStart;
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
      if (wParam == kRepeatTimer && s->pressedCode >= 0) Report(hwnd, s->pressedCode);
      return 0;
    case WM_MOUSEMOVE:
      if (s->tracking) {
        int at = (Vertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam)) - s->trackOffset;
        int pos = PosFromThumb(hwnd, s, at);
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
      int old = s->info.nPos;
      s->info.nPos = static_cast<int>(wParam);
      Clamp(s->info);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case SBM_GETPOS: return s->info.nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = s->info.nPos;
      s->info.nMin = static_cast<int>(wParam);
      s->info.nMax = static_cast<int>(lParam);
      Clamp(s->info);
      if (msg == SBM_SETRANGEREDRAW) InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<int*>(wParam) = s->info.nMin;
      if (lParam) *reinterpret_cast<int*>(lParam) = s->info.nMax;
      return 0;
    case SBM_SETSCROLLINFO: return SetInfo(hwnd, s, reinterpret_cast<const SCROLLINFO*>(lParam), static_cast<BOOL>(wParam));
    case SBM_GETSCROLLINFO:
      if (!lParam) return FALSE;
      GetInfo(s, reinterpret_cast<SCROLLINFO*>(lParam));
      return TRUE;
    case SBM_ENABLE_ARROWS:
      s->disabledArrows = static_cast<UINT>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

// The state behind a bar: the control's own, or a window's SB_HORZ / SB_VERT one.
// Windows' bar states live in a table that drops the entries of destroyed windows
// as new ones are added.
ScrollState* BarState(HWND hwnd, int bar, bool create) {
  if (bar == SB_CTL) return StateOf<ScrollState>(hwnd);
  if ((bar != SB_HORZ && bar != SB_VERT) || !IsWindow(hwnd)) return nullptr;
  static std::map<std::pair<HWND, int>, ScrollState> table;
  auto it = table.find({hwnd, bar});
  if (it != table.end()) return &it->second;
  if (!create) return nullptr;
  std::erase_if(table, [](const auto& entry) { return !IsWindow(entry.first.first); });
  return &table[{hwnd, bar}];
}

}  // namespace

void RegisterScrollBarClass() {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
  wc.lpfnWndProc = ScrollBarProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "ScrollBar";
  RegisterClassA(&wc);
}

}  // namespace win::controls

using namespace win::controls;

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  ScrollState* s = BarState(hwnd, bar, true);
  if (!s) return 0;
  return SetInfo(bar == SB_CTL ? hwnd : nullptr, s, info, redraw);
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  ScrollState* s = BarState(hwnd, bar, false);
  if (!s || !info) return FALSE;
  GetInfo(s, info);
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  ScrollState* s = BarState(hwnd, bar, true);
  if (!s) return 0;
  int old = s->info.nPos;
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
  SetInfo(bar == SB_CTL ? hwnd : nullptr, s, &info, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  ScrollState* s = BarState(hwnd, bar, false);
  return s ? s->info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  ScrollState* s = BarState(hwnd, bar, true);
  if (!s) return FALSE;
  SCROLLINFO info{sizeof info, SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetInfo(bar == SB_CTL ? hwnd : nullptr, s, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  ScrollState* s = BarState(hwnd, bar, false);
  if (minPos) *minPos = s ? s->info.nMin : 0;
  if (maxPos) *maxPos = s ? s->info.nMax : 0;
  return s ? TRUE : FALSE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (bar == SB_CTL) return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
  return IsWindow(hwnd);
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessageA(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
  return IsWindow(hwnd);
}
