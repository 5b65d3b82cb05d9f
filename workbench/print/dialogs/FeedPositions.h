// The feed positions of envelopes and half sheets as the feed dialogs offer them:
// the cells of the dialogs' buttons, and the picture of each feed. No windows here.
#pragma once

#include <cstdint>

namespace feed {

// Envelope cells: e = column + 6 x moved + 12 x rotated, plus 24 for flap side up.
inline constexpr int32_t kCellsPerVariant = 24;
inline constexpr int32_t kColumns = 6;

// The cell of an envelope feed position (0 to 47), or -1 for one outside the cells
// (6, 7, 20, 21 and anything beyond 0 to 27) stamp side up, 23 flap side up.
int32_t EnvelopeCell(int32_t position, bool stampSideUp);
// The position of cell `cell` (0 to 47, taken modulo 48); 0 for a negative cell.
int32_t EnvelopeCellPosition(int32_t cell);
// Whether the position moves the print area or turns the envelope by 180 degrees.
bool IsMoved(int32_t position);
bool IsRotated(int32_t position);
// The position at `column` (a column outside 0 to 5 counts as 0) with the switches.
int32_t EnvelopePosition(int32_t column, bool moved, bool rotated, bool stampSideUp);
// The picture of a feed, 0 when there is none.
uint32_t EnvelopePicture(int32_t position, bool stampSideUp);

// Half sheets: three buttons, positions 21, 7 and 0.
inline constexpr int32_t kStatementCells = 3;
int32_t StatementCellPosition(int32_t cell);
// 2 for position 0, 1 for 7, 0 for any other.
int32_t StatementCell(int32_t position);
uint32_t StatementPicture(int32_t position);

}  // namespace feed
