#include "RCalendarProject.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ProjectKindFixtures.h"
#include "ProjectTestSupport.h"
#include "RCalendarStartDate.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RPanelView.h"
#include "plugins/TestHeadlineData.h"

namespace {

using project_test::RKindTestDocument;

class RScriptedDateDialogs : public RCalendarDateDialogs {
 public:
  int RunYearDialog(RCalendarStartDate& date) override { return Run(date, m_Year); }
  int RunMonthDialog(RCalendarStartDate& date) override { return Run(date, m_Month); }

  int m_Result = 1;
  int m_Year = 0, m_Month = 0;
  int m_Shown = 0;

 private:
  int Run(RCalendarStartDate& date, int& seen) {
    ++seen;
    ++m_Shown;
    if (m_Result == 1) {
      std::strcpy(date.fYearText, "2030");
      date.fMonth = 1;
    }
    return m_Result;
  }
};

class RCalendarProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project_test::UseResourceLibrary();
    ASSERT_TRUE(m_Plugin.IsLoaded());
  }
  void TearDown() override { RCalendarDateDialogs::SetDialogs(nullptr); }

  RComponentDocument* Calendar() { return m_Document.GetComponentWithUniqueId(RCalendarPanel::kCalendarUniqueId); }
  ITestCalendarData* CalendarData() { return dynamic_cast<ITestCalendarData*>(Calendar()); }

  project_test::HeadlinePlugin m_Plugin;
  RKindTestDocument m_Document;
};

}  // namespace

// A new monthly calendar gets its calendar below a title band and the title shows the
// calendar's date in the monthly format.
TEST_F(RCalendarProjectTest, NewCalendarGetsCalendarAndTitle) {
  RProject& project = m_Document.CreateProject(4, 1, 0);
  ASSERT_NE(dynamic_cast<RCalendarProject*>(&project), nullptr);
  RComponentDocument* calendar = Calendar();
  ASSERT_NE(calendar, nullptr);
  EXPECT_FALSE(calendar->GetComponentAttributes().IsDeletable());
  EXPECT_FALSE(calendar->GetComponentAttributes().IsFlippable());
  const RRealRect useable = project.GetPanel(0)->GetPanelView()->GetUseableArea(true);
  const float w = useable.Width(), h = useable.Height();
  const float s = std::min({std::max(w, h) - std::min(w, h), std::min(w, h), 3600.0f});
  RComponentView* calendarView = project.GetPanel(0)->GetPanelView()->GetComponentViewWithUniqueId(4000);
  ASSERT_NE(calendarView, nullptr);
  const RRealRect bounds = calendarView->GetBoundingRect().GetBoundingRect();
  EXPECT_NEAR(bounds.left, 360, 0.5);
  EXPECT_NEAR(bounds.top, s + 180, 0.5);
  EXPECT_NEAR(bounds.right, w - 360, 0.5);
  ASSERT_EQ(m_Document.GetNumComponents(), 2);
  auto* title = dynamic_cast<ITestHeadlineData*>(m_Document.GetComponentByIndex(1));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetHeadlineText(), CalendarData()->GetDate().FormatString("%dM %dY"));
}

// Without a calendar plug-in for the type the project is made empty; a loaded project
// gets its components from the file.
TEST_F(RCalendarProjectTest, NoCalendarWithoutItsComponent) {
  m_Document.CreateProject(5, 0, 0);
  EXPECT_EQ(m_Document.GetNumComponents(), 0);
  RKindTestDocument loaded;
  loaded.CreateProject(4, 1, 0, true);
  EXPECT_EQ(loaded.GetNumComponents(), 0);
}

// Changing the month keeps the day and the hour, clears the minutes and is undoable;
// a cancelled dialog changes nothing; without the dialogs the missing-file message
// shows and nothing changes.
TEST_F(RCalendarProjectTest, ChangeDateThroughTheDialogs) {
  auto& project = dynamic_cast<RCalendarProject&>(m_Document.CreateProject(4, 1, 0));
  const RDateTime before = CalendarData()->GetDate();
  {
    project_test::AlertCounter alerts;
    project.OnChangeCalendarDate();
    EXPECT_EQ(alerts.Count(), 1);
    EXPECT_NE(alerts.LastText().find("manca o"), std::string::npos) << alerts.LastText();
    EXPECT_EQ(CalendarData()->GetDate(), before);
  }
  RScriptedDateDialogs dialogs;
  RCalendarDateDialogs::SetDialogs(&dialogs);
  dialogs.m_Result = 0;
  project.OnChangeCalendarDate();
  EXPECT_EQ(CalendarData()->GetDate(), before);
  dialogs.m_Result = 1;
  project.OnChangeCalendarDate();
  EXPECT_EQ(dialogs.m_Month, 2);
  const RDateTime after = CalendarData()->GetDate();
  EXPECT_EQ(after.GetDate(), RDate(2, before.GetDate().GetDay(), 2030));
  EXPECT_EQ(after.GetTime().GetHour(), before.GetTime().GetHour());
  EXPECT_EQ(after.GetTime().GetMinute(), 0);
  EXPECT_TRUE(CalendarData()->WasSetUndoably());
}

// Weekly and daily calendars have no date dialog.
TEST_F(RCalendarProjectTest, OtherKindsShowNoDialog) {
  RScriptedDateDialogs dialogs;
  RCalendarDateDialogs::SetDialogs(&dialogs);
  auto& project = dynamic_cast<RCalendarProject&>(m_Document.CreateProject(5, 0, 0));
  project.OnChangeCalendarDate();
  EXPECT_EQ(dialogs.m_Shown, 0);
}

// The start date record carries the date and the hour and reads the year's leading
// digits.
TEST(RCalendarStartDateTest, ConvertsBothWays) {
  const RDateTime date(RDate(12, 31, 1999), RTime(23, 45, 0, false));
  RCalendarStartDate start(date);
  EXPECT_STREQ(start.fYearText, "1999");
  EXPECT_EQ(start.fMonth, 11);
  EXPECT_EQ(start.fDay, 30);
  EXPECT_EQ(start.fFirstTimeChoice, 1);
  EXPECT_EQ(start.ToDateTime(), RDateTime(RDate(12, 31, 1999), RTime(23, 0, 0, false)));
  std::strcpy(start.fYearText, "20x5");
  EXPECT_EQ(start.ToDateTime().GetDate().GetYear(), 20);
}

// A day the new month does not have becomes the month's last day, not one of the next
// month's.
TEST(RCalendarStartDateTest, ADayPastTheNewMonthsEndIsItsLastDay) {
  struct Case {
    RDate from;
    uint16_t month;  // 0 January
    const char* year;
    RDate expected;
  };
  const Case cases[] = {
      {RDate(3, 31, 2025), 3, "2025", RDate(4, 30, 2025)},
      {RDate(1, 31, 2024), 1, "2024", RDate(2, 29, 2024)},
      {RDate(1, 31, 2023), 1, "2023", RDate(2, 28, 2023)},
      {RDate(2, 29, 2024), 1, "2025", RDate(2, 28, 2025)},
      {RDate(3, 15, 2025), 3, "2025", RDate(4, 15, 2025)},
  };
  for (const Case& c : cases) {
    RCalendarStartDate start{RDateTime(c.from, RTime())};
    start.fMonth = c.month;
    std::strcpy(start.fYearText, c.year);
    EXPECT_EQ(start.ToDateTime().GetDate(), c.expected) << c.year << "-" << c.month + 1;
  }
}
