// What scroll-bar controls and the scroll bars of windows share: the clamped
// state, the geometry of arrows, track and thumb, and the classic drawing.
#pragma once

#include "controls_internal.h"

namespace win::controls {

struct ScrollState {
  SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
  UINT disabledArrows = ESB_ENABLE_BOTH;
  bool tracking = false;  // dragging the thumb
  int trackOffset = 0;    // pointer position inside the thumb
  int pressedCode = -1;   // SB_ code of the arrow or page area held down
};

// The largest position: nMax less the page, plus one.
int MaxScrollPos(const SCROLLINFO& info);

// Copies the fields `from.fMask` names and clamps page and position to the range.
void ApplyScrollInfo(SCROLLINFO& to, const SCROLLINFO& from);
// Fills the fields `to.fMask` names.
void ReadScrollInfo(const SCROLLINFO& from, SCROLLINFO& to);

// Arrow length, the bar's length, and the thumb in the track between the arrows.
struct ScrollGeometry {
  int arrow, length, thumbStart, thumbSize;
};
ScrollGeometry MeasureScroll(const SCROLLINFO& info, int length, int breadth);

// The SB_ code of the part at `at` along the bar (SB_THUMBTRACK for the thumb).
int ScrollPartAt(const ScrollGeometry& g, int at);

// The position that puts the thumb's start at `thumbStart`.
int ScrollPosFromThumb(const SCROLLINFO& info, const ScrollGeometry& g, int thumbStart);

// Draws a bar into `rc`: arrows (grayed when disabled), the track in `track` and
// the thumb when the bar is enabled and its range not empty.
void DrawScrollBar(HDC dc, RECT rc, bool vertical, const ScrollState& s, bool enabled, HBRUSH track);

// The default window procedure's part that draws and tracks the SB_HORZ and
// SB_VERT bars of windows (win/detail/default_extension.h).
bool WindowScrollBarMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace win::controls
