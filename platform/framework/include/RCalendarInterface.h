// The calendar interface (id 100) of calendar component views. The caller deletes
// the object.
#pragma once

#include "RInterface.h"

class __attribute__((visibility("default"))) RCalendarInterface : public RInterface {
 public:
  // Runs the grid attribute dialog; applies a confirmed change as an undoable action.
  // True when the attributes changed.
  virtual bool EditGridAttributes() = 0;
};
