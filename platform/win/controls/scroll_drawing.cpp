// Geometry and drawing of scroll bars, for the "ScrollBar" class and for the
// scroll bars of windows.
#include <algorithm>

#include "scroll_internal.h"

namespace win::controls {

// Keeps a SCROLLINFO within its limits and converts between positions and pixels. ApplyScrollInfo
// clamps what is set, MeasureScroll turns the state into arrow and thumb lengths, and ScrollPartAt
// and ScrollPosFromThumb read pointer places against that geometry. DrawScrollBar measures with
// the same function, so drawing and hit testing agree. The largest position is the one where the
// last page begins: 0 to 100 with a page of 10 gives 91.
int MaxScrollPos(const SCROLLINFO& i) {
  int page = static_cast<int>(i.nPage);
  return page > 0 ? std::max(i.nMin, i.nMax - page + 1) : i.nMax;
}

void ApplyScrollInfo(SCROLLINFO& to, const SCROLLINFO& from) {
  if (from.fMask & SIF_RANGE) {
    to.nMin = from.nMin;
    to.nMax = from.nMax;
  }
  if (from.fMask & SIF_PAGE) to.nPage = from.nPage;
  if (from.fMask & SIF_POS) to.nPos = from.nPos;
  // The page is clamped before the position because MaxScrollPos depends on it. With 0 to 100, a
  // page of 500 becomes 101 and leaves 0 as the only position.
  to.nPage = std::min<UINT>(to.nPage, static_cast<UINT>(std::max(0, to.nMax - to.nMin + 1)));
  to.nPos = std::clamp(to.nPos, to.nMin, MaxScrollPos(to));
}

void ReadScrollInfo(const SCROLLINFO& from, SCROLLINFO& to) {
  if (to.fMask & SIF_RANGE) {
    to.nMin = from.nMin;
    to.nMax = from.nMax;
  }
  if (to.fMask & SIF_PAGE) to.nPage = from.nPage;
  if (to.fMask & SIF_POS) to.nPos = from.nPos;
  // ApplyScrollInfo has no counterpart for this field, so callers can read the drag position but
  // not set it.
  if (to.fMask & SIF_TRACKPOS) to.nTrackPos = from.nTrackPos;
}

ScrollGeometry MeasureScroll(const SCROLLINFO& i, int length, int breadth) {
  // A bar too short for two full arrows gives each half its length and leaves next to no track.
  int arrow = std::min(breadth, length / 2);
  int track = std::max(0, length - 2 * arrow);
  int range = i.nMax - i.nMin + 1;
  // The product is taken in 64 bits so that large pages cannot overflow. Length 200, breadth 16,
  // range 0 to 100, page 10: arrows 16, track 168, thumb 1680 / 101 = 16; position 50 starts the
  // thumb at 16 + 152 * 50 / 91 = 99.
  int thumb = i.nPage ? static_cast<int>(static_cast<long long>(track) * static_cast<int>(i.nPage) / std::max(range, 1))
                      : std::min(breadth, track);
  // At least 8 pixels to grab, or the whole track if that is shorter; the inner min keeps the
  // clamp bounds in order.
  thumb = std::clamp(thumb, std::min(8, track), track);
  int span = MaxScrollPos(i) - i.nMin;
  int start = arrow + (span > 0 ? static_cast<int>(static_cast<long long>(track - thumb) * (i.nPos - i.nMin) / span) : 0);
  return ScrollGeometry{arrow, length, start, thumb};
}

int ScrollPartAt(const ScrollGeometry& g, int at) {
  if (at < g.arrow) return SB_LINEUP;
  if (at >= g.length - g.arrow) return SB_LINEDOWN;
  if (at < g.thumbStart) return SB_PAGEUP;
  if (at >= g.thumbStart + g.thumbSize) return SB_PAGEDOWN;
  return SB_THUMBTRACK;
}

int ScrollPosFromThumb(const SCROLLINFO& i, const ScrollGeometry& g, int thumbStart) {
  int room = g.length - 2 * g.arrow - g.thumbSize;
  int span = MaxScrollPos(i) - i.nMin;
  // The thumb cannot move here, and the division below would be by zero.
  if (room <= 0 || span <= 0) return i.nMin;
  int offset = std::clamp(thumbStart - g.arrow, 0, room);
  // Adding room / 2 rounds to the nearest position. In the example of MeasureScroll, a start of 99
  // gives (83 * 91 + 76) / 152 = 50 again.
  return i.nMin + static_cast<int>((static_cast<long long>(offset) * span + room / 2) / room);
}

namespace {

void DrawArrow(HDC dc, RECT r, bool vertical, bool first, bool pushed, bool enabled) {
  FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
  RECT edge = r;
  DrawEdge(dc, &edge, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  auto triangle = [&](int dx, int dy, HBRUSH brush) {
    for (int k = 0; k < 4; ++k) {
      // Four lines, 1, 3, 5 and 7 pixels long, form the triangle; the second arrow runs from 7
      // down to 1.
      RECT line = vertical ? (first ? RECT{cx - k, cy - 2 + k, cx + k + 1, cy - 1 + k} : RECT{cx - 3 + k, cy - 1 + k, cx + 4 - k, cy + k})
                           : (first ? RECT{cx - 2 + k, cy - k, cx - 1 + k, cy + k + 1} : RECT{cx - 1 + k, cy - 3 + k, cx + k, cy + 4 - k});
      OffsetRect(&line, dx, dy);
      FillRect(dc, &line, brush);
    }
  };
  if (enabled) {
    triangle(0, 0, GetSysColorBrush(COLOR_BTNTEXT));
  } else {
    // The highlight goes first, one pixel down and right, so that the shadow covers it and the
    // arrow looks engraved.
    triangle(1, 1, GetSysColorBrush(COLOR_3DHILIGHT));
    triangle(0, 0, GetSysColorBrush(COLOR_3DSHADOW));
  }
}

}  // namespace

void DrawScrollBar(HDC dc, RECT rc, bool vertical, const ScrollState& s, bool enabled, HBRUSH track) {
  FillRect(dc, &rc, track ? track : GetSysColorBrush(COLOR_SCROLLBAR));
  int length = vertical ? rc.bottom - rc.top : rc.right - rc.left;
  int breadth = vertical ? rc.right - rc.left : rc.bottom - rc.top;
  ScrollGeometry g = MeasureScroll(s.info, length, breadth);
  auto span = [&](int from, int to) {
    return vertical ? RECT{rc.left, rc.top + from, rc.right, rc.top + to}
                    : RECT{rc.left + from, rc.top, rc.left + to, rc.bottom};
  };
  // A page that covers the range leaves nothing to scroll, so both arrows are grayed and no thumb
  // is drawn.
  bool hasRange = s.info.nMax > s.info.nMin && MaxScrollPos(s.info) > s.info.nMin;
  bool firstOn = enabled && hasRange && !(s.disabledArrows & ESB_DISABLE_LTUP);
  bool lastOn = enabled && hasRange && !(s.disabledArrows & ESB_DISABLE_RTDN);
  DrawArrow(dc, span(0, g.arrow), vertical, true, s.pressedCode == SB_LINEUP, firstOn);
  DrawArrow(dc, span(g.length - g.arrow, g.length), vertical, false, s.pressedCode == SB_LINEDOWN, lastOn);
  if (firstOn || lastOn) {
    if (s.pressedCode == SB_PAGEUP || s.pressedCode == SB_PAGEDOWN) {
      RECT pressed = s.pressedCode == SB_PAGEUP ? span(g.arrow, g.thumbStart)
                                                : span(g.thumbStart + g.thumbSize, g.length - g.arrow);
      FillRect(dc, &pressed, GetSysColorBrush(COLOR_3DDKSHADOW));
    }
    RECT thumb = span(g.thumbStart, g.thumbStart + g.thumbSize);
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_3DFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
  }
}

}  // namespace win::controls
