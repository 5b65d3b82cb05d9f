/*
 * Runs a month calendar control on a real parent window and checks that its range and selection
 * read back as set. The fixture makes the popup parent before each test, because the calendar is
 * created as its child, and destroys it afterwards. The single test builds on its own state: a
 * range, then a selection inside it, then refused selections that must leave that one standing.
 */
#include "mfc/CMonthCalCtrl.h"

#include <gtest/gtest.h>

namespace {

class CMonthCalCtrlTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(m_calendar.Create(WS_VISIBLE, CPoint(10, 10), &m_parent, 1218));
  }
  void TearDown() override { m_parent.DestroyWindow(); }
  CWnd m_parent;
  CMonthCalCtrl m_calendar;
};

// Catches range bounds passed in the wrong slots or without their flags, and
// selections outside the range accepted.
TEST_F(CMonthCalCtrlTest, RangeAndSelection) {
  CRect window;
  m_calendar.GetWindowRect(&window);
  EXPECT_GT(window.Width(), 0);

  const COleDateTime first(1753, 1, 1, 0, 0, 0);
  const COleDateTime last(9999, 12, 31, 0, 0, 0);
  ASSERT_TRUE(m_calendar.SetRange(&first, &last));
  COleDateTime low;
  COleDateTime high;
  EXPECT_EQ(m_calendar.GetRange(&low, &high), static_cast<DWORD>(GDTR_MIN | GDTR_MAX));
  EXPECT_EQ(low, first);
  EXPECT_EQ(high, last);

  COleDateTime start;
  start.SetDateTime(2026, 12, 1, 0, 0, 0);
  EXPECT_TRUE(m_calendar.SetCurSel(start));
  COleDateTime chosen;
  ASSERT_TRUE(m_calendar.GetCurSel(chosen));
  EXPECT_EQ(chosen, start);
  EXPECT_FALSE(m_calendar.SetCurSel(COleDateTime(1752, 12, 31, 0, 0, 0)));
  // There is no 30 February, so this date is refused for being invalid, not for its place in the
  // range.
  EXPECT_FALSE(m_calendar.SetCurSel(COleDateTime(2026, 2, 30, 0, 0, 0)));
  ASSERT_TRUE(m_calendar.GetCurSel(chosen));
  EXPECT_EQ(chosen, start);

  // A null bound lifts the limit set earlier, so only GDTR_MAX is reported.
  EXPECT_TRUE(m_calendar.SetRange(nullptr, &last));
  EXPECT_EQ(m_calendar.GetRange(&low, &high), static_cast<DWORD>(GDTR_MAX));
  COleDateTime broken(2026, 2, 30, 0, 0, 0);
  EXPECT_FALSE(m_calendar.SetRange(&broken, nullptr));

  EXPECT_EQ(m_calendar.SetMonthDelta(12), 1);
  EXPECT_EQ(m_calendar.GetMonthDelta(), 12);
}

}  // namespace
