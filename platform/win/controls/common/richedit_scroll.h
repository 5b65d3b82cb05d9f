// Scrolling over the rich edit's laid-out lines: offsets in pixels from the top
// and the left of the text.
#pragma once

#include <vector>

#include "richedit_layout.h"

namespace win::commctrl::richedit {

int ContentHeight(const std::vector<Line>& lines);
// The right edge of the widest line.
int ContentWidth(const std::vector<Line>& lines);

// The first line that shows, wholly or in part, when the view starts at `y`.
size_t FirstVisibleLine(const std::vector<Line>& lines, int y);

// The view's top after moving `count` lines down (up when negative) from `y`:
// the top of a line, so a partly shown first line counts as one.
int LineScrollTarget(const std::vector<Line>& lines, int y, int count);

}  // namespace win::commctrl::richedit
