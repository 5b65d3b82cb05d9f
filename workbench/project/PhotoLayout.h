// The fixed photo layouts: for each photo project type the groups of prints of one
// size (columns x rows, width x height in local units, turn in degrees) spread over
// the sheet.
#pragma once

#include <cstdint>

#include "RArray.h"
#include "RPoint.h"
#include "RRect.h"

struct RPhotoGroup {
  int32_t columns;
  int32_t rows;
  int32_t width;
  int32_t height;
  float turn;
};

struct RPhotoLayout {
  int32_t projectType;
  bool freeLayout;
  RPhotoGroup groups[3];
};

// The layout of a photo type; a type without a row of its own gets a free layout,
// which leaves the panel to the base layout.
const RPhotoLayout& FindPhotoLayout(int32_t projectType);

// The top-left corners of the prints in `area`, rows following each other down the
// sheet for orientation 0 and across it for orientation 1, evenly spaced.
void ComputePhotoPositions(const RPhotoLayout& layout, const RIntRect& area, int32_t orientation,
                           RArray<RIntPoint>& positions);

// The group of print `index`; null past the last print.
const RPhotoGroup* FindPhotoGroup(const RPhotoLayout& layout, int32_t index);
