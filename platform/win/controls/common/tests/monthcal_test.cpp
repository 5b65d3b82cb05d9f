// Month calendar: selection, the 1753-9999 range, the month delta and hit tests.
#include <gtest/gtest.h>

#include "commctrl_test_support.h"
#include "win/detail/headless.h"

using commctrl_test::Parent;
namespace hl = win::headless;

namespace {

SYSTEMTIME Date(int y, int m, int d) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(m);
  st.wDay = static_cast<WORD>(d);
  return st;
}

SYSTEMTIME Selection(HWND cal) {
  SYSTEMTIME st{};
  SendMessageA(cal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
  return st;
}

MCHITTESTINFO Hit(HWND cal, int x, int y) {
  MCHITTESTINFO info{};
  info.cbSize = sizeof info;
  info.pt = {x, y};
  SendMessageA(cal, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

// The first point of the calendar whose hit test gives `code`, found by scanning.
POINT Find(HWND cal, UINT code) {
  RECT c;
  GetClientRect(cal, &c);
  for (int y = 0; y < c.bottom; y += 2)
    for (int x = 0; x < c.right; x += 2)
      if (Hit(cal, x, y).uHit == code) return {x, y};
  return {-1, -1};
}

struct Calendar : ::testing::Test {
  Parent parent;
  HWND cal = parent.Make(MONTHCAL_CLASSA, 0, 0, 0, 220, 180);
  void SetRange1753To9999() {
    SYSTEMTIME range[2] = {Date(1753, 1, 1), Date(9999, 12, 31)};
    ASSERT_TRUE(SendMessageA(cal, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range)));
  }
};

}  // namespace

// Catches a selection that loses its day, a wrong weekday, or out-of-range dates accepted.
TEST_F(Calendar, SelectionAndRange) {
  SetRange1753To9999();
  SYSTEMTIME want = Date(1998, 3, 1);
  ASSERT_TRUE(SendMessageA(cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&want)));
  SYSTEMTIME got = Selection(cal);
  EXPECT_EQ(got.wYear, 1998);
  EXPECT_EQ(got.wMonth, 3);
  EXPECT_EQ(got.wDay, 1);
  EXPECT_EQ(got.wDayOfWeek, 0);  // 1 March 1998 was a Sunday
  for (SYSTEMTIME bad : {Date(1752, 12, 31), Date(1999, 2, 29), Date(2000, 13, 1)})
    EXPECT_FALSE(SendMessageA(cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&bad)));
  SYSTEMTIME leap = Date(2000, 2, 29);
  EXPECT_TRUE(SendMessageA(cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&leap)));
  SYSTEMTIME range[2] = {};
  EXPECT_EQ(SendMessageA(cal, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)), GDTR_MIN | GDTR_MAX);
  EXPECT_EQ(range[0].wYear, 1753);
  EXPECT_EQ(range[1].wYear, 9999);
  EXPECT_EQ(range[1].wDay, 31);
  // A range that starts after it ends is refused.
  SYSTEMTIME backwards[2] = {Date(2000, 1, 2), Date(2000, 1, 1)};
  EXPECT_FALSE(SendMessageA(cal, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(backwards)));
}

// Catches a month delta that is ignored, a step past the range end, or no MCN_SELCHANGE.
TEST_F(Calendar, MonthDeltaStepsTheNextButton) {
  SetRange1753To9999();
  SYSTEMTIME start = Date(1998, 3, 31);
  SendMessageA(cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&start));
  EXPECT_EQ(SendMessageA(cal, MCM_SETMONTHDELTA, 12, 0), 1);
  EXPECT_EQ(SendMessageA(cal, MCM_GETMONTHDELTA, 0, 0), 12);
  POINT next = Find(cal, MCHT_TITLEBTNNEXT), prev = Find(cal, MCHT_TITLEBTNPREV);
  ASSERT_GE(next.x, 0);
  ASSERT_GE(prev.x, 0);
  hl::Click(cal, next.x, next.y);
  hl::PumpMessages();
  EXPECT_EQ(Selection(cal).wYear, 1999);
  EXPECT_EQ(Selection(cal).wMonth, 3);
  EXPECT_EQ(parent.codes, std::vector<UINT>{MCN_SELCHANGE});
  SendMessageA(cal, MCM_SETMONTHDELTA, 1, 0);
  SYSTEMTIME end = Date(1999, 1, 31);
  SendMessageA(cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&end));
  hl::Click(cal, next.x, next.y);
  hl::PumpMessages();
  EXPECT_EQ(Selection(cal).wMonth, 2);
  EXPECT_EQ(Selection(cal).wDay, 28);  // the day is cut to the shorter month
  SYSTEMTIME last = Date(9999, 12, 15);
  SendMessageA(cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&last));
  hl::Click(cal, next.x, next.y);
  hl::PumpMessages();
  EXPECT_EQ(Selection(cal).wYear, 9999);
  EXPECT_EQ(Selection(cal).wMonth, 12);
}

// Catches hit tests that miss the title month or give the wrong date for a cell,
// and clicks on dates that do not select and notify.
TEST_F(Calendar, HitTestsAndDateClicks) {
  SYSTEMTIME start = Date(1998, 3, 1);
  SendMessageA(cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&start));
  POINT month = Find(cal, MCHT_TITLEMONTH);
  EXPECT_GE(month.x, 0);
  EXPECT_GE(Find(cal, MCHT_TITLEYEAR).x, month.x);
  EXPECT_GE(Find(cal, MCHT_CALENDARDATEPREV).x, 0);  // the grid starts in February
  POINT date = Find(cal, MCHT_CALENDARDATE);
  ASSERT_GE(date.x, 0);
  MCHITTESTINFO info = Hit(cal, date.x, date.y);
  EXPECT_EQ(info.st.wMonth, 3);
  EXPECT_EQ(info.st.wDay, 1);
  // A later cell of the grid: the 18th is on the third or fourth row.
  RECT c;
  GetClientRect(cal, &c);
  POINT later{date.x, date.y + 3 * ((c.bottom - date.y) / 6)};
  MCHITTESTINFO laterInfo = Hit(cal, later.x, later.y);
  ASSERT_EQ(laterInfo.uHit, UINT(MCHT_CALENDARDATE));
  hl::Click(cal, later.x, later.y);
  hl::PumpMessages();
  EXPECT_EQ(Selection(cal).wDay, laterInfo.st.wDay);
  EXPECT_EQ(parent.codes, (std::vector<UINT>{MCN_SELCHANGE, MCN_SELECT}));
  MCHITTESTINFO small{};
  small.cbSize = 4;
  EXPECT_EQ(SendMessageA(cal, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&small)), -1);
}
