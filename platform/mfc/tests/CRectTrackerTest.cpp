#include "mfc/CRectTracker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mfc/CDC.h"
#include "mfc/CWnd.h"
#include "win/detail/headless.h"

namespace hl = win::headless;

namespace {

const CRect kBox(100, 100, 200, 180);

std::string Describe(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Rounds every edge to a multiple of ten.
class CSnappingTracker : public CRectTracker {
 public:
  using CRectTracker::CRectTracker;
  int changes = 0;
  void AdjustRect(int, LPRECT rect) override {
    auto snap = [](LONG& v) { v = (v + 5) / 10 * 10; };
    snap(rect->left);
    snap(rect->top);
    snap(rect->right);
    snap(rect->bottom);
  }
  void OnChangedRect(const CRect&) override { ++changes; }
};

class CRectTrackerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr));
    m_wnd.SetForegroundWindow();
    m_wnd.SetFocus();
    hl::PumpMessages();
  }
  void TearDown() override { m_wnd.DestroyWindow(); }
  CWnd m_wnd;
};

// Catches handles placed on the wrong side, the handle order mixed up, or points
// between handles taken as a hit.
TEST_F(CRectTrackerTest, HitTestTable) {
  struct HitCase {
    UINT style;
    CRect rect;
    CPoint point;
    int hit;
  };
  const UINT outside = CRectTracker::solidLine | CRectTracker::resizeOutside;
  const HitCase cases[] = {
      {outside, kBox, {98, 98}, CRectTracker::hitTopLeft},
      {outside, kBox, {201, 98}, CRectTracker::hitTopRight},
      {outside, kBox, {201, 181}, CRectTracker::hitBottomRight},
      {outside, kBox, {98, 181}, CRectTracker::hitBottomLeft},
      {outside, kBox, {150, 98}, CRectTracker::hitTop},
      {outside, kBox, {201, 140}, CRectTracker::hitRight},
      {outside, kBox, {150, 181}, CRectTracker::hitBottom},
      {outside, kBox, {98, 140}, CRectTracker::hitLeft},
      {outside, kBox, {150, 140}, CRectTracker::hitMiddle},
      {outside, kBox, {120, 98}, CRectTracker::hitNothing},
      {outside, kBox, {50, 50}, CRectTracker::hitNothing},
      // Stored corners keep their names on an inverted rectangle.
      {outside, CRect(200, 180, 100, 100), {98, 98}, CRectTracker::hitBottomRight},
      {outside, CRect(200, 180, 100, 100), {201, 98}, CRectTracker::hitBottomLeft},
      {CRectTracker::resizeInside, kBox, {101, 101}, CRectTracker::hitTopLeft},
      {CRectTracker::resizeInside, kBox, {98, 98}, CRectTracker::hitNothing},
      // Too short for the middle handles of its sides.
      {outside, CRect(100, 100, 108, 108), {104, 98}, CRectTracker::hitNothing},
      {outside, CRect(100, 100, 108, 108), {98, 98}, CRectTracker::hitTopLeft},
      // Without a resize style only the body answers; a hatched border is body.
      {CRectTracker::solidLine, kBox, {98, 98}, CRectTracker::hitNothing},
      {CRectTracker::hatchedBorder, kBox, {97, 120}, CRectTracker::hitMiddle},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(Describe(c.rect) + " at " + std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    CRectTracker tracker(&c.rect, c.style);
    EXPECT_EQ(tracker.HitTest(c.point), c.hit);
  }
  CRectTracker inverted(CRect(200, 180, 100, 100), outside);
  EXPECT_EQ(inverted.NormalizeHit(CRectTracker::hitBottomRight), CRectTracker::hitTopLeft);
  EXPECT_EQ(inverted.NormalizeHit(CRectTracker::hitRight), CRectTracker::hitLeft);
  EXPECT_EQ(inverted.NormalizeHit(CRectTracker::hitMiddle), CRectTracker::hitMiddle);
}

// Catches cursors chosen by the stored corner rather than the one on screen, or
// set outside the client area.
TEST_F(CRectTrackerTest, SetCursorByPlaceOnScreen) {
  const UINT style = CRectTracker::solidLine | CRectTracker::resizeOutside;
  CRectTracker tracker(&kBox, style);
  CRectTracker inverted(CRect(200, 180, 100, 100), style);
  hl::MouseMove(m_wnd.m_hWnd, 201, 98);
  hl::PumpMessages();
  ASSERT_TRUE(tracker.SetCursor(&m_wnd, HTCLIENT));
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZENESW));
  ::SetCursor(nullptr);
  ASSERT_TRUE(inverted.SetCursor(&m_wnd, HTCLIENT));
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZENESW));
  EXPECT_FALSE(tracker.SetCursor(&m_wnd, HTCAPTION));
  hl::MouseMove(m_wnd.m_hWnd, 150, 140);
  hl::PumpMessages();
  ASSERT_TRUE(tracker.SetCursor(&m_wnd, HTCLIENT));
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZEALL));
  hl::MouseMove(m_wnd.m_hWnd, 20, 20);
  hl::PumpMessages();
  EXPECT_FALSE(tracker.SetCursor(&m_wnd, HTCLIENT));
}

// Catches a drag that moves the wrong edges, ignores m_sizeMin, or inverts the
// rectangle when that is not allowed.
TEST_F(CRectTrackerTest, TrackDragTable) {
  struct DragCase {
    CPoint from;
    CPoint to;
    BOOL allowInvert;
    CRect expected;
  };
  const DragCase cases[] = {
      {{201, 181}, {251, 221}, FALSE, CRect(100, 100, 250, 220)},
      {{150, 98}, {170, 120}, FALSE, CRect(100, 122, 200, 180)},
      {{201, 140}, {181, 160}, FALSE, CRect(100, 100, 180, 180)},
      {{150, 140}, {160, 150}, FALSE, CRect(110, 110, 210, 190)},
      {{98, 98}, {300, 230}, FALSE, CRect(192, 172, 200, 180)},
      {{98, 98}, {300, 230}, TRUE, CRect(302, 232, 200, 180)},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y));
    CRectTracker tracker(&kBox, CRectTracker::solidLine | CRectTracker::resizeOutside);
    hl::MouseMove(m_wnd.m_hWnd, (c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2);
    hl::MouseMove(m_wnd.m_hWnd, c.to.x, c.to.y);
    hl::MouseUp(m_wnd.m_hWnd, c.to.x, c.to.y);
    EXPECT_TRUE(tracker.Track(&m_wnd, c.from, c.allowInvert));
    EXPECT_EQ(Describe(tracker.m_rect), Describe(c.expected));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
  }
}

// Catches AdjustRect not applied to each move, OnChangedRect not told, or a
// band left on the window after the loop.
TEST_F(CRectTrackerTest, TrackAppliesAdjustRect) {
  {
    CClientDC dc(&m_wnd);
    dc.FillSolidRect(CRect(0, 0, 320, 240), RGB(255, 255, 255));
  }
  CSnappingTracker tracker(&kBox, CRectTracker::solidLine | CRectTracker::resizeOutside);
  hl::MouseMove(m_wnd.m_hWnd, 230, 200);
  hl::MouseMove(m_wnd.m_hWnd, 244, 213);
  hl::MouseUp(m_wnd.m_hWnd, 244, 213);
  EXPECT_TRUE(tracker.Track(&m_wnd, CPoint(201, 181)));
  EXPECT_EQ(Describe(tracker.m_rect), "100,100,240,210");
  EXPECT_GE(tracker.changes, 1);
  for (int x = 120; x < 124; ++x) EXPECT_EQ(hl::GetPixel(m_wnd.m_hWnd, x, 100), 0xFFFFFFu) << x;
  for (int y = 150; y < 154; ++y) EXPECT_EQ(hl::GetPixel(m_wnd.m_hWnd, 239, y), 0xFFFFFFu) << y;
}

// Catches Esc leaving the dragged rectangle in place or the capture held.
TEST_F(CRectTrackerTest, EscapeCancelsTheDrag) {
  CSnappingTracker tracker(&kBox, CRectTracker::solidLine | CRectTracker::resizeOutside);
  hl::MouseMove(m_wnd.m_hWnd, 170, 160);
  hl::KeyDown(VK_ESCAPE);
  EXPECT_FALSE(tracker.Track(&m_wnd, CPoint(150, 140)));
  EXPECT_EQ(Describe(tracker.m_rect), Describe(kBox));
  EXPECT_EQ(tracker.changes, 2);  // moved, then restored
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

// Catches a rubber band that does not start at the press or stays inverted.
TEST_F(CRectTrackerTest, RubberBandFromThePress) {
  CRectTracker tracker;
  hl::MouseMove(m_wnd.m_hWnd, 40, 30);
  hl::MouseUp(m_wnd.m_hWnd, 20, 10);
  EXPECT_TRUE(tracker.TrackRubberBand(&m_wnd, CPoint(60, 50)));
  EXPECT_EQ(Describe(tracker.m_rect), "20,10,60,50");
  EXPECT_FALSE(tracker.Track(&m_wnd, CPoint(300, 230)));  // nothing under the point
}

// Catches handles, outlines or hatching drawn in the wrong place (and saves the
// picture when ZYL_MFC_SCREENSHOT names a file).
TEST_F(CRectTrackerTest, DrawsOverAWindow) {
  {
    CClientDC dc(&m_wnd);
    dc.FillSolidRect(CRect(0, 0, 320, 240), RGB(255, 255, 255));
    CRectTracker(CRect(30, 30, 130, 110), 17).Draw(&dc);
    CRectTracker(CRect(170, 40, 290, 180), CRectTracker::dottedLine | CRectTracker::hatchedBorder |
                                               CRectTracker::resizeInside)
        .Draw(&dc);
    CRectTracker(CRect(40, 150, 130, 210), CRectTracker::solidLine | CRectTracker::hatchInside).Draw(&dc);
  }
  EXPECT_EQ(hl::GetPixel(m_wnd.m_hWnd, 27, 27), 0x000000u);    // top-left handle, outside
  EXPECT_EQ(hl::GetPixel(m_wnd.m_hWnd, 80, 30), 0x000000u);    // outline
  EXPECT_EQ(hl::GetPixel(m_wnd.m_hWnd, 80, 70), 0xFFFFFFu);    // inside left alone
  EXPECT_EQ(hl::GetPixel(m_wnd.m_hWnd, 171, 41), 0x000000u);   // top-left handle, inside
  EXPECT_EQ(hl::GetPixel(m_wnd.m_hWnd, 131, 70), 0x000000u);   // middle handle of the right side
  int hatched = 0;  // one line of a diagonal hatch crosses any eight pixels of a row
  for (int x = 80; x < 88; ++x) hatched += hl::GetPixel(m_wnd.m_hWnd, x, 180) == 0x000000u;
  EXPECT_GE(hatched, 1);
  if (const char* out = std::getenv("ZYL_MFC_SCREENSHOT")) hl::SavePng(m_wnd.m_hWnd, out);
}

}  // namespace
