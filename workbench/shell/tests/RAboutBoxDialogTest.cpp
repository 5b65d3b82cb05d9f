#include "RAboutBoxDialog.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "host_window.h"

namespace {

using win::headless::PumpMessages;

class RAboutBoxDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(about.Create(RAboutBoxDialog::kTemplateId, nullptr));
    about.ShowWindow(SW_SHOW);
    PumpMessages();
  }
  void TearDown() override {
    if (about.GetSafeHwnd()) about.DestroyWindow();
  }
  // Shows the credits page with its timer stopped: the test ticks it, and pumping on a
  // slow machine, where every tick is due again before the last one is done, adds none.
  RCreditsChildDialog& ShowCreditsUntimed() {
    about.SelectPage(2);
    RCreditsChildDialog& credits = about.GetCreditsPage();
    credits.KillTimer(RCreditsChildDialog::kTimerId);
    return credits;
  }
  // The value beside the first row labelled `label`, or "(none)".
  std::string FactValue(CListCtrl& list, const char* label) {
    for (int row = 0; row < list.GetItemCount(); ++row)
      if (list.GetItemText(row, 0) == label) return static_cast<const char*>(list.GetItemText(row, 1));
    return "(none)";
  }
  RAboutBoxDialog about;
};

// Catches tabs without their texts or a Ctrl+Tab that stops at the last page.
TEST_F(RAboutBoxDialogTest, TabsCycleForwardWithCtrlTab) {
  ASSERT_EQ(about.GetTabs().GetItemCount(), 3);
  EXPECT_EQ(about.GetSelectedPage(), 0);
  EXPECT_TRUE(about.GetApplicationPage().IsWindowVisible());
  EXPECT_FALSE(about.GetSystemPage().IsWindowVisible());
  ShowCreditsUntimed();
  EXPECT_TRUE(about.GetCreditsPage().IsWindowVisible());
  win::headless::KeyDown(VK_CONTROL);
  PumpMessages();
  MSG key{about.m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_TRUE(about.PreTranslateMessage(&key));
  win::headless::KeyUp(VK_CONTROL);
  PumpMessages();
  EXPECT_EQ(about.GetSelectedPage(), 0);
  EXPECT_TRUE(about.GetApplicationPage().IsWindowVisible());
  EXPECT_FALSE(about.GetCreditsPage().IsWindowVisible());
}

// Catches facts not read from this machine, numbers not in the Italian format, or a
// display-driver row.
TEST_F(RAboutBoxDialogTest, SystemPageShowsThisMachinesFacts) {
  about.SelectPage(1);
  PumpMessages();
  CListCtrl& facts = about.GetSystemPage().GetFacts();
  EXPECT_NE(FactValue(facts, "Sistema operativo"), "(none)");
  EXPECT_NE(FactValue(facts, "Processore"), "");
  const std::regex grouped("[0-9]{1,3}(\\.[0-9]{3})* KB");
  EXPECT_TRUE(std::regex_match(FactValue(facts, "Memoria fisica totale"), grouped))
      << FactValue(facts, "Memoria fisica totale");
  EXPECT_EQ(FactValue(facts, "Risoluzione orizzontale"), "1.024 Pixel");
  const std::string rootSpace = FactValue(facts, "Spazio su disco drive /");
  EXPECT_TRUE(rootSpace == "(none)" || std::regex_match(rootSpace, grouped)) << rootSpace;
  for (int row = 0; row < facts.GetItemCount(); ++row)
    EXPECT_EQ(std::string(facts.GetItemText(row, 0)).find("driver video"), std::string::npos);
  EXPECT_NE(FactValue(about.GetSystemPage().GetFolders(), "Cartella del programma"), "(none)");
  EXPECT_EQ(std::string(RSystemChildDialog::FormatNumber(2097152)), "2.097.152");
  EXPECT_EQ(std::string(RSystemChildDialog::FormatNumber(7)), "7");
  EXPECT_TRUE(SaveLook(about.m_hWnd, "about_system.png"));
}

// Catches credits that never wrap to the first page, or a scroll past the off-screen area.
TEST_F(RAboutBoxDialogTest, CreditPagesFollowEachOtherAndWrap) {
  RCreditsChildDialog& credits = ShowCreditsUntimed();
  EXPECT_EQ(credits.GetPageNumber(), 0);
  EXPECT_GT(credits.GetScrollStep(), 0);
  credits.Tick();  // t = 0: the next page comes in below
  EXPECT_EQ(credits.GetPageNumber(), 1);
  PumpMessages();
  EXPECT_TRUE(SaveLook(about.m_hWnd, "about_credits.png"));
  int pagesSeen = 1;
  while (credits.GetPageNumber() != 0 && pagesSeen < 100) {
    const uint16_t page = credits.GetPageNumber();
    while (credits.GetPageNumber() == page) {
      credits.Tick();
      ASSERT_LE(credits.GetScrollOffset(), 2 * credits.GetScrollStep() * 10);
    }
    ++pagesSeen;
  }
  EXPECT_EQ(credits.GetPageNumber(), 0);
  EXPECT_EQ(pagesSeen, 22);  // 17304 to 17325, then the first again
}

TEST_F(RAboutBoxDialogTest, ApplicationPageShowsThePicture) {
  EXPECT_TRUE(about.GetApplicationPage().HasPicture());
  EXPECT_TRUE(SaveLook(about.m_hWnd, "about_application.png"));
}

}  // namespace
