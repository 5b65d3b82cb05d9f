// The month and year pickers as the calendar project runs them. The shell registers
// one at start-up; without the picker library the dialogs cannot be made.
#pragma once

#include "RCalendarStartDate.h"

class RCalendarPickerDialogs : public RCalendarDateDialogs {
 public:
  int RunYearDialog(RCalendarStartDate& date) override;
  int RunMonthDialog(RCalendarStartDate& date) override;
};
