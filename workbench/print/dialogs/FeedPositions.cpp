/*
 * Translates between feed positions, button cells and pictures by table lookup, and keeps no
 * state. A cell combines the column, the two switches and the side that is up, while a position
 * leaves out the side, so the side matters only for the cell number and the choice of picture
 * table.
 */
#include "FeedPositions.h"

namespace feed {
namespace {

// Indexed by cell: cell 6 holds position 8 and cell 18 holds position 22.
constexpr int32_t kCellPositions[kCellsPerVariant] = {0,  1,  2,  3,  4,  5,  8,  9,  10, 11, 12, 13,
                                                      14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26, 27};
constexpr int32_t kPositionCount = 28;

// Pictures by position, stamp side up and flap side up.
constexpr uint32_t kStampPictures[kPositionCount] = {
    22064, 22063, 22065, 22070, 22069, 22071, 22050, 22051, 22064, 22063, 22065, 22070, 22069, 22071,
    22110, 22109, 22111, 22116, 22115, 22117, 22050, 22051, 22110, 22109, 22111, 22116, 22115, 22117};
constexpr uint32_t kFlapPictures[kPositionCount] = {
    22061, 22060, 22062, 22067, 22066, 22068, 22050, 22051, 22061, 22060, 22062, 22067, 22066, 22068,
    22107, 22106, 22108, 22113, 22112, 22114, 22050, 22051, 22107, 22106, 22108, 22113, 22112, 22114};

// This table and the next share their index, so entries must be added or moved in both.
constexpr int32_t kStatementPositions[kStatementCells] = {21, 7, 0};
constexpr uint32_t kStatementPictures[kStatementCells] = {22125, 22126, 22124};

bool IsPosition(int32_t position) { return position >= 0 && position < kPositionCount; }

}  // namespace

int32_t EnvelopeCell(int32_t position, bool stampSideUp) {
  int32_t cell = -1;
  for (int32_t e = 0; e < kCellsPerVariant; ++e) {
    if (kCellPositions[e] == position) cell = e;
  }
  return stampSideUp ? cell : cell + kCellsPerVariant;
}

// The modulo drops the side: cells 7 and 31 both give position 9.
int32_t EnvelopeCellPosition(int32_t cell) {
  if (cell < 0) return kCellPositions[0];
  return kCellPositions[cell % kCellsPerVariant];
}

bool IsMoved(int32_t position) { return (position >= 8 && position <= 13) || (position >= 22 && position <= 27); }
bool IsRotated(int32_t position) { return position >= 14 && position <= 27; }

int32_t EnvelopePosition(int32_t column, bool moved, bool rotated, bool stampSideUp) {
  if (column < 0 || column >= kColumns) column = 0;
  // Column 2, moved and rotated, is cell 2 + 6 + 12 = 20, which holds position 24.
  return EnvelopeCellPosition(column + 6 * (moved ? 1 : 0) + 12 * (rotated ? 1 : 0) +
                              (stampSideUp ? 0 : kCellsPerVariant));
}

uint32_t EnvelopePicture(int32_t position, bool stampSideUp) {
  // Positions 6, 7, 20 and 21 pass this check and have pictures although they have no cell.
  if (!IsPosition(position)) return 0;
  return stampSideUp ? kStampPictures[position] : kFlapPictures[position];
}

int32_t StatementCellPosition(int32_t cell) {
  return cell >= 0 && cell < kStatementCells ? kStatementPositions[cell] : kStatementPositions[0];
}

// The reverse of kStatementPositions, written out by hand; a change to that table must be repeated
// here.
int32_t StatementCell(int32_t position) {
  if (position == 0) return 2;
  if (position == 7) return 1;
  return 0;
}

uint32_t StatementPicture(int32_t position) {
  for (int32_t cell = 0; cell < kStatementCells; ++cell) {
    if (kStatementPositions[cell] == position) return kStatementPictures[cell];
  }
  return 0;
}

}  // namespace feed
