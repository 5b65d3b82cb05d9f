// The calendar interface (id 100) of calendar component views. The caller deletes
// the object.
#pragma once

#include <cstdint>

#include "RInterface.h"

class RCellContents;
class RGrid;

class __attribute__((visibility("default"))) RCalendarInterface : public RInterface {
 public:
  // Runs the grid attribute dialog; applies a confirmed change as an undoable action.
  // True when the attributes changed.
  virtual bool EditGridAttributes() = 0;
  // A new copy of the calendar's grid for the daily, weekly and monthly kinds (the
  // caller owns it); null for a yearly calendar.
  virtual RGrid* CreateGrid() = 0;
  // The selected item kind (0 nothing, 1 the grid, 10 a cell) and its index.
  virtual int32_t GetSelectedCell(int32_t& index) = 0;
  // The cell's contents, still the calendar's; null for an empty cell.
  virtual RCellContents* GetCellContents(int32_t index) = 0;
  // Puts contents (taken; null empties the cell) into the cell as an undoable action.
  // False for an index outside the grid or when the action was refused.
  virtual bool SetCellContents(int32_t index, RCellContents* contents) = 0;
};
