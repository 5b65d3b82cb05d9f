// The timepiece placement interface (id 90) of timepiece graphic views: where on the
// face the hands turn and how far they reach. The caller deletes the object.
#pragma once

#include "RInterface.h"

// Fractions of the graphic's size: where the hands turn, and how far they reach.
struct YTimepiecePlacement {
  float pivotX = 0;
  float pivotY = 0;
  float extentX = 0;
  float extentY = 0;
  bool operator==(const YTimepiecePlacement&) const = default;
};

class __attribute__((visibility("default"))) RTimepiecePlacementInterface : public RInterface {
 public:
  // The timepiece's own record: it changes with the graphic.
  virtual YTimepiecePlacement* GetPlacement() = 0;
};
