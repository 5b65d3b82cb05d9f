#include "mfc/CButton.h"

#include <gtest/gtest.h>

#include "mfc/Geometry.h"
#include "win/detail/headless.h"

namespace {

class CRecordingButton : public CButton {
 public:
  int draws = 0;
  UINT lastState = 0;
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override {
    ++draws;
    lastState = drawItem->itemState;
  }
};

// Catches an owner-drawn button whose parent's WM_DRAWITEM never reaches the
// button's DrawItem, or reaches it without the pressed state.
TEST(CButtonTest, OwnerDrawReachesDrawItemWithPressedState) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr));
  CRecordingButton button;
  ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, CRect(5, 5, 50, 30), &host, 9));
  win::headless::PumpMessages();
  EXPECT_GT(button.draws, 0);
  EXPECT_EQ(button.lastState & ODS_SELECTED, 0u);

  button.SetState(TRUE);
  button.UpdateWindow();
  EXPECT_NE(button.lastState & ODS_SELECTED, 0u);
  EXPECT_NE(button.GetState() & BST_PUSHED, 0u);
  EXPECT_EQ(button.GetButtonStyle(), static_cast<UINT>(BS_OWNERDRAW));
}

}  // namespace
