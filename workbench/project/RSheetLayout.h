// The sheet a project prints on, in inches: the item size, the grid of items, the
// distance between them, where the first one starts, the cell around each, and two
// guide rectangles drawn on screen.
#pragma once

#include <cstdint>

#include "RPoint.h"
#include "RRect.h"

class RArchive;

class RSheetLayout {
 public:
  RSheetLayout() = default;
  RSheetLayout(const RRealSize& itemSize, int32_t columns, int32_t rows, const RRealSize& itemPitch,
               const RRealPoint& firstItemOffset, const RRealSize& itemCell, const RRealRect& firstGuide,
               const RRealRect& secondGuide);

  // Every limit of a valid project-type record, in field order.
  bool IsValid() const;
  // Columns with rows, and each pair of lengths, change places (a wide project).
  void Turn();

  // Eighteen 4-byte items: the ten values, then the two guides' left, top, right, bottom.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);

  bool operator==(const RSheetLayout& other) const;

  RRealSize fItemSize;
  int32_t fColumns = 1;
  int32_t fRows = 1;
  RRealSize fItemPitch;
  RRealPoint fFirstItemOffset;
  RRealSize fItemCell;
  RRealRect fFirstGuide;
  RRealRect fSecondGuide;
};
