// Progress bar: a range, a position and a step; the bar fills the part of the
// client area the position covers, in blocks unless PBS_SMOOTH.
#include <algorithm>

#include "common_internal.h"

namespace win::commctrl {
namespace {

// Keeps a range, position, step and colours for each progress window and draws the bar from them.
// ProgressProc looks up that state and handles each message; those that move the position or
// change the range go through SetPosition, which holds the position inside the range and
// invalidates the window when it moves. Paint then works out the filled length afresh from the
// state and the client size. RegisterProgressClass has to run before a window of the class can be
// created.
struct Progress {
  HWND hwnd = nullptr;
  int low = 0, high = 100, pos = 0, step = 10;
  COLORREF bar = CLR_DEFAULT, background = CLR_DEFAULT;
};

// Sets the position clamped to the range; returns the previous one.
int SetPosition(Progress& p, int pos) {
  int old = p.pos;
  // The bounds are sorted first because a caller may set low above high, and std::clamp needs its
  // lower bound to be the smaller.
  pos = std::clamp(pos, std::min(p.low, p.high), std::max(p.low, p.high));
  if (pos != p.pos) {
    p.pos = pos;
    InvalidateRect(p.hwnd, nullptr, TRUE);
  }
  return old;
}

void Paint(Progress& p) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(p.hwnd, &ps);
  RECT client;
  GetClientRect(p.hwnd, &client);
  FillSolid(dc, client, p.background == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : p.background);
  bool vertical = StyleOf(p.hwnd) & PBS_VERTICAL;
  int span = p.high - p.low;
  int length = vertical ? client.bottom - client.top : client.right - client.left;
  // The product is taken in 64 bits so that a large range does not overflow it. Position 25 of 0
  // to 100 on 200 pixels fills 50; an empty or reversed range fills nothing and skips the
  // division.
  int filled = span > 0 ? static_cast<int>(static_cast<long long>(p.pos - p.low) * length / span) : 0;
  COLORREF color = p.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : p.bar;
  if (StyleOf(p.hwnd) & PBS_SMOOTH || vertical) {
    RECT bar = client;
    if (vertical)
      bar.top = bar.bottom - filled;
    else
      bar.right = bar.left + filled;
    FillSolid(dc, bar, color);
  } else {
    int block = std::max(2, (client.bottom - client.top) * 2 / 3);
    // A block appears once about half of it is covered. With a height of 20 the block is 13 wide
    // and the pitch 15, so 40 filled pixels give blocks at 0, 15 and 30.
    for (int x = 0; x + block <= filled + block / 2 && x < length; x += block + 2) {
      RECT cell{client.left + x, client.top + 1, std::min<int>(client.left + x + block, client.right),
                client.bottom - 1};
      FillSolid(dc, cell, color);
    }
  }
  EndPaint(p.hwnd, &ps);
}

LRESULT CALLBACK ProgressProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  Progress* p = TrackState<Progress>(hwnd, message);
  if (!p) return DefWindowProcA(hwnd, message, wp, lp);
  switch (message) {
    case PBM_SETRANGE: {
      LRESULT old = MAKELRESULT(p->low, p->high);
      p->low = LOWORD(lp);
      p->high = HIWORD(lp);
      SetPosition(*p, p->pos);
      // Needed even when the position stays the same, because it now covers a different share of
      // the bar.
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case PBM_SETRANGE32: {
      LRESULT old = MAKELRESULT(p->low, p->high);
      p->low = static_cast<int>(wp);
      p->high = static_cast<int>(lp);
      SetPosition(*p, p->pos);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case PBM_GETRANGE: {
      if (auto* range = reinterpret_cast<PBRANGE*>(lp)) *range = {p->low, p->high};
      return wp ? p->low : p->high;
    }
    case PBM_SETPOS: return SetPosition(*p, static_cast<int>(wp));
    case PBM_DELTAPOS: return SetPosition(*p, p->pos + static_cast<int>(wp));
    case PBM_GETPOS: return p->pos;
    case PBM_SETSTEP: {
      int old = p->step;
      p->step = static_cast<int>(wp);
      return old;
    }
    case PBM_STEPIT: {
      // Stepping past the end wraps to the start, as the classic bar does.
      int next = p->pos + p->step;
      // With 0 to 100, position 95 and step 10, next is 105 and wraps to 5.
      if (next > p->high) next = p->low + (next - p->high);
      return SetPosition(*p, next);
    }
    case PBM_SETBARCOLOR: {
      COLORREF old = p->bar;
      p->bar = static_cast<COLORREF>(lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case PBM_SETBKCOLOR: {
      COLORREF old = p->background;
      p->background = static_cast<COLORREF>(lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    // Paint fills the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(*p); return 0;
  }
  return DefWindowProcA(hwnd, message, wp, lp);
}

}  // namespace

void RegisterProgressClass() {
  WNDCLASSA wc{};
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ProgressProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = PROGRESS_CLASSA;
  RegisterClassA(&wc);
}

}  // namespace win::commctrl
