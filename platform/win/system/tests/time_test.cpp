/*
 * Exercises the calendar conversions in both directions and the millisecond clock against a real
 * sleep.
 */
#include <gtest/gtest.h>

#include "win/system.h"

namespace {

TEST(Time, SystemTimeAndFileTimeRoundTrip) {
  // The weekday passed in is 0, yet 2 comes back: it is derived from the date, not copied.
  SYSTEMTIME st{2000, 2, 0, 29, 13, 45, 30, 250};
  FILETIME ft{};
  ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
  SYSTEMTIME back{};
  ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
  EXPECT_EQ(back.wYear, 2000);
  EXPECT_EQ(back.wMonth, 2);
  EXPECT_EQ(back.wDay, 29);
  EXPECT_EQ(back.wDayOfWeek, 2);  // a Tuesday
  EXPECT_EQ(back.wHour, 13);
  EXPECT_EQ(back.wMilliseconds, 250);

  // 2001 has no 29 February.
  SYSTEMTIME bad{2001, 2, 0, 29, 0, 0, 0, 0};
  EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Time, TickCountAdvancesWithSleep) {
  const DWORD start = GetTickCount();
  Sleep(30);
  EXPECT_GE(static_cast<DWORD>(GetTickCount() - start), 25u);  // unsigned difference survives a wrap
}

}  // namespace
