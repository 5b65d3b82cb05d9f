/*
 * Derives content size and scroll positions from lines in the order LayOut stacks them, with y
 * rising.
 */
#include "richedit_scroll.h"

#include <algorithm>

namespace win::commctrl::richedit {

int ContentHeight(const std::vector<Line>& lines) {
  return lines.empty() ? 0 : lines.back().y + lines.back().height;
}

int ContentWidth(const std::vector<Line>& lines) {
  int widest = 0;
  for (const Line& line : lines)
    if (!line.edges.empty()) widest = std::max(widest, line.edges.back());
  return widest;
}

// A `y` below the content gives the last line.
size_t FirstVisibleLine(const std::vector<Line>& lines, int y) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].y + lines[i].height > y) return i;
  return lines.empty() ? 0 : lines.size() - 1;
}

int LineScrollTarget(const std::vector<Line>& lines, int y, int count) {
  if (lines.empty() || count == 0) return y;
  long first = static_cast<long>(FirstVisibleLine(lines, y));
  // Up from a partly shown line first brings that line back whole.
  if (count < 0 && lines[static_cast<size_t>(first)].y < y) ++first;
  long target = std::clamp<long>(first + count, 0, static_cast<long>(lines.size()) - 1);
  return lines[static_cast<size_t>(target)].y;
}

}  // namespace win::commctrl::richedit
