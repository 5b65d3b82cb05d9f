// Which date or time each cell of the calendar grids stands for, against python3's
// calendar module (weeks from Monday), and how far contents move with the date.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RCalendarDocuments.h"

namespace {

// Runs a python3 program and gives its output.
std::string RunPython(const std::string& program) {
  // The process id in the name keeps test processes that run at the same time from overwriting
  // each other's script.
  const std::string path = testing::TempDir() + "calendar_dates_" + std::to_string(::getpid()) + ".py";
  FILE* file = std::fopen(path.c_str(), "w");
  // A failure here gives an empty string instead of an error. The callers then read no rows, and
  // their closing counts of what was checked fail.
  if (file == nullptr) return std::string();
  std::fputs(program.c_str(), file);
  std::fclose(file);
  std::string output;
  if (FILE* pipe = ::popen(("python3 " + path).c_str(), "r")) {
    char buffer[65536];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
    ::pclose(pipe);
  }
  // The script can go only now, because pclose waits for python3 to end.
  std::remove(path.c_str());
  return output;
}

// The date is the first of the month, so GetCellOfDay(1) on the result gives the column where the
// month begins.
RMonthGrid MonthGrid(int32_t month, int32_t year) {
  RMonthGrid grid;
  grid.SetDateTime(RDateTime(RDate(month, 1, year), RTime()));
  return grid;
}

// Python's days since 1 January 1900 of a (year, month, day).
const char kPrelude[] =
    "import calendar, datetime\n"
    "base = datetime.date(1900, 1, 1).toordinal()\n";

TEST(CalendarDatesTest, EveryMonthFrom1753To9999StartsOnItsWeekday) {
  // Each printed row holds year, month, weekday of the first (0 is Monday), length, and the day
  // count of the Monday that opens the grid. September 2024 starts on a Sunday, so w is 6 and cell
  // zero is 26 August.
  const std::string output = RunPython(std::string(kPrelude) +
                                       "for y in range(1753, 10000):\n"
                                       "  for m in range(1, 13):\n"
                                       "    w, n = calendar.monthrange(y, m)\n"
                                       "    first = datetime.date(y, m, 1).toordinal() - base\n"
                                       "    print(y, m, w, n, first - w)\n");
  std::istringstream lines(output);
  int year = 0, month = 0, weekday = 0, length = 0, cellZero = 0, months = 0;
  while (lines >> year >> month >> weekday >> length >> cellZero) {
    const RMonthGrid grid = MonthGrid(month, year);
    ASSERT_EQ(grid.GetCellOfDay(1), weekday) << year << "-" << month;
    ASSERT_EQ(RDate::GetDaysInMonth(month, year), length) << year << "-" << month;
    // February 2024 starts on a Thursday, weekday 3, and has 29 days, so its last day is in cell 3
    // + 29 - 1 = 31.
    ASSERT_EQ(grid.GetCellOfDay(length), weekday + length - 1) << year << "-" << month;
    // A day past the end of the month has no cell, even though the grid still has cells after the
    // last day.
    ASSERT_EQ(grid.GetCellOfDay(length + 1), -1);
    ASSERT_EQ(grid.GetCellDate(0).GetDaysSinceBase(), cellZero) << year << "-" << month;
    ++months;
  }
  // 8247 years give 98964 rows. Without this count the test would pass when python3 is absent or
  // stops early, since the loop would simply end.
  EXPECT_EQ(months, (9999 - 1753 + 1) * 12);
}

// The years take in both ends of the range, century years without a leap day (1800, 1900, 2100)
// and one with it (2000). December 9999 starts on a Wednesday, so cells 33 to 41 lie past the last
// date python can express.
TEST(CalendarDatesTest, AllFortyTwoCellsOfSomeYears) {
  // Day counts past 9999 are python's ordinals carried on.
  const std::string output = RunPython(std::string(kPrelude) +
                                       "for y in (1753, 1800, 1900, 2000, 2100, 9999):\n"
                                       "  for m in range(1, 13):\n"
                                       "    w = calendar.monthrange(y, m)[0]\n"
                                       "    start = datetime.date(y, m, 1).toordinal() - w\n"
                                       "    cells = []\n"
                                       "    for i in range(42):\n"
                                       "      o = start + i\n"
                                       "      if o <= datetime.date.max.toordinal():\n"
                                       "        d = datetime.date.fromordinal(o)\n"
                                       "        cells.append('%d:%d:%d:%d' % (o - base, d.year, d.month, d.day))\n"
                                       "      else:\n"
                                       "        cells.append('%d:0:0:0' % (o - base))\n"
                                       "    print(y, m, ' '.join(cells))\n");
  std::istringstream lines(output);
  std::string line;
  int checked = 0;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int year = 0, month = 0;
    fields >> year >> month;
    const RMonthGrid grid = MonthGrid(month, year);
    for (int cell = 0; cell < 42; ++cell) {
      int days = 0, y = 0, m = 0, d = 0;
      char colon = 0;
      // The fields are read in the order they were printed, day count first, and colon only
      // swallows the separators.
      fields >> days >> colon >> y >> colon >> m >> colon >> d;
      const RDate date = grid.GetCellDate(cell);
      ASSERT_EQ(date.GetDaysSinceBase(), days) << year << "-" << month << " cell " << cell;
      // Year 0 marks a cell past python's last date. Only its day count can be compared.
      if (y != 0) {
        ASSERT_EQ(date.GetYear(), y);
        ASSERT_EQ(date.GetMonth(), m);
        ASSERT_EQ(date.GetDay(), d);
      }
      // Leading and trailing cells belong to the neighbouring months and must answer false. Cells
      // past 9999 carry month 0, so false is expected there too.
      ASSERT_EQ(grid.IsInMonth(cell), m == month && y == year);
    }
    ++checked;
  }
  EXPECT_EQ(checked, 6 * 12);
}

// The offset is the start column of the new month minus that of the old one. January 1753 has 31
// days, four weeks and three days, so February starts three columns further on.
TEST(CalendarDatesTest, MonthlyOffsetCountsLeadingCellsOfWeeksFromMonday) {
  struct Case {
    int32_t fromMonth, fromYear, toMonth, toYear, offset;
  } const cases[] = {
      {1, 2024, 5, 2024, 2},    // Monday to Wednesday: two cells on
      {5, 2024, 1, 2024, -2},
      {1, 2024, 9, 2024, 6},    // a Sunday start is the last cell of the first row
      {9, 2024, 1, 2024, -6},
      {4, 2018, 7, 2018, 0},    // Sunday to Sunday: none (April and July 2018)
      {4, 2018, 4, 2018, 0},
      {9, 2024, 4, 2024, -6},   // Sunday to Monday
      {2, 1800, 3, 1800, 0},    // before 1900, day counts are negative
      {1, 1753, 2, 1753, 3},
  };
  RMonthlyCalendarDocument document(nullptr, RComponentAttributes(), "Monthly Calendar", 0);
  for (const Case& c : cases) {
    const RDateTime from(RDate(c.fromMonth, 1, c.fromYear), RTime());
    const RDateTime to(RDate(c.toMonth, 1, c.toYear), RTime());
    EXPECT_EQ(document.GetCellOffset(from, to), c.offset)
        << c.fromMonth << "/" << c.fromYear << " to " << c.toMonth << "/" << c.toYear;
    // Each day of the month lands on the cell of the same day.
    const RMonthGrid before = MonthGrid(c.fromMonth, c.fromYear), after = MonthGrid(c.toMonth, c.toYear);
    // This ties the table to the grids themselves: a wrong expected offset fails here even if
    // GetCellOffset agrees with it.
    EXPECT_EQ(before.GetCellOfDay(1) + c.offset, after.GetCellOfDay(1));
  }
}

TEST(CalendarDatesTest, WeeklyAndDailyRows) {
  RWeekGrid week;
  // 30 December 2024 is a Monday, and the seven rows run over the year's end to Sunday 5 January.
  week.SetDateTime(RDateTime(RDate(12, 30, 2024), RTime()));
  EXPECT_EQ(week.GetRowDate(0), RDate(12, 30, 2024));
  EXPECT_EQ(week.GetRowDate(6), RDate(1, 5, 2025));

  RDayGrid day;
  EXPECT_EQ(day.GetRows(), 9);
  EXPECT_EQ(day.GetRowTime(0), RTime(8, 0, 0, false));
  // Rows count on from 8:00 in steps of the interval, so at 30 minutes row 8 is 8:00 plus 240
  // minutes, which is noon.
  day.SetInterval(30);
  EXPECT_EQ(day.GetRowTime(1).GetMinutesSinceMidnight(), 8 * 60 + 30);
  EXPECT_EQ(day.GetRowTime(8).GetMinutesSinceMidnight(), 12 * 60);

  RDailyCalendarDocument daily(nullptr, RComponentAttributes(), "Daily Calendar", 0);
  const RDateTime eight(RDate(1, 1, 2024), RTime(8, 0)), nine(RDate(1, 1, 2024), RTime(9, 0));
  // The first row is the start time itself, so a later start moves contents up. What stood at 9:00
  // in row 1 belongs in row 0 once the day starts at 9:00, hence -1.
  EXPECT_EQ(daily.GetCellOffset(eight, nine), -1);
  EXPECT_EQ(daily.GetCellOffset(nine, eight), 1);
  RWeeklyCalendarDocument weekly(nullptr, RComponentAttributes(), "Weekly Calendar", 0);
  // The week follows the same rule by days: starting two days later moves contents up two rows.
  // The sign is the reverse of a monthly calendar's, where a later start column moves contents
  // forward.
  EXPECT_EQ(weekly.GetCellOffset(RDateTime(RDate(1, 1, 2024), RTime()), RDateTime(RDate(1, 3, 2024), RTime())), -2);
}

TEST(CalendarDatesTest, DistinctInitials) {
  const char* const days[] = {"D", "L", "Ma", "Me", "G", "V", "S"};
  // Day numbers start at 1 for Sunday, while the array starts at 0. Martedì and mercoledì share
  // their first letter, so they need two.
  for (int32_t day = 1; day <= 7; ++day) EXPECT_EQ(RDate::GetDayName(day, RDate::kDistinctInitial), days[day - 1]);
  // Marzo and maggio differ only at the third letter, so both take three. Febbraio is the only
  // month with an F and keeps one.
  EXPECT_EQ(RDate::GetMonthName(3, RDate::kDistinctInitial), "Mar");
  EXPECT_EQ(RDate::GetMonthName(5, RDate::kDistinctInitial), "Mag");
  EXPECT_EQ(RDate::GetMonthName(2, RDate::kDistinctInitial), "F");
}

}  // namespace
