#include "RBitmapDialogBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RFlyoverButton.h"
#include "mfc/FrameIds.h"
#include "host_window.h"
#include "mfc/Geometry.h"
#include "shell_test_ids.h"

namespace {

using win::headless::PumpMessages;

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class RDialogBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bar.Create(&host, IDD_SHELL_BAR, WS_CHILD | WS_VISIBLE | CBRS_TOP, IDD_SHELL_BAR));
    ASSERT_TRUE(first.SubclassDlgItem(IDC_BAR_FIRST, &bar));
    ASSERT_TRUE(second.SubclassDlgItem(IDC_BAR_SECOND, &bar));
    PumpMessages();
  }
  HostWindow host{400, 200};
  RBitmapDialogBar bar;
  RFlyoverButton first, second;
};

// Catches a background tiled when it fits exactly, or stretched when one pixel short.
TEST_F(RDialogBarTest, BackgroundStretchesAtEqualHeightAndTilesWhenShorter) {
  bar.SetBackgroundBitmap(IDB_STRIP);  // 64 x 16
  ASSERT_TRUE(bar.HasBackground());
  first.ShowWindow(SW_HIDE);
  second.ShowWindow(SW_HIDE);

  bar.SetWindowPos(nullptr, 0, 0, 128, 16, SWP_NOZORDER | SWP_NOACTIVATE);
  bar.Invalidate();
  PumpMessages();
  EXPECT_EQ(PixelAt(bar.m_hWnd, 80, 10), kBlue);  // (40, 10) of the bitmap, doubled in width
  EXPECT_EQ(PixelAt(bar.m_hWnd, 126, 0), kMagenta);

  bar.SetWindowPos(nullptr, 0, 0, 128, 17, SWP_NOZORDER | SWP_NOACTIVATE);
  bar.Invalidate();
  PumpMessages();
  // At its own size: the square's rows 4 to 11 stay there (stretched, row 4 would
  // show row 3 and row 12 row 11).
  EXPECT_EQ(PixelAt(bar.m_hWnd, 16, 4), RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(bar.m_hWnd, 16, 12), kMagenta);
  EXPECT_EQ(PixelAt(bar.m_hWnd, 40, 10), kBlue);
  EXPECT_TRUE(SaveLook(host.m_hWnd, "bar_tiled.png"));

  bar.SetBackgroundBitmap(IDB_STRIP + 100);
  EXPECT_FALSE(bar.HasBackground());
}

// Catches a second lit button that leaves the first one lit.
TEST_F(RDialogBarTest, FlyoverHighlightMovesFromOneButtonToTheNext) {
  win::headless::MouseMove(first.m_hWnd, 5, 5);
  PumpMessages();
  EXPECT_TRUE(first.IsHighlighted());
  EXPECT_EQ(bar.GetFlyoverButton(), &first);
  win::headless::MouseMove(second.m_hWnd, 5, 5);
  PumpMessages();
  EXPECT_FALSE(first.IsHighlighted());
  EXPECT_TRUE(second.IsHighlighted());
  EXPECT_EQ(bar.GetFlyoverButton(), &second);

  EXPECT_EQ(bar.SetFlyoverButton(nullptr, 1), 1);  // null: nothing changes
  EXPECT_EQ(bar.GetFlyoverButton(), &second);
  EXPECT_EQ(bar.SetFlyoverButton(&second, 0), 1);
  EXPECT_FALSE(second.IsHighlighted());
  EXPECT_EQ(bar.GetFlyoverButton(), nullptr);
}

TEST_F(RDialogBarTest, ToolHitTestNamesTheControlAndTheOldRecordSize) {
  TOOLINFO info{};
  CRect rect;
  second.GetWindowRect(&rect);
  bar.ScreenToClient(&rect);
  EXPECT_EQ(bar.OnToolHitTest(rect.CenterPoint(), &info), IDC_BAR_SECOND);
  EXPECT_EQ(info.cbSize, 44u);
  EXPECT_EQ(bar.OnToolHitTest(CPoint(rect.right + 200, 1), nullptr), -1);
}

// A frame that records the prompts its bars show and take down.
class PromptFrame : public CFrameWnd {
 public:
  std::vector<WPARAM> shown;
  int popped = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETMESSAGESTRING) shown.push_back(wParam);
    if (message == WM_POPMESSAGESTRING) ++popped;
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

// Catches fly-by help that never shows the prompt of the control under the pointer, or
// never takes it down when the pointer leaves the bar.
TEST(RDialogBarFlyByTest, PromptFollowsThePointerAfterTheWait) {
  auto* frame = new PromptFrame;  // deletes itself when its window goes
  ASSERT_TRUE(frame->Create(nullptr, "Quaderno", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
  RBitmapDialogBar bar;
  ASSERT_TRUE(bar.Create(frame, IDD_SHELL_BAR, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_FLYBY, IDD_SHELL_BAR));
  RFlyoverButton first;
  ASSERT_TRUE(first.SubclassDlgItem(IDC_BAR_FIRST, &bar));
  frame->RecalcLayout();
  frame->SetActiveWindow();
  PumpMessages();
  win::headless::MouseMove(first.m_hWnd, 5, 5);
  win::headless::PumpMessagesUntil([&] {
    return std::find(frame->shown.begin(), frame->shown.end(), static_cast<WPARAM>(IDC_BAR_FIRST)) != frame->shown.end();
  });
  const int poppedBefore = frame->popped;
  win::headless::MouseMove(frame->m_hWnd, 200, 250);
  win::headless::PumpMessagesUntil([&] { return frame->popped > poppedBefore; });
  bar.DestroyWindow();
  frame->DestroyWindow();
}

// Catches submenus that die with the loaded resource menu, and separators lost.
TEST(RDialogBarMenuTest, PopupCopiesSubmenusDeeply) {
  CMenu menu;
  RDialogBar::BuildPopupMenu(menu, IDM_SHELL_POPUP);
  ASSERT_EQ(menu.GetMenuItemCount(), 4);
  EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(ID_POPUP_ONE));
  EXPECT_EQ(menu.GetMenuItemID(1), 0u);
  CMenu* sub = menu.GetSubMenu(2);
  ASSERT_NE(sub, nullptr);
  ASSERT_TRUE(::IsMenu(sub->m_hMenu));  // the resource menu is destroyed by now
  EXPECT_EQ(sub->GetMenuItemID(0), static_cast<UINT>(ID_POPUP_SUB));
  CString text;
  menu.GetMenuString(2, text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Altro");
  RDialogBar::BuildPopupMenu(menu, IDM_SHELL_POPUP);  // built once
  EXPECT_EQ(menu.GetMenuItemCount(), 4);
}

}  // namespace
