/*
 * Exercises a button that draws itself and keeps its own check, push and focus state. Input
 * arrives as window messages or simulated keys and mouse events, and the tests pump the queue
 * before they look at the result of simulated input. Results are read from BM_GETCHECK, the state
 * bits, the commands the parent recorded, or pixels of the face.
 */
#include "ROwnerDrawBtn.h"

#include <gtest/gtest.h>

#include <memory>

#include "host_window.h"
#include "mfc/Geometry.h"

namespace {

using win::headless::PumpMessages;

// The two check fields are indexes into the row of three buttons, checked in that order.
struct RadioCase {
  const char* name;
  DWORD groupStyles[3];  // WS_GROUP or 0 for each of the three buttons
  int checkFirst;
  int checkThen;
  bool firstStaysChecked;
};

// Catches a group walk that crosses a WS_GROUP boundary or unchecks without a group start.
TEST(ROwnerDrawBtnTest, RadioGroupsAreBoundedByWsGroup) {
  // In the second case button 1 belongs to the group begun by button 0, and button 2 begins
  // another, so checking 2 leaves 1 checked.
  const RadioCase cases[] = {
      {"second unchecks first", {WS_GROUP, 0, 0}, 0, 1, false},
      {"third starts its own group", {WS_GROUP, 0, WS_GROUP}, 1, 2, true},
      {"no group start unchecks nothing", {0, 0, 0}, 0, 1, true},
  };
  for (const RadioCase& c : cases) {
    HostWindow host;
    ROwnerDrawBtn buttons[3];
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(buttons[i].Create("", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | c.groupStyles[i],
                                    CRect(10 + 40 * i, 10, 40 + 40 * i, 40), &host, 100 + i));
    buttons[c.checkFirst].SendMessage(BM_SETCHECK, 1, 0);
    buttons[c.checkThen].SendMessage(BM_SETCHECK, 1, 0);
    EXPECT_EQ(buttons[c.checkThen].SendMessage(BM_GETCHECK, 0, 0), 1) << c.name;
    EXPECT_EQ(buttons[c.checkFirst].SendMessage(BM_GETCHECK, 0, 0), c.firstStaysChecked ? 1 : 0) << c.name;
    // No button is created with WS_TABSTOP, so the bit must come from the check itself; it lets
    // Tab land on the chosen radio button.
    EXPECT_TRUE(buttons[c.checkThen].GetStyle() & WS_TABSTOP) << c.name;
  }
}

// Catches a space bar that does not toggle a check-style button or tell the parent.
TEST(ROwnerDrawBtnTest, SpaceTogglesACheckButtonAndSendsClicked) {
  HostWindow host;
  ROwnerDrawBtn button;
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(10, 10, 60, 40), &host, 7));
  // Simulated keys go to the window with the focus, so this has to come before the space bar.
  button.SetFocus();
  PumpMessages();
  EXPECT_TRUE(button.GetOwnState() & ROwnerDrawBtn::kFocus);
  win::headless::Key(VK_SPACE);
  PumpMessages();
  EXPECT_EQ(button.SendMessage(BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(button.GetOwnState() & ROwnerDrawBtn::kPushed, 0u);
  ASSERT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.commands[0], std::make_pair(7u, static_cast<UINT>(BN_CLICKED)));
  win::headless::Key(VK_SPACE);
  PumpMessages();
  EXPECT_EQ(button.SendMessage(BM_GETCHECK, 0, 0), 0);
  // Clearing the check counts as a click too, so the parent has heard twice.
  EXPECT_EQ(host.commands.size(), 2u);
}

// Catches a click given when the mouse is released outside the button.
TEST(ROwnerDrawBtnTest, MouseUpOutsideReleasesWithoutACommand) {
  HostWindow host;
  ROwnerDrawBtn button;
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &host, 8));
  PumpMessages();
  win::headless::MouseDown(button.m_hWnd, 5, 5);
  PumpMessages();
  EXPECT_TRUE(button.GetOwnState() & ROwnerDrawBtn::kPushed);
  // The button is 50 x 30, so (200, 100) lies outside it. The release must still end the push and
  // give up the mouse capture, or later mouse input would keep going to this button.
  win::headless::MouseUp(button.m_hWnd, 200, 100);
  PumpMessages();
  EXPECT_EQ(button.GetOwnState() & ROwnerDrawBtn::kPushed, 0u);
  EXPECT_TRUE(host.commands.empty());
  EXPECT_EQ(::GetCapture(), nullptr);

  win::headless::Click(button.m_hWnd, 5, 5);
  PumpMessages();
  // Exactly one command also shows that the release outside added none.
  ASSERT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.commands[0].first, 8u);
  EXPECT_EQ(button.SendMessage(BM_GETCHECK, 0, 0), 0);  // a push button keeps no check
}

// Catches a face that does not show the checked and raised looks.
TEST(ROwnerDrawBtnTest, CheckedFaceIsSunkenWithACheckerboard) {
  HostWindow host;
  ROwnerDrawBtn button;
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 10, 60, 40), &host, 9));
  PumpMessages();
  EXPECT_EQ(PixelAt(button.m_hWnd, 0, 0), ::GetSysColor(COLOR_3DHILIGHT));
  // (49, 29) is the bottom right pixel: a raised face is light at the top left and black here, and
  // checking turns the top left black.
  EXPECT_EQ(PixelAt(button.m_hWnd, 49, 29), RGB(0, 0, 0));
  button.SendMessage(BM_SETCHECK, 1, 0);
  PumpMessages();
  EXPECT_EQ(PixelAt(button.m_hWnd, 0, 0), RGB(0, 0, 0));
  const COLORREF a = PixelAt(button.m_hWnd, 10, 10);
  const COLORREF b = PixelAt(button.m_hWnd, 11, 10);
  EXPECT_NE(a, b);
  // Neighbouring pixels of the checkerboard must differ, but which colour comes first is left
  // open.
  EXPECT_TRUE((a == ::GetSysColor(COLOR_BTNFACE) && b == ::GetSysColor(COLOR_3DHILIGHT)) ||
              (b == ::GetSysColor(COLOR_BTNFACE) && a == ::GetSysColor(COLOR_3DHILIGHT)));
}

}  // namespace
