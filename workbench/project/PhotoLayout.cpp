/*
 * Finds a photo type's row in a constant table and spreads its prints evenly over an area.
 * ComputePhotoPositions and FindPhotoGroup walk the groups in the same order, so the position at
 * an index belongs to the group found for that index, provided the list was empty before.
 */
#include "PhotoLayout.h"

namespace {

// Unused group slots are all zero and count as empty. Rows marked as free give columns and rows
// but no print size.
constexpr RPhotoLayout kLayouts[] = {
    {117, true, {{3, 2, 0, 0, 0}, {}, {}}},
    {118, false, {{3, 1, 3240, 4860, 0}, {5, 3, 1440, 2160, 0}, {}}},
    {119, false, {{1, 1, 8640, 5760, 0}, {2, 1, 4860, 3240, 0}, {4, 2, 2160, 1440, 0}}},
    {120, false, {{2, 1, 5040, 7200, 0}, {1, 1, 7200, 5040, 90}, {}}},
    {121, false, {{1, 1, 8640, 5760, 0}, {2, 2, 4860, 3240, 0}, {}}},
    {122, false, {{1, 1, 10080, 7200, 0}, {1, 1, 7200, 5040, 0}, {}}},
    {123, true, {{1, 1, 0, 0, 0}, {}, {}}},
    {124, true, {{1, 1, 0, 0, 0}, {}, {}}},
    {125, true, {{1, 1, 0, 0, 0}, {}, {}}},
    {126, true, {{3, 2, 0, 0, 0}, {}, {}}},
    {127, true, {{3, 2, 0, 0, 0}, {}, {}}},
};

constexpr RPhotoLayout kFreeLayout = {0, true, {{1, 1, 0, 0, 0}, {}, {}}};

bool IsEmpty(const RPhotoGroup& group) { return group.columns == 0 || group.rows == 0; }

}  // namespace

const RPhotoLayout& FindPhotoLayout(int32_t projectType) {
  for (const RPhotoLayout& layout : kLayouts)
    if (layout.projectType == projectType) return layout;
  return kFreeLayout;
}

void ComputePhotoPositions(const RPhotoLayout& layout, const RIntRect& area, int32_t orientation,
                           RArray<RIntPoint>& positions) {
  // Orientation 1 swaps the axes: a group's height then runs along x and its width along y.
  const bool alongX = orientation == 1;
  const int32_t alongStart = alongX ? area.left : area.top;
  const int32_t alongLength = alongX ? area.Width() : area.Height();
  const int32_t acrossStart = alongX ? area.top : area.left;
  const int32_t acrossLength = alongX ? area.Height() : area.Width();
  int32_t rows = 0, used = 0;
  for (const RPhotoGroup& group : layout.groups) {
    rows += group.rows;
    used += group.rows * group.height;
  }
  // A layout without rows has nothing to space out.
  const int32_t gap = rows != 0 ? (alongLength - used) / rows : 0;
  // Half a gap goes before the first row. For type 118 in a 12240 by 15840 area at orientation 0,
  // four rows use 11340, so the gap is 4500 / 4 = 1125 and rows start at 562 and 6547; the first
  // row's columns start at 420, 4500 and 8580.
  int32_t along = alongStart + gap / 2;
  for (const RPhotoGroup& group : layout.groups) {
    // Skipping empty groups also keeps the division by columns below from dividing by zero.
    if (IsEmpty(group)) continue;
    const int32_t cgap = (acrossLength - group.columns * group.width) / group.columns;
    for (int32_t row = 0; row < group.rows; ++row) {
      int32_t across = acrossStart + cgap / 2;
      for (int32_t column = 0; column < group.columns; ++column) {
        positions.InsertAtEnd(alongX ? RIntPoint(along, across) : RIntPoint(across, along));
        across += group.width + cgap;
      }
      along += group.height + gap;
    }
  }
}

const RPhotoGroup* FindPhotoGroup(const RPhotoLayout& layout, int32_t index) {
  int32_t end = 0;
  for (const RPhotoGroup& group : layout.groups) {
    // `end` is the running total of prints. For type 119 it goes 1, 3, 11, so index 2 falls in the
    // second group and 11 in none.
    end += group.columns * group.rows;
    if (index < end) return &group;
  }
  return nullptr;
}
