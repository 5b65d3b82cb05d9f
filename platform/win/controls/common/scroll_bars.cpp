/*
 * Remembers the last values sent for each bar and calls SetScrollInfo only where the control's
 * wish differs from them. Sync holds the re-entry guard and drives SyncOne for both bars. The free
 * functions change no scroll state: they turn scroll and wheel messages into a position or a line
 * count for the caller to apply.
 */
#include "scroll_bars.h"

#include <algorithm>

namespace win::commctrl {

void ScrollBars::Sync(HWND hwnd, const std::function<BarWant(int bar)>& want) {
  if (syncing_ || !IsWindow(hwnd)) return;
  syncing_ = true;
  // Each bar can change the other's client extent once; a third round settles it.
  for (int round = 0; round < 3; ++round) {
    bool changed = SyncOne(hwnd, SB_VERT, want(SB_VERT), vertical_);
    // SyncOne stands left of the || so that the horizontal bar is set even when the vertical one
    // changed.
    changed = SyncOne(hwnd, SB_HORZ, want(SB_HORZ), horizontal_) || changed;
    if (!changed) break;
  }
  syncing_ = false;
}

bool ScrollBars::SyncOne(HWND hwnd, int bar, const BarWant& want, Shown& shown) {
  // An unwanted bar that was never set, or is already hidden, is left untouched.
  if (!want.wanted && (!shown.set || !shown.want.wanted)) return false;
  BarWant next = want.wanted ? want : BarWant{};  // an empty range hides the bar
  next.max = std::max(0, next.max);
  next.page = std::max(0, next.page);
  if (shown.set && shown.want == next) return false;
  shown = Shown{true, next};
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, next.max, static_cast<UINT>(next.page), next.pos, 0};
  if (next.keepShown) info.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(hwnd, bar, &info, TRUE);
  return true;
}

int ScrollTarget(HWND hwnd, int bar, int code, int pos, int line, int page, int last) {
  int target = pos;
  switch (code) {
    case SB_LINEUP: target = pos - line; break;
    case SB_LINEDOWN: target = pos + line; break;
    case SB_PAGEUP: target = pos - page; break;
    case SB_PAGEDOWN: target = pos + page; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = last; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The scroll message carries just 16 bits of the thumb position, so the full value comes
      // from the bar; if that fails, `pos` stays.
      SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      if (GetScrollInfo(hwnd, bar, &info)) target = info.nTrackPos;
      break;
    }
    default: break;
  }
  // The inner max keeps the upper bound from dropping below 0, which std::clamp requires: a `last`
  // of -1 gives 0.
  return std::clamp(target, 0, std::max(0, last));
}

int WheelLines(WPARAM wp) {
  UINT perNotch = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
  int delta = GET_WHEEL_DELTA_WPARAM(wp);
  // At 3 lines per notch, a delta of 240 is 2 notches and returns -6; a delta of -40 divides to 0,
  // becomes -1 and returns 3.
  int notches = delta / WHEEL_DELTA;
  if (!notches && delta) notches = delta > 0 ? 1 : -1;  // a fine-grained wheel still moves
  return -notches * static_cast<int>(perNotch);
}

bool LeavesBarsAlone(UINT message) {
  switch (message) {
    case WM_NCCREATE:
    case WM_NCDESTROY:
    case WM_DESTROY:
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_NCPAINT:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_GETDLGCODE:
    case WM_GETFONT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_TIMER: return true;
    default: return false;
  }
}

}  // namespace win::commctrl
