// The month and year pickers on the picker library's templates: what they show for the
// record, how the calendar moves, and what OK and Cancel leave in the record.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "PickerModule.h"
#include "RCalMonthMDlg.h"
#include "RCalendarPickerDialogs.h"
#include "RCalendarStartDate.h"
#include "RResourceManager.h"
#include "win/commctrl/month_calendar.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "win/window.h"

namespace {

namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;

RCalendarStartDate Record(const char* year, uint16_t month, uint16_t day = 0) {
  RCalendarStartDate date;
  std::snprintf(date.fYearText, sizeof date.fYearText, "%s", year);
  date.fMonth = month;
  date.fDay = day;
  return date;
}

SYSTEMTIME Selection(HWND dialog) {
  SYSTEMTIME chosen{};
  ::SendDlgItemMessageA(dialog, 1218, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&chosen));
  return chosen;
}

// A key on the calendar, as the user presses it there.
void PressOnCalendar(HWND dialog, UINT key) {
  HWND calendar = ::GetDlgItem(dialog, 1218);
  ::SetFocus(calendar);
  ::SendMessageA(calendar, WM_KEYDOWN, key, 0);
  headless::PumpMessages();
}

std::string Text(HWND dialog, int id) {
  char text[64] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

class CalendarPickersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zyl::win::set_program_folder_for_testing(TEST_APP_DIR);
    ASSERT_NE(LoadPickerModule(), nullptr);
    m_Resources = ::LoadLibraryA((std::string(TEST_APP_DIR) + "/Resource.so").c_str());
    ASSERT_NE(m_Resources, nullptr);
    RResourceManager::GetResourceManager().AddResourceFile(m_Resources);
  }
  void TearDown() override {
    headless::SetModalHandler(nullptr);
    RResourceManager::GetResourceManager().RemoveResourceFile(m_Resources);
    ::FreeLibrary(m_Resources);
    FreePickerModule();
  }

  // Runs `act` on the dialog once it is up; `act` ends it with OK or Cancel.
  void OnDialog(const std::function<void(HWND)>& act) {
    headless::SetModalHandler([act](const ModalRequest& request) -> INT_PTR {
      if (request.kind != ModalKind::Dialog) return IDOK;
      headless::PumpMessages();
      act(request.window);
      return 0;
    });
  }

  void End(HWND dialog, int button) {
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    headless::PumpMessages();
  }

  HMODULE m_Resources = nullptr;
  RCalendarPickerDialogs m_Pickers;
};

// Catches a picture or selection not taken from the record's month, a picture that
// does not follow the calendar, and an OK that does not write year text and month.
TEST_F(CalendarPickersTest, MonthPickerShowsTheMonthsPictureAndWritesTheChoice) {
  RCalendarStartDate date = Record("2024", 11, 30);
  SYSTEMTIME opened{};
  uint32_t pictureAtOpening = 0, pictureAfterStep = 0;
  bool shownAtOpening = false, shownAfterStep = false;
  OnDialog([&](HWND dialog) {
    opened = Selection(dialog);
    auto* picker = dynamic_cast<RCalMonthMDlg*>(CWnd::FromHandlePermanent(dialog));
    ASSERT_NE(picker, nullptr);
    pictureAtOpening = picker->GetPictureId();
    shownAtOpening = picker->IsPictureShown();
    PressOnCalendar(dialog, VK_NEXT);  // one month on: January 2025
    pictureAfterStep = picker->GetPictureId();
    shownAfterStep = picker->IsPictureShown();
    headless::SavePng(dialog, (std::string(EDIT_TEST_OUTPUT) + "/month-picker.png").c_str(), true);
    End(dialog, IDOK);
  });
  std::filesystem::create_directories(EDIT_TEST_OUTPUT);
  ASSERT_EQ(m_Pickers.RunMonthDialog(date), 1);
  EXPECT_EQ(opened.wYear, 2024);
  EXPECT_EQ(opened.wMonth, 12);
  EXPECT_EQ(opened.wDay, 1);
  EXPECT_EQ(pictureAtOpening, 25911u);
  EXPECT_EQ(pictureAfterStep, 25900u);
  EXPECT_TRUE(shownAtOpening);
  EXPECT_TRUE(shownAfterStep);
  EXPECT_STREQ(date.fYearText, "2025");
  EXPECT_EQ(date.fMonth, 0);
  EXPECT_EQ(date.fDay, 30);  // the pickers touch only year and month
}

// Catches a Cancel that writes the record.
TEST_F(CalendarPickersTest, CancelLeavesTheRecord) {
  RCalendarStartDate date = Record("2024", 2);
  OnDialog([&](HWND dialog) {
    PressOnCalendar(dialog, VK_NEXT);
    End(dialog, IDCANCEL);
  });
  EXPECT_EQ(m_Pickers.RunMonthDialog(date), 0);
  EXPECT_STREQ(date.fYearText, "2024");
  EXPECT_EQ(date.fMonth, 2);
}

// Catches a year picker that steps by a month, lets the title choose a month, shows a
// stale year, or lets a date before 1753 be chosen.
TEST_F(CalendarPickersTest, YearPickerStepsByYearsWithin1753To9999) {
  RCalendarStartDate date = Record("1754", 5);
  SYSTEMTIME afterStep{}, afterTitleClick{}, afterTooEarly{};
  std::string shownAtOpening, shownAfterStep;
  HWND focusAfterTitleClick = nullptr, okButton = nullptr;
  BOOL took1752 = TRUE;
  OnDialog([&](HWND dialog) {
    shownAtOpening = Text(dialog, 1248);
    PressOnCalendar(dialog, VK_PRIOR);  // twelve months back: June 1753
    afterStep = Selection(dialog);
    shownAfterStep = Text(dialog, 1248);

    okButton = ::GetDlgItem(dialog, IDOK);
    ::SetFocus(okButton);
    HWND calendar = ::GetDlgItem(dialog, 1218);
    RECT client{};
    ::GetClientRect(calendar, &client);
    headless::Click(calendar, client.right / 2, 4);  // the month and year title
    headless::PumpMessages();
    focusAfterTitleClick = ::GetFocus();
    afterTitleClick = Selection(dialog);

    SYSTEMTIME tooEarly{};
    tooEarly.wYear = 1752;
    tooEarly.wMonth = 12;
    tooEarly.wDay = 31;
    took1752 = static_cast<BOOL>(::SendMessageA(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&tooEarly)));
    PressOnCalendar(dialog, VK_PRIOR);  // nothing before 1753
    afterTooEarly = Selection(dialog);
    End(dialog, IDOK);
  });
  ASSERT_EQ(m_Pickers.RunYearDialog(date), 1);
  EXPECT_EQ(shownAtOpening, "1754");
  EXPECT_EQ(afterStep.wYear, 1753);
  EXPECT_EQ(afterStep.wMonth, 6);
  EXPECT_EQ(shownAfterStep, "1753");
  EXPECT_EQ(focusAfterTitleClick, okButton);
  EXPECT_EQ(afterTitleClick.wMonth, 6);
  EXPECT_FALSE(took1752);
  EXPECT_EQ(afterTooEarly.wYear, 1753);
  EXPECT_STREQ(date.fYearText, "1753");
  EXPECT_EQ(date.fMonth, afterTooEarly.wMonth - 1);
}

// Catches pickers that run without their templates instead of saying they cannot.
TEST_F(CalendarPickersTest, WithoutThePickerLibraryTheDialogsAreNotMade) {
  FreePickerModule();
  RCalendarStartDate date = Record("2024", 2);
  EXPECT_EQ(m_Pickers.RunMonthDialog(date), -1);
  EXPECT_EQ(m_Pickers.RunYearDialog(date), -1);
  EXPECT_STREQ(date.fYearText, "2024");
  ASSERT_NE(LoadPickerModule(), nullptr);
}

}  // namespace
