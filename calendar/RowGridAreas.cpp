/*
 * Divides a row's cell into text on the left and a square picture area on the right, and joins a
 * cell with its label.
 */
#include "RowGridAreas.h"

#include <algorithm>

namespace calendar {

RRealRect RowTextArea(const RRealRect& cell) {
  if (cell.IsEmpty()) return RRealRect();
  // A cell 1000 by 200 gives text 800 wide; the inset of 40 leaves 720 by 120. In a cell no wider
  // than high, no width remains and the result is empty.
  RRealRect text(cell.left, cell.top, std::max(cell.left, cell.right - cell.Height()), cell.bottom);
  const float inset = 0.05f * std::max(text.Width(), text.Height());
  text.Inflate(RRealSize(-inset, -inset));
  return text.IsEmpty() ? RRealRect() : text;
}

RRealRect RowIllustrationArea(const RRealRect& cell) {
  if (cell.IsEmpty()) return RRealRect();
  // The shorter side keeps the square within a narrow cell.
  const float side = std::min(cell.Height(), cell.Width());
  RRealRect square(cell.right - side, cell.top, cell.right, cell.top + side);
  const float inset = 0.05f * side;
  square.Inflate(RRealSize(-inset, -inset));
  return square;
}

RRealRect RowCellWithLabel(const RGrid& grid, const RRealSize& size, int32_t cell) {
  const RRealRect rect = grid.RGrid::GetItemRect(size, kGridCell, cell);
  if (rect.IsEmpty()) return RRealRect();
  const RRealRect label = grid.RGrid::GetItemRect(size, kGridRowLabel, cell / grid.GetColumns());
  if (label.IsEmpty()) return rect;
  RRealRect both;
  both.UnionRect(rect, label);
  return both;
}

}  // namespace calendar
