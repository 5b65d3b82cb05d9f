// A calendar's start date as the month and year dialogs edit it.
#pragma once

#include <cstdint>

#include "RDate.h"

struct RCalendarStartDate {
  // Today's year, day and month; the choices and the hour are left to the caller.
  RCalendarStartDate();
  // Filled from `dateTime`.
  explicit RCalendarStartDate(const RDateTime& dateTime);

  // The year is the leading digits of the year text (0 without any); the time is the
  // hour (mod 24) with no minutes; the day is clamped to the month's length.
  RDateTime ToDateTime() const;

  char fYearText[8] = {};
  int32_t fFirstTimeChoice = 0;
  int32_t fSecondTimeChoice = 0;
  uint16_t fDay = 0;
  uint16_t fHour = 0;
  uint16_t fMonth = 0;
};

// What shows the month and year dialogs, whose templates are the picker library's. The
// running program sets one; without it the dialogs cannot be shown.
class RCalendarDateDialogs {
 public:
  virtual ~RCalendarDateDialogs() = default;
  // The modal result: 1 when confirmed (the record then holds the choice), 0 when
  // cancelled, -1 when the dialog could not be made.
  virtual int RunYearDialog(RCalendarStartDate& date) = 0;
  virtual int RunMonthDialog(RCalendarStartDate& date) = 0;

  static RCalendarDateDialogs* GetDialogs();
  static void SetDialogs(RCalendarDateDialogs* dialogs);
};
