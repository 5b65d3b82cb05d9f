/*
 * Checks the date type and its span against values worked out by hand. A DATE counts days from 30
 * December 1899 in its whole part and holds the time of day in its fraction, which runs forward
 * even when the number is negative. Most of the tests come back to that rule, through conversion,
 * comparison, arithmetic or range limits. The rest cover Italian formatting, parsing, and
 * conversion to and from SYSTEMTIME and time_t.
 */
#include "mfc/COleDateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DateCase {
  int year, month, day, hour, minute, second;
  bool valid;
  DATE expected;
};

// Catches a wrong epoch, leap-year rule, range bound or time sign before 1900.
TEST(COleDateTimeTest, PartsToDateTable) {
  // In -1.25 the whole part -1 means 29 December 1899 and the fraction .25 means 06:00 on that
  // day, not six hours before it. The last valid row adds 86399 of 86400 seconds to the final day.
  const DateCase cases[] = {
      {1899, 12, 30, 0, 0, 0, true, 0.0},
      {1899, 12, 31, 0, 0, 0, true, 1.0},
      {1899, 12, 29, 6, 0, 0, true, -1.25},
      {1900, 3, 1, 0, 0, 0, true, 61.0},  // 1900 has no 29 February
      {2024, 2, 29, 12, 0, 0, true, 45351.5},
      {2026, 12, 17, 0, 0, 0, true, 46373.0},
      {100, 1, 1, 0, 0, 0, true, -657434.0},
      {9999, 12, 31, 23, 59, 59, true, 2958465.0 + 86399.0 / 86400.0},
      {1900, 2, 29, 0, 0, 0, false, 0},
      {2100, 2, 29, 0, 0, 0, false, 0},
      {99, 12, 31, 0, 0, 0, false, 0},
      {10000, 1, 1, 0, 0, 0, false, 0},
      {2026, 13, 1, 0, 0, 0, false, 0},
      {2026, 4, 31, 0, 0, 0, false, 0},
      {2026, 1, 1, 24, 0, 0, false, 0},
      {2026, 1, 1, 0, 60, 0, false, 0},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    const COleDateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second);
    ASSERT_EQ(date.GetStatus(), c.valid ? COleDateTime::valid : COleDateTime::invalid);
    if (!c.valid) {
      // An invalid date answers -1 for its parts, so callers can tell it from a real year.
      EXPECT_EQ(date.GetYear(), -1);
      continue;
    }
    // One second is about 1.2e-5 of a day, so this tolerance is far too small to hide an error of
    // a second.
    EXPECT_NEAR(date.m_dt, c.expected, 1e-9);
    // Built from the expected number and not from date.m_dt, so a mistake in one direction cannot
    // cancel the same mistake in the other.
    const COleDateTime back(c.expected);
    EXPECT_EQ(back.GetYear(), c.year);
    EXPECT_EQ(back.GetMonth(), c.month);
    EXPECT_EQ(back.GetDay(), c.day);
    EXPECT_EQ(back.GetHour(), c.hour);
    EXPECT_EQ(back.GetMinute(), c.minute);
    EXPECT_EQ(back.GetSecond(), c.second);
  }
}

// Catches weekdays or year days counted from the wrong origin.
TEST(COleDateTimeTest, DayOfWeekAndYear) {
  EXPECT_EQ(COleDateTime(0.0).GetDayOfWeek(), 7);  // a Saturday
  // Days count from 1 for Sunday, so 5 is Thursday.
  EXPECT_EQ(COleDateTime(2026, 12, 17, 0, 0, 0).GetDayOfWeek(), 5);
  EXPECT_EQ(COleDateTime(100, 1, 1, 0, 0, 0).GetDayOfWeek(), 6);
  EXPECT_EQ(COleDateTime(2024, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
  EXPECT_EQ(COleDateTime(2023, 12, 31, 0, 0, 0).GetDayOfYear(), 365);
}

// Catches a DATE outside the range taken as valid, or the last second rounded
// into year 10000.
TEST(COleDateTimeTest, RawValuesOutsideTheRangeAreInvalid) {
  EXPECT_EQ(COleDateTime(-657435.0).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(COleDateTime(2958466.0).GetStatus(), COleDateTime::invalid);
  // Noon on 1 January 100 is -657434.5. It lies below the number for that day's midnight,
  // -657434.0, and is still valid, so a plain lower bound of -657434.0 would wrongly refuse it.
  EXPECT_EQ(COleDateTime(-657434.5).GetHour(), 12);
  // The fraction falls about 0.009 seconds short of midnight. Rounded to whole seconds it reaches
  // 1 January 10000, which is out of range, so the year reads -1.
  EXPECT_EQ(COleDateTime(2958465.9999999).GetYear(), -1);
}

// Catches comparisons or arithmetic on the raw doubles, which run backwards in
// the time of day before 30 December 1899.
TEST(COleDateTimeTest, ComparisonsAndSpansAcrossTheEpoch) {
  const COleDateTime morning(-1.25);  // 29 December 1899, 06:00
  const COleDateTime evening(-1.75);  // 29 December 1899, 18:00
  // As raw doubles -1.75 is less than -1.25, the opposite of the order in time.
  EXPECT_LT(morning, evening);
  EXPECT_NEAR((evening - morning).GetTotalHours(), 12.0, 1e-9);

  // Midnight on 29 December is -1.0; a day and a half later is noon on 30 December, which is 0.5.
  const COleDateTime noon = COleDateTime(1899, 12, 29, 0, 0, 0) + COleDateTimeSpan(1, 12, 0, 0);
  EXPECT_NEAR(noon.m_dt, 0.5, 1e-9);
  // One day before noon on 30 December is noon on 29 December, written -1.5. Plain subtraction
  // would give -0.5, which has the whole part of the wrong day.
  EXPECT_NEAR((COleDateTime(0.5) - COleDateTimeSpan(1.0)).m_dt, -1.5, 1e-9);

  const COleDateTimeSpan february = COleDateTime(2024, 3, 1, 0, 0, 0) - COleDateTime(2024, 2, 1, 0, 0, 0);
  EXPECT_EQ(february.GetDays(), 29);
  EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
  // An invalid operand makes the result invalid instead of being counted from some default day.
  EXPECT_EQ((COleDateTime(2026, 2, 30, 0, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
}

// Catches span parts that lose the rounding to seconds or the sign.
TEST(COleDateTimeTest, SpanPartsAndFormat) {
  const COleDateTimeSpan span(2, 3, 4, 5);
  EXPECT_EQ(span.GetDays(), 2);
  EXPECT_EQ(span.GetHours(), 3);
  EXPECT_EQ(span.GetMinutes(), 4);
  EXPECT_EQ(span.GetSeconds(), 5);
  EXPECT_EQ(std::string(span.Format("%D giorni %H:%M:%S")), "2 giorni 03:04:05");
  const COleDateTimeSpan back = -span;
  // Each part carries the sign, so days and hours are both negative.
  EXPECT_EQ(back.GetDays(), -2);
  EXPECT_EQ(back.GetHours(), -3);
  EXPECT_NEAR(COleDateTimeSpan(0, 0, 0, 1).GetTotalSeconds(), 1.0, 1e-9);
}

// Catches codes written in the wrong form, names not in Italian, or a default
// format that shows a midnight time or the epoch's date.
TEST(COleDateTimeTest, Format) {
  const COleDateTime date(2026, 12, 17, 9, 5, 3);
  // The byte \xEC is the accented i in Windows code page 1252, so the text is single-byte and not
  // UTF-8.
  EXPECT_EQ(std::string(date.Format("%A %#d %B %Y, %H:%M:%S")), "gioved\xEC 17 dicembre 2026, 09:05:03");
  // Here %w gives 4 for Thursday because it counts from 0 for Sunday, while GetDayOfWeek gives 5
  // for the same date. Day 351 is the 334 days up to the end of November plus 17.
  EXPECT_EQ(std::string(date.Format("%a %b %d/%m/%y %I %p %j %w %U %W %%")), "gio dic 17/12/26 09 AM 351 4 50 50 %");
  EXPECT_EQ(std::string(COleDateTime(2026, 3, 1, 0, 0, 0).Format("%#d/%#m %x")), "1/3 01/03/2026");
  EXPECT_EQ(std::string(date.Format()), "17/12/2026 09:05:03");
  EXPECT_EQ(std::string(COleDateTime(2026, 12, 17, 0, 0, 0).Format()), "17/12/2026");
  EXPECT_EQ(std::string(COleDateTime(0.25).Format()), "06:00:00");
  EXPECT_EQ(std::string(date.Format(VAR_DATEVALUEONLY)), "17/12/2026");
  EXPECT_EQ(std::string(COleDateTime(2026, 2, 30, 0, 0, 0).Format("%Y")), "");
}

// Catches accepted garbage, impossible days, or two-digit years in the wrong
// century.
TEST(COleDateTimeTest, ParseDateTime) {
  struct ParseCase {
    const char* text;
    bool ok;
    int year, month, day, hour, minute, second;
  };
  // Two-digit years split between centuries: 26 becomes 2026 and 75 becomes 1975. A time alone
  // lands on day zero, 30 December 1899. Mixed separators, as in 17/12-2026, and trailing words
  // are refused, while blanks around the text are accepted.
  const ParseCase cases[] = {
      {"17/12/2026", true, 2026, 12, 17, 0, 0, 0},
      {" 17-12-26 14:05 ", true, 2026, 12, 17, 14, 5, 0},
      {"1.3.75", true, 1975, 3, 1, 0, 0, 0},
      {"2026-12-17 14:05:30", true, 2026, 12, 17, 14, 5, 30},
      {"14:05", true, 1899, 12, 30, 14, 5, 0},
      {"31/02/2026", false, 0, 0, 0, 0, 0, 0},
      {"17/12/2026 25:00", false, 0, 0, 0, 0, 0, 0},
      {"17/12/2026 oggi", false, 0, 0, 0, 0, 0, 0},
      {"17/12-2026", false, 0, 0, 0, 0, 0, 0},
      {"", false, 0, 0, 0, 0, 0, 0},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    COleDateTime date;
    ASSERT_EQ(date.ParseDateTime(c.text), c.ok);
    if (!c.ok) {
      EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
      continue;
    }
    EXPECT_EQ(date.GetYear(), c.year);
    EXPECT_EQ(date.GetMonth(), c.month);
    EXPECT_EQ(date.GetDay(), c.day);
    EXPECT_EQ(date.GetHour(), c.hour);
    EXPECT_EQ(date.GetMinute(), c.minute);
    EXPECT_EQ(date.GetSecond(), c.second);
  }
  COleDateTime dateOnly;
  // The time is present in the text but dropped by the flag, so the hour is 0 and not 14.
  ASSERT_TRUE(dateOnly.ParseDateTime("17/12/2026 14:05", VAR_DATEVALUEONLY));
  EXPECT_EQ(dateOnly.GetHour(), 0);
}

// Catches SYSTEMTIME and time_t conversions that drop a field or the weekday.
TEST(COleDateTimeTest, SystemTimeAndTimeT) {
  SYSTEMTIME time{};
  ASSERT_TRUE(COleDateTime(2026, 12, 17, 9, 5, 3).GetAsSystemTime(time));
  EXPECT_EQ(time.wYear, 2026);
  EXPECT_EQ(time.wMonth, 12);
  EXPECT_EQ(time.wDay, 17);
  // SYSTEMTIME counts weekdays from 0 for Sunday, so Thursday is 4 here.
  EXPECT_EQ(time.wDayOfWeek, 4);
  EXPECT_EQ(time.wHour, 9);
  EXPECT_EQ(time.wSecond, 3);
  EXPECT_EQ(COleDateTime(time), COleDateTime(2026, 12, 17, 9, 5, 3));
  EXPECT_FALSE(COleDateTime(2026, 2, 30, 0, 0, 0).GetAsSystemTime(time));

  const time_t moment = 1700000000;
  // The expected parts come from the local clock rules of the machine, so the test holds in
  // whatever time zone it runs.
  std::tm local{};
  localtime_r(&moment, &local);
  const COleDateTime fromMoment(moment);
  EXPECT_EQ(fromMoment.GetYear(), local.tm_year + 1900);
  EXPECT_EQ(fromMoment.GetDayOfYear(), local.tm_yday + 1);
  EXPECT_EQ(fromMoment.GetMinute(), local.tm_min);
  // The cast selects the time_t constructor. As a DATE, -1 would be the valid day 29 December
  // 1899.
  EXPECT_EQ(COleDateTime(static_cast<time_t>(-1)).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(COleDateTime::GetCurrentTime().GetStatus(), COleDateTime::valid);
}

}  // namespace
