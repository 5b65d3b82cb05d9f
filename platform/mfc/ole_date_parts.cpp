/*
 * Converts DATE values to calendar parts and back through a whole day number counted from 1
 * January 1970, which kEpoch shifts to the DATE origin. PartsFromDate checks the range, splits off
 * the time and leaves the day to CivilFromDays; DateFromParts checks each part and takes the
 * opposite way through DaysFromCivil. The time is held as a magnitude in both directions, because
 * a negative DATE carries its fraction away from zero.
 */
#include "ole_date_parts.h"

#include <cmath>

namespace zyl::mfc {

namespace {

constexpr double kSecondsPerDay = 24.0 * 60 * 60;

// Days from 1 January 1970 of a day of the proleptic Gregorian calendar
// (counting eras of 400 years, with March as the first month of a year).
long long DaysFromCivil(long long year, int month, int day) {
  // January and February belong to the year before, which puts the leap day at the very end of the
  // shifted year.
  year -= month <= 2 ? 1 : 0;
  // Division truncates towards zero, so negative years are moved down first to get the floor.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  // Counts from 0 at 1 March: 1 January has shifted month 10, and (153 * 10 + 2) / 5 gives day
  // 306.
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(long long days, int& year, int& month, int& day) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365. Day 1460, the leap day closing the fourth
  // year, gives 1459 / 365 = 3 and so stays in that year.
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Must stay above the two limits, which are computed from it.
const long long kEpoch = DaysFromCivil(1899, 12, 30);
const double kFirstDate = static_cast<double>(DaysFromCivil(kFirstYear, 1, 1) - kEpoch);
// Exclusive: the day after the last one, so that every time on 31 December of kLastYear passes.
const double kEndDate = static_cast<double>(DaysFromCivil(kLastYear, 12, 31) - kEpoch + 1);

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsDateInRange(DATE date) {
  if (std::isnan(date)) return false;
  // Whole part towards zero: -657434.5 is 1 January 100 at noon.
  return std::trunc(date) >= kFirstDate && date < kEndDate;
}

double LinearFromDate(DATE date) {
  const double whole = std::trunc(date);
  // -1.25 (29 December 1899, 06:00) becomes -0.75, which can be added to and compared like an
  // ordinary number.
  return whole + std::fabs(date - whole);
}

DATE DateFromLinear(double linear) {
  // The floor keeps the fraction positive: -0.75 splits into -1 and 0.25, and returns as -1.25.
  const double whole = std::floor(linear);
  const double fraction = linear - whole;
  return whole >= 0 ? whole + fraction : whole - fraction;
}

bool PartsFromDate(DATE date, DateParts& parts) {
  if (!IsDateInRange(date)) return false;
  long long days = static_cast<long long>(std::trunc(date));
  long long seconds = std::llround(std::fabs(date - std::trunc(date)) * kSecondsPerDay);
  // A time such as 23:59:59.7 rounds to 86400 seconds and becomes midnight of the next day. Adding
  // one is right for negative dates too, as their whole part still counts forward.
  if (seconds >= static_cast<long long>(kSecondsPerDay)) {
    seconds = 0;
    ++days;
  }
  const long long civil = days + kEpoch;
  CivilFromDays(civil, parts.year, parts.month, parts.day);
  // The date fields of `parts` are already overwritten here.
  if (parts.year > kLastYear) return false;  // the last second rounded up
  parts.hour = static_cast<int>(seconds / 3600);
  parts.minute = static_cast<int>(seconds / 60 % 60);
  parts.second = static_cast<int>(seconds % 60);
  // 1 January 1970 was a Thursday.
  parts.dayOfWeek = static_cast<int>(((civil % 7) + 7 + 4) % 7);
  parts.dayOfYear = static_cast<int>(civil - DaysFromCivil(parts.year, 1, 1) + 1);
  return true;
}

bool DateFromParts(const DateParts& parts, DATE& date) {
  if (parts.year < kFirstYear || parts.year > kLastYear) return false;
  if (parts.month < 1 || parts.month > 12) return false;
  if (parts.day < 1 || parts.day > DaysInMonth(parts.year, parts.month)) return false;
  if (parts.hour < 0 || parts.hour > 23 || parts.minute < 0 || parts.minute > 59) return false;
  if (parts.second < 0 || parts.second > 59) return false;
  const double days = static_cast<double>(DaysFromCivil(parts.year, parts.month, parts.day) - kEpoch);
  const double time = (parts.hour * 3600 + parts.minute * 60 + parts.second) / kSecondsPerDay;
  date = days >= 0 ? days + time : days - time;
  return true;
}

}  // namespace zyl::mfc
