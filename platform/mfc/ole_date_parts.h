// The calendar behind COleDateTime: DATE values to and from their parts, and to
// and from a "linear" day count in which the fraction always runs forward (the
// DATE form itself goes backwards in its whole part before 30 December 1899).
#pragma once

#include "mfc/COleDateTime.h"

namespace zyl::mfc {

struct DateParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int dayOfWeek = 0;  // 0 Sunday
  int dayOfYear = 1;  // 1 for 1 January
};

// The first and last days of the valid range.
inline constexpr int kFirstYear = 100;
inline constexpr int kLastYear = 9999;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// FALSE for a value outside the valid range (or not a number); the time is
// rounded to the nearest second.
bool PartsFromDate(DATE date, DateParts& parts);
// FALSE for parts out of range; dayOfWeek and dayOfYear are ignored.
bool DateFromParts(const DateParts& parts, DATE& date);
double LinearFromDate(DATE date);
DATE DateFromLinear(double linear);
bool IsDateInRange(DATE date);

}  // namespace zyl::mfc
