// Trackbar: a thumb on a channel between a minimum and a maximum, moved by the
// mouse (press on the thumb and drag; press beside it for a page) and by keys.
#include <algorithm>
#include <vector>

#include "common_internal.h"

namespace win::commctrl {
namespace {

// Turns mouse and key input into a position between min and max and reports it to the parent as
// scroll messages. Geometry is not stored: Channel is derived from the client size, and Offset and
// PositionAt convert between positions and pixels along it, so painting, hit testing and dragging
// agree. Position changes go through SetPos, which clamps them and repaints; user actions also
// call Report, while a TBM_ message changes the bar without telling the parent.
constexpr int kThumbLength = 10;  // along the channel
constexpr int kMargin = 8;

struct Trackbar {
  HWND hwnd = nullptr;
  int min = 0, max = 100, pos = 0;
  int line = 1, page = 20;
  int selStart = 0, selEnd = 0;
  int ticFrequency = 1;
  std::vector<int> tics;
  bool dragging = false;
};

bool Vertical(HWND hwnd) { return StyleOf(hwnd) & TBS_VERT; }

RECT Channel(const Trackbar& t) {
  RECT c;
  GetClientRect(t.hwnd, &c);
  if (Vertical(t.hwnd)) {
    int x = (c.left + c.right) / 2;
    return {x - 2, c.top + kMargin, x + 2, c.bottom - kMargin};
  }
  int y = (c.top + c.bottom) / 2;
  return {c.left + kMargin, y - 2, c.right - kMargin, y + 2};
}

// Pixels from the start of the channel to a position. A client width of 200 leaves a channel of
// 184, so position 25 of 0 to 100 lies at 25 * 184 / 100 = 46. The product is formed in 64 bits
// because a wide range could overflow int; an empty range gives 0 and avoids dividing by zero.
int Offset(const Trackbar& t, int pos) {
  RECT ch = Channel(t);
  int length = Vertical(t.hwnd) ? ch.bottom - ch.top : ch.right - ch.left;
  int span = t.max - t.min;
  return span > 0 ? static_cast<int>(static_cast<long long>(pos - t.min) * length / span) : 0;
}

RECT Thumb(const Trackbar& t) {
  RECT c, ch = Channel(t);
  GetClientRect(t.hwnd, &c);
  int at = Offset(t, t.pos);
  if (Vertical(t.hwnd)) {
    int x = (c.left + c.right) / 2;
    return {x - 8, ch.top + at - kThumbLength / 2, x + 8, ch.top + at + kThumbLength / 2};
  }
  int y = (c.top + c.bottom) / 2;
  return {ch.left + at - kThumbLength / 2, y - 8, ch.left + at + kThumbLength / 2, y + 8};
}

// Inverse of Offset. Adding half the length rounds to the nearest position: 47 pixels along a
// channel of 184 give (4700 + 92) / 184 = 26, where plain division gives 25. A point beyond the
// ends gives a value outside the range, which SetPos clamps.
int PositionAt(const Trackbar& t, POINT pt) {
  RECT ch = Channel(t);
  int length = Vertical(t.hwnd) ? ch.bottom - ch.top : ch.right - ch.left;
  int along = Vertical(t.hwnd) ? pt.y - ch.top : pt.x - ch.left;
  if (length <= 0) return t.min;
  return t.min + static_cast<int>((static_cast<long long>(along) * (t.max - t.min) + length / 2) / length);
}

void SetPos(Trackbar& t, int pos) {
  // Setting one end at a time can leave min above max, and std::clamp needs ordered bounds; the
  // inner max then pins the position to min.
  pos = std::clamp(pos, t.min, std::max(t.min, t.max));
  if (pos == t.pos) return;
  t.pos = pos;
  InvalidateRect(t.hwnd, nullptr, TRUE);
}

// Thumb codes carry the position in the high word, which has room for 16 bits; for the other
// codes, or a larger position, the parent has to ask with TBM_GETPOS.
void Report(Trackbar& t, int code) {
  HWND parent = GetParent(t.hwnd);
  if (!parent) return;
  UINT message = Vertical(t.hwnd) ? WM_VSCROLL : WM_HSCROLL;
  WPARAM wp = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? MAKEWPARAM(code, t.pos) : code;
  SendMessageA(parent, message, wp, reinterpret_cast<LPARAM>(t.hwnd));
}

void Move(Trackbar& t, int pos, int code) {
  SetPos(t, pos);
  Report(t, code);
  Report(t, TB_ENDTRACK);
}

void Paint(Trackbar& t) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(t.hwnd, &ps);
  RECT c;
  GetClientRect(t.hwnd, &c);
  FillRect(dc, &c, GetSysColorBrush(COLOR_BTNFACE));
  RECT ch = Channel(t);
  DrawEdge(dc, &ch, EDGE_SUNKEN, BF_RECT);
  // The frequency must be positive or the loop below would never end.
  if (StyleOf(t.hwnd) & TBS_AUTOTICKS && !(StyleOf(t.hwnd) & TBS_NOTICKS) && t.ticFrequency > 0) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    for (int v = t.min; v <= t.max; v += t.ticFrequency) {
      int at = Offset(t, v);
      if (Vertical(t.hwnd)) {
        // Ticks start 12 pixels from the centre line, clear of the thumb, which reaches 8.
        MoveToEx(dc, ch.right + 10, ch.top + at, nullptr);
        LineTo(dc, ch.right + 14, ch.top + at);
      } else {
        MoveToEx(dc, ch.left + at, ch.bottom + 10, nullptr);
        LineTo(dc, ch.left + at, ch.bottom + 14);
      }
    }
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  if (!(StyleOf(t.hwnd) & TBS_NOTHUMB)) {
    RECT thumb = Thumb(t);
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
  }
  EndPaint(t.hwnd, &ps);
}

LRESULT CALLBACK TrackbarProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  Trackbar* t = TrackState<Trackbar>(hwnd, message);
  if (!t) return DefWindowProcA(hwnd, message, wp, lp);
  switch (message) {
    case TBM_GETPOS: return t->pos;
    case TBM_GETRANGEMIN: return t->min;
    case TBM_GETRANGEMAX: return t->max;
    case TBM_SETPOS: SetPos(*t, static_cast<int>(lp)); return 0;
    case TBM_SETRANGE:
      // The casts to SHORT keep the sign, so a range of -50 to 50 survives the packing. SetPos
      // then pulls the position inside; the explicit repaint is needed because the thumb can move
      // even when its value does not change.
      t->min = static_cast<SHORT>(LOWORD(lp));
      t->max = static_cast<SHORT>(HIWORD(lp));
      SetPos(*t, t->pos);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TBM_SETRANGEMIN: t->min = static_cast<int>(lp); SetPos(*t, t->pos); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case TBM_SETRANGEMAX: t->max = static_cast<int>(lp); SetPos(*t, t->pos); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case TBM_SETTIC:
      if (static_cast<int>(lp) < t->min || static_cast<int>(lp) > t->max) return FALSE;
      t->tics.push_back(static_cast<int>(lp));
      return TRUE;
    case TBM_GETTIC: return wp < t->tics.size() ? t->tics[wp] : -1;
    case TBM_CLEARTICS: t->tics.clear(); return 0;
    case TBM_GETNUMTICS: return static_cast<LRESULT>(t->tics.size()) + 2;
    case TBM_SETTICFREQ: t->ticFrequency = static_cast<int>(wp); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case TBM_SETSEL: t->selStart = static_cast<SHORT>(LOWORD(lp)); t->selEnd = static_cast<SHORT>(HIWORD(lp)); return 0;
    case TBM_SETSELSTART: t->selStart = static_cast<int>(lp); return 0;
    case TBM_SETSELEND: t->selEnd = static_cast<int>(lp); return 0;
    case TBM_GETSELSTART: return t->selStart;
    case TBM_GETSELEND: return t->selEnd;
    case TBM_CLEARSEL: t->selStart = t->selEnd = 0; return 0;
    case TBM_SETPAGESIZE: { int old = t->page; t->page = static_cast<int>(lp); return old; }
    case TBM_GETPAGESIZE: return t->page;
    case TBM_SETLINESIZE: { int old = t->line; t->line = static_cast<int>(lp); return old; }
    case TBM_GETLINESIZE: return t->line;
    case TBM_GETTHUMBRECT: if (lp) *reinterpret_cast<RECT*>(lp) = Thumb(*t); return 0;
    case TBM_GETCHANNELRECT: if (lp) *reinterpret_cast<RECT*>(lp) = Channel(*t); return 0;
    // Without this a dialog would take the arrow keys to move the focus.
    case WM_GETDLGCODE: return 0x0001 /* DLGC_WANTARROWS */;
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd);
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      RECT thumb = Thumb(*t);
      if (PtInRect(&thumb, pt)) {
        t->dragging = true;
        // Capture keeps the moves and the release coming when the pointer leaves the control.
        SetCapture(hwnd);
      } else {
        // A press beside the thumb moves one page towards the pointer, not to it.
        bool before = PositionAt(*t, pt) < t->pos;
        Move(*t, t->pos + (before ? -t->page : t->page), before ? TB_PAGEUP : TB_PAGEDOWN);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (t->dragging) {
        SetPos(*t, PositionAt(*t, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}));
        Report(*t, TB_THUMBTRACK);
      }
      return 0;
    case WM_LBUTTONUP:
      if (t->dragging) {
        t->dragging = false;
        ReleaseCapture();
        Report(*t, TB_THUMBPOSITION);
        Report(*t, TB_ENDTRACK);
      }
      return 0;
    case WM_KEYDOWN:
      switch (wp) {
        case VK_LEFT: case VK_UP: Move(*t, t->pos - t->line, TB_LINEUP); return 0;
        case VK_RIGHT: case VK_DOWN: Move(*t, t->pos + t->line, TB_LINEDOWN); return 0;
        case VK_PRIOR: Move(*t, t->pos - t->page, TB_PAGEUP); return 0;
        case VK_NEXT: Move(*t, t->pos + t->page, TB_PAGEDOWN); return 0;
        case VK_HOME: Move(*t, t->min, TB_TOP); return 0;
        case VK_END: Move(*t, t->max, TB_BOTTOM); return 0;
      }
      break;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(*t); return 0;
  }
  return DefWindowProcA(hwnd, message, wp, lp);
}

}  // namespace

void RegisterTrackbarClass() {
  WNDCLASSA wc{};
  // The layout depends on the client size, so a resize must repaint the whole control.
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = TrackbarProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = TRACKBAR_CLASSA;
  RegisterClassA(&wc);
}

}  // namespace win::commctrl
