// The grid style change of a calendar: the fonts of every text item and the line
// colour taken from an edited copy of the grid; the daily kind also swaps its 24-hour
// clock and the monthly kind its three options. Doing it again swaps back.
#pragma once

#include <vector>

#include "RColor.h"
#include "RUndoableAction.h"
#include "YFont.h"

class RCalendarDocument;
class RCalendarGrid;
class RDayGrid;
class RMonthGrid;

class RChangeGridAttributesAction : public RUndoableAction {
 public:
  // Takes a snapshot of `edited` (the caller keeps it).
  RChangeGridAttributesAction(RCalendarDocument* document, const RCalendarGrid& edited);
  ~RChangeGridAttributesAction() override;
  bool Do() override;
  void Undo() override;
  bool WriteScript(RScript& script) const override;

 protected:
  virtual void SwapKindAttributes() {}
  RCalendarDocument* GetDocument() const { return m_pDocument; }

 private:
  void Swap();

  RCalendarDocument* m_pDocument;
  // One font per text item; a height of 0 means the item has none.
  std::vector<YFont> m_Fonts;
  RColor m_LineColor;
};

class RChangeDailyGridAttributesAction : public RChangeGridAttributesAction {
 public:
  RChangeDailyGridAttributesAction(RCalendarDocument* document, const RDayGrid& edited);

 private:
  void SwapKindAttributes() override;
  bool m_f24Hour;
};

class RChangeMonthlyGridAttributesAction : public RChangeGridAttributesAction {
 public:
  RChangeMonthlyGridAttributesAction(RCalendarDocument* document, const RMonthGrid& edited);

 private:
  void SwapKindAttributes() override;
  uint8_t m_Options[3];
};

using RChangeWeeklyGridAttributesAction = RChangeGridAttributesAction;
using RChangeYearlyGridAttributesAction = RChangeGridAttributesAction;
