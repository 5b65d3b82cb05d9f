/*
 * Checks the framework's small value types: colours, font size lists, dates and times, version
 * numbers and the record buffer passed to the user interface, together with the recursive lock and
 * the shared global buffer. Most stored forms are tested by writing to a memory stream, going back
 * to its start and reading into a fresh object in the same order. Damaged or incomplete input must
 * end in a YException.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "FrameworkErrors.h"
#include "GlobalBuffer.h"
#include "RBufferStream.h"
#include "RColor.h"
#include "RCriticalSection.h"
#include "RDate.h"
#include "RFontSizeInfo.h"
#include "RStorage.h"
#include "RUIContextData.h"
#include "RVersionInfo.h"

namespace {

TEST(ColorTest, SolidAndNoColourRoundTripThroughAnArchive) {
  RBufferStream stream;
  RStorage storage(&stream);
  RColor(RSolidColor(10, 20, 30)).Write(storage);
  RColor().Write(storage);
  storage << RSolidColor(kYellow);
  stream.SeekAbsolute(0);
  // The second colour starts as red, so it can be transparent afterwards only if Read replaced it.
  RColor solid, none(kRed);
  solid.Read(storage);
  none.Read(storage);
  RSolidColor yellow;
  storage >> yellow;
  EXPECT_EQ(solid.GetColorType(), RColor::kSolid);
  EXPECT_EQ(solid.GetSolidColor(), RSolidColor(10, 20, 30));
  EXPECT_TRUE(none.IsTransparent());
  EXPECT_EQ(static_cast<COLORREF>(yellow), RGB(255, 255, 0));

  const uint8_t unknownKind[] = {9, 0, 0, 0, 0};
  RBufferStream bad(unknownKind, sizeof unknownKind);
  RStorage badStorage(&bad);
  EXPECT_THROW(solid.Read(badStorage), YException);
}

TEST(ColorTest, DarkenAndLightenMoveTowardsBlackAndWhite) {
  RSolidColor color(100, 200, 50);
  // Each channel loses half its value: 100, 200, 50 become 50, 100, 25.
  color.DarkenBy(0.5);
  EXPECT_EQ(color, RSolidColor(50, 100, 25));
  color.LightenBy(1.0);
  EXPECT_EQ(color, RSolidColor(kWhite));
  color.DarkenBy(7);  // clamped
  EXPECT_EQ(color, RSolidColor(kBlack));
}

TEST(FontSizeInfoTest, SeventeenValuesInOrderAndStored) {
  // The smallest size comes first, then the fourteen sizes offered, then the largest and the
  // default.
  const RFontSizeInfo sign(4, 4, 6, 8, 10, 12, 16, 18, 24, 28, 32, 36, 42, 72, 144, 144, 32);
  EXPECT_EQ(sign.GetMinFontSize(), 4);
  EXPECT_EQ(sign.GetMaxFontSize(), 144);
  EXPECT_EQ(sign.GetDefaultFontSize(), 32);
  RArray<int32_t> sizes = sign.GetFontSizes();
  ASSERT_EQ(sizes.Count(), 14);
  EXPECT_EQ(sizes[0], 4);
  EXPECT_EQ(sizes[13], 144);

  RBufferStream stream;
  RStorage storage(&stream);
  sign.Write(storage);
  // Seventeen values of four bytes each.
  EXPECT_EQ(stream.GetSize(), 68u);
  stream.SeekAbsolute(0);
  RFontSizeInfo back;
  back.Read(storage);
  EXPECT_TRUE(back == sign);
  EXPECT_EQ(RFontSizeInfo().GetMinFontSize(), 6);
  EXPECT_EQ(RFontSizeInfo().GetMaxFontSize(), 72);
}

TEST(DateTest, DaysSinceBaseAndWeekdays) {
  EXPECT_EQ(RDate::GetDaysSinceBase(1, 1, 1900), 0);
  EXPECT_EQ(RDate(1, 1, 1900).GetDayOfWeek(), 2);  // a Monday
  const RDate july4(7, 4, 2000);
  EXPECT_EQ(july4.GetDayOfWeek(), 3);  // a Tuesday
  // Weekdays run from 1 for Sunday to 7. Day 0 was a Monday, hence the added 1: (0 + 1) % 7 + 1 =
  // 2.
  EXPECT_EQ(((july4.GetDaysSinceBase() + 1) % 7) + 1, 3);
  EXPECT_EQ(RDate(3, 1, 2000) - RDate(2, 1, 2000), 29);  // leap year
  EXPECT_EQ(RDate(13, 1, 1999), RDate(1, 1, 2000));      // month past December
  EXPECT_EQ(RDate(12, 31, 1899).GetDaysSinceBase(), -1);
  const RDate back = RDate::FromDaysSinceBase(july4.GetDaysSinceBase());
  EXPECT_EQ(back.GetYear(), 2000);
  EXPECT_EQ(back.GetMonth(), 7);
  EXPECT_EQ(back.GetDay(), 4);
  // 1900 divides by 100 but not by 400, so it is no leap year, unlike 2000 above.
  EXPECT_EQ(RDate::GetDaysInMonth(2, 1900), 28);
  EXPECT_EQ(RDate::GetDayName(1, RDate::kFullName), "Domenica");
  EXPECT_EQ(RDate::GetMonthName(7, RDate::kAbbreviation), "Lug");
}

// Catches a stored day count at the ends of its range taken as a date: a calendar's
// steps from it overflow. Years 1 to 9999 read back; the weekday of any count is sound.
TEST(DateTest, AStoredDateOutsideTheYearsOneTo9999IsDamaged) {
  // Both ends of the range are tested from both sides: the first and last valid day, and the day
  // just beyond each.
  const struct {
    int32_t days;
    bool valid;
  } cases[] = {{RDate::GetDaysSinceBase(1, 1, 1), true},         {RDate::GetDaysSinceBase(12, 31, 9999), true},
               {RDate::GetDaysSinceBase(1, 1, 1) - 1, false},    {RDate::GetDaysSinceBase(1, 1, 10000), false},
               {INT32_MAX, false},                               {INT32_MIN, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    RBufferStream stream;
    RStorage storage(&stream);
    // Writing accepts any count; the range is checked only when it is read.
    RDate::FromDaysSinceBase(c.days).Write(storage);
    stream.SeekAbsolute(0);
    RDate read;
    if (c.valid) {
      read.Read(storage);
      EXPECT_EQ(read.GetDaysSinceBase(), c.days);
    } else {
      EXPECT_THROW(read.Read(storage), YException);
    }
    // In C++ the remainder of a negative number is negative, so the plain weekday formula would
    // fall below 1 for days before 1900, and adding 1 to INT32_MAX would overflow.
    EXPECT_GE(RDate::FromDaysSinceBase(c.days).GetDayOfWeek(), 1);
  }
}

TEST(DateTest, FormatStringTokensOfTheCalendarTitles) {
  const RDateTime when(RDate(7, 4, 2000), RTime(15, 7, 0, false));
  EXPECT_EQ(when.FormatString("%dY"), "2000");
  EXPECT_EQ(when.FormatString("%dM %dY"), "Luglio 2000");
  EXPECT_EQ(when.FormatString("Week of %dM %dad, %dY"), "Week of Luglio 4, 2000");
  EXPECT_EQ(when.FormatString("%dM %dad, %dY"), "Luglio 4, 2000");
  // Here %dm is the month without a leading zero, %dy the year in two digits and %tH the time on
  // the twelve-hour clock. A doubled percent sign gives one, and the unknown %x is left as it
  // stands.
  EXPECT_EQ(when.FormatString("%dD %dm/%dy %tH %tP 100%% %x"), "Marted\xEC 7/00 3:07 pm 100% %x");
}

TEST(DateTest, TimeFormatsOnBothClocksAndRoundTrips) {
  RMBCString ampm;
  // On the twelve-hour clock both hour 0 and hour 12 are shown as 12, and only the am or pm text
  // tells them apart.
  EXPECT_EQ(RTime(0, 30).Format(false, &ampm), "12:30");
  EXPECT_EQ(ampm, "am");
  EXPECT_EQ(RTime(12, 55).Format(false, &ampm), "12:55");
  EXPECT_EQ(ampm, "pm");
  EXPECT_EQ(RTime(13, 0).Format(true, &ampm), "13:00");
  // The 24-hour format clears the text left by the previous call.
  EXPECT_TRUE(ampm.IsEmpty());
  // Adding minutes wraps at midnight: 1410 + 60 = 1470, less the 1440 of a day, is 30.
  EXPECT_EQ((RTime(23, 30) + 60).GetMinutesSinceMidnight(), 30);

  RBufferStream stream;
  RStorage storage(&stream);
  const RDateTime when(RDate(2, 29, 2000), RTime(8, 30, 5, false));
  when.Write(storage);
  stream.SeekAbsolute(0);
  RDateTime back;
  back.Read(storage);
  EXPECT_TRUE(back == when);
  const uint8_t badTime[] = {0, 0, 0, 0, 25, 0, 0, 0, 0, 0, 1};
  RBufferStream bad(badTime, sizeof badTime);
  RStorage badStorage(&bad);
  EXPECT_THROW(back.Read(badStorage), YException);
}

TEST(ValuesTest, UIContextDataReadsWholeRecordsOrThrows) {
  RUIContextData data;
  data << uint32_t(7) << uint8_t(1);
  uint32_t id = 0;
  data >> id;
  EXPECT_EQ(id, 7u);
  uint32_t tooMuch = 0;
  // Only the single flag byte is left, too little for four.
  EXPECT_THROW(data >> tooMuch, YException);
  uint8_t flag = 0;
  data >> flag;  // the failed read moved nothing
  EXPECT_EQ(flag, 1);
}

TEST(ValuesTest, VersionNumber) {
  RVersionInfo version;
  // The number stays 0 until GetVersionInfo fetches it.
  EXPECT_EQ(version.GetVersionNumber(), 0);
  version.GetVersionInfo();
  EXPECT_EQ(version.GetVersionNumber(), 500);
}

// The lock is recursive for its owner and excludes other threads.
TEST(ValuesTest, LockIsRecursiveAndExclusive) {
  RCriticalSection section;
  int counter = 0;
  auto work = [&] {
    for (int i = 0; i < 1000; ++i) {
      RLock outer(section);
      // The same thread takes the lock a second time; a lock that is not recursive would hang
      // here. The counter is a plain int, so without exclusion between the threads increments
      // could be lost and the total fall short of 2000.
      RLock inner(section);
      ++counter;
    }
  };
  std::thread a(work), b(work);
  a.join();
  b.join();
  EXPECT_EQ(counter, 2000);
}

TEST(ValuesTest, GlobalBufferIsSharedOneCallerAtATime) {
  char* first = GetGlobalBuffer();
  // The first buffer is still in use, so this call must get different memory. Once both are
  // released, the next caller gets the first buffer again.
  char* second = GetGlobalBuffer(100);
  EXPECT_NE(first, second);
  // The last byte of 64 KB, which the default request must provide.
  first[65535] = 'x';
  ReleaseGlobalBuffer(second);
  ReleaseGlobalBuffer(first);
  char* again = GetGlobalBuffer();
  EXPECT_EQ(again, first);
  ReleaseGlobalBuffer(again);
}

}  // namespace
