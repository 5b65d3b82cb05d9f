#include "mfc/CScrollBar.h"

#include <gtest/gtest.h>

#include "mfc/Geometry.h"

namespace {

// Catches a scroll limit that ignores the page, and a created scroll bar that
// FromHandle does not give back as itself.
TEST(CScrollBarTest, LimitLeavesRoomForThePage) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  CScrollBar bar;
  ASSERT_TRUE(bar.Create(SBS_HORZ, CRect(0, 0, 150, 16), &host, 4));
  EXPECT_EQ(CScrollBar::FromHandle(bar.m_hWnd), &bar);

  SCROLLINFO info = {};
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = 0;
  info.nMax = 99;
  info.nPage = 10;
  bar.SetScrollInfo(&info);
  EXPECT_EQ(bar.GetScrollLimit(), 90);
  bar.SetScrollPos(200);
  EXPECT_EQ(bar.GetScrollPos(), 90);

  bar.SetScrollRange(5, 20);
  info.fMask = SIF_PAGE;
  info.nPage = 0;
  bar.SetScrollInfo(&info);
  EXPECT_EQ(bar.GetScrollLimit(), 20);
}

}  // namespace
