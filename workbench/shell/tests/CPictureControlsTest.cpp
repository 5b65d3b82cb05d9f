/*
 * Creates a picture control and a picture status bar in a headless host window and checks what
 * they draw, print and lay out. Pixels are read only after PumpMessages has let the pending paints
 * run. The status bar test works on rectangles instead, read after UpdateLayout has placed the
 * buttons for the width just set. The zoom text is checked on its own, without a window.
 */
#include <gtest/gtest.h>

#include "CPictureCtrl.h"
#include "CPictureStatusBar.h"
#include "host_window.h"
#include "mfc/Geometry.h"
#include "shell_test_ids.h"

namespace {

using win::headless::PumpMessages;

constexpr COLORREF kRed = RGB(255, 0, 0);

// Catches corners drawn opaque or a shape left out.
TEST(CPictureCtrlTest, TransparentPictureShowsTheShapeAndNotTheCorners) {
  HostWindow host(100, 100);
  CPictureCtrl picture;
  // Created 10 by 10, so the width of 32 found below can only come from SetBitmap.
  ASSERT_TRUE(picture.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 20, 20), &host, 40));
  picture.SetTransparent(true);
  ASSERT_TRUE(picture.SetBitmap(IDB_ROUND));
  CRect rect;
  picture.GetClientRect(&rect);
  EXPECT_EQ(rect.Width(), 32);  // sized to the picture
  picture.Invalidate();
  PumpMessages();
  // The host's point (5, 5) lies outside the control, which starts at (10, 10), so this is the
  // plain background that must show through the corner.
  const COLORREF behind = PixelAt(host.m_hWnd, 5, 5);
  EXPECT_EQ(PixelAt(picture.m_hWnd, 1, 1), behind);
  EXPECT_EQ(PixelAt(picture.m_hWnd, 16, 16), kRed);

  picture.EnableWindow(FALSE);
  PumpMessages();
  // True only when exactly one of two neighbouring pixels is red, as in a dither; a picture left
  // fully red or fully painted over fails.
  EXPECT_NE(PixelAt(picture.m_hWnd, 16, 16) == kRed, PixelAt(picture.m_hWnd, 17, 16) == kRed);
  EXPECT_TRUE(SaveLook(host.m_hWnd, "picture_disabled.png"));

  EXPECT_TRUE(picture.SetBitmap(IDB_ROUND + 100));  // missing: true, nothing drawn
  EXPECT_FALSE(picture.HasBitmap());
  picture.GetClientRect(&rect);
  EXPECT_EQ(rect.Width(), 32);
}

TEST(CPictureStatusBarTest, ZoomTextRoundsAndPads) {
  struct Case {
    float zoom;
    const char* text;
  };
  // 0.755 must give 76, so cutting off the fraction fails; 5 gets one leading space, and three
  // digits fill the width.
  for (const Case& c : {Case{0.755f, "76%"}, Case{0.05f, " 5%"}, Case{4.0f, "400%"}, Case{1.0f, "100%"}})
    EXPECT_STREQ(CPictureStatusBar::FormatZoom(c.zoom), c.text) << c.zoom;
}

// Answers the bar's queries with fixed values: the zoom becomes the "76%" on the button, and
// `current` decides which page button starts out pushed.
class ZoomedStatusBar : public CPictureStatusBar {
 public:
  int current = 2;

 protected:
  bool GetZoomLevel(float& zoom) override {
    zoom = 0.755f;
    return true;
  }
  bool GetCurrentPanelIndex(int& index) override {
    index = current;
    return true;
  }
};

// Catches page buttons laid over the zoom button, or a message pane of negative width.
TEST(CPictureStatusBarTest, NarrowBarPushesThePageButtonsLeftAndShrinksThePane) {
  HostWindow host(600, 100);
  ZoomedStatusBar bar;
  ASSERT_TRUE(bar.Create(&host, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 59393));
  const UINT panes[] = {ID_SEPARATOR, IDS_PANE_PAGE};
  ASSERT_TRUE(bar.SetIndicators(panes, 2));
  ASSERT_TRUE(bar.CreateButtons());
  EXPECT_STREQ(bar.GetZoomButton().GetText(), "76%");
  for (int i = 0; i < 3; ++i) bar.ShowPageButton(i, true);
  EXPECT_EQ(bar.GetPageButton(3), nullptr);
  EXPECT_TRUE(bar.GetPageButton(2)->GetState() & BST_PUSHED);  // the inside button, index 2
  EXPECT_FALSE(bar.GetPageButton(0)->GetState() & BST_PUSHED);
  bar.CheckPageButton(2, false);
  EXPECT_FALSE(bar.GetPageButton(2)->GetState() & BST_PUSHED);
  bar.SetWindowPos(nullptr, 0, 0, 600, 24, SWP_NOZORDER | SWP_NOACTIVATE);
  bar.UpdateLayout(true);
  PumpMessages();
  CRect zoom, back, pane1;
  bar.GetZoomButton().GetWindowRect(&zoom);
  bar.GetPageButton(1)->GetWindowRect(&back);
  // Both rectangles are in screen coordinates, so their edges compare directly.
  EXPECT_LE(back.right, zoom.left);

  bar.SetWindowPos(nullptr, 0, 0, 120, 24, SWP_NOZORDER | SWP_NOACTIVATE);
  bar.UpdateLayout(true);
  PumpMessages();
  bar.GetZoomButton().GetWindowRect(&zoom);
  bar.GetPageButton(1)->GetWindowRect(&back);
  EXPECT_LE(back.right, zoom.left);
  UINT id = 0, style = 0;
  // Starts negative so that a call which leaves it unset fails the check.
  int width = -1;
  bar.GetPaneInfo(0, id, style, width);
  EXPECT_GE(width, 0);
  EXPECT_TRUE(SaveLook(host.m_hWnd, "status_bar_narrow.png"));
}

}  // namespace
