// The cell areas of the grids with one column of rows and a label column (daily and
// weekly): text at the left, a square for the illustration at the right end.
#pragma once

#include "RGrid.h"

namespace calendar {

// The cell without a square of the row's height at its right end, inset on every side
// by 0.05 × the larger of its width and height.
RRealRect RowTextArea(const RRealRect& cell);
// That square, inset by 0.05 × its side.
RRealRect RowIllustrationArea(const RRealRect& cell);
// The union of the cell and its row label.
RRealRect RowCellWithLabel(const RGrid& grid, const RRealSize& size, int32_t cell);

}  // namespace calendar
