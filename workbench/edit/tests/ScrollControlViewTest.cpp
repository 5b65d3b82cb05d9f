// The scrolling control view: its zoom levels and limit flags, the scroll ranges it
// gives, and what stays at the centre when it zooms.
#include <cmath>

#include "EditTestFixture.h"
#include "RScrollControlDocument.h"
#include "RScrollControlView.h"
#include "win/detail/headless.h"

namespace edit_test {
namespace {

class ScrollControlViewTest : public EditTest {
 protected:
  void MakeView(int width, int height) {
    MakeHost(width, height);
    m_pScrollDocument = std::make_unique<RScrollControlDocument>();
    view = dynamic_cast<RScrollControlView*>(
        m_pScrollDocument->CreateControlView(CWnd::FromHandle(m_Host), kControlId));
    ASSERT_NE(view, nullptr);
    m_pScrollDocument->AddRView(view);
  }
  void TearDown() override {
    m_pScrollDocument.reset();
    EditTest::TearDown();
  }
  RPathDocument* AddBox(const RRealRect& bounds) {
    RPath box;
    box.Define(RRealRect(0, 0, bounds.Width(), bounds.Height()));
    return AddPath(box, bounds, view, m_pScrollDocument.get());
  }
  void Type(char character) {
    SendMessageA(view->GetSafeHwnd(), WM_CHAR, static_cast<WPARAM>(static_cast<uint8_t>(character)), 0);
  }
  void Range(RScrollBar* bar, int32_t& minimum, int32_t& maximum) {
    int32_t position = 0;
    bar->GetValues(minimum, maximum, position);
  }

  std::unique_ptr<RScrollControlDocument> m_pScrollDocument;
  RScrollControlView* view = nullptr;
};

// Catches a level walk that starts at the wrong end, compares with equality, or sets
// a limit flag on a factor between the levels.
TEST_F(ScrollControlViewTest, ZoomStepsThroughTheLevels) {
  MakeView(200, 200);
  const struct {
    float start;
    char key;
    float zoom;
  } cases[] = {
      {1.2f, '+', 1.5f}, {1.2f, '-', 1.0f}, {3.5f, '-', 3.0f}, {0.4f, '+', 0.5f}, {1.0f, '\t', 1.0f},
      {1.0f, '\r', 1.0f}, {2.0f, '+', 3.0f}, {0.75f, '-', 0.5f},
  };
  for (const auto& c : cases) {
    view->SetZoom(c.start, true);
    Type(c.key);
    EXPECT_FLOAT_EQ(view->GetZoom(), c.zoom) << "from " << c.start << " with '" << c.key << "'";
  }

  view->SetZoom(2.0f, true);
  Type('+');
  EXPECT_TRUE(view->IsAtMaximumZoom());
  Type('+');
  EXPECT_FLOAT_EQ(view->GetZoom(), 3.0f);
  EXPECT_TRUE(view->IsAtMaximumZoom());
  view->SetZoom(1.0f, true);
  EXPECT_TRUE(view->IsAtMaximumZoom()) << "SetZoom leaves the flags";
  Type('-');
  EXPECT_FALSE(view->IsAtMaximumZoom());
  EXPECT_FALSE(view->IsAtMinimumZoom());
  Type('-');
  Type('-');
  EXPECT_FLOAT_EQ(view->GetZoom(), 0.5f);
  EXPECT_TRUE(view->IsAtMinimumZoom());
  Type('-');
  EXPECT_FLOAT_EQ(view->GetZoom(), 0.5f);
  EXPECT_TRUE(view->IsAtMinimumZoom());
  view->SetZoom(0.0f, true);
  EXPECT_FLOAT_EQ(view->GetZoom(), 0.5f) << "a zoom of nothing is ignored";
}

// Catches ranges given for content that fits, or content measured from the wrong
// origin (the view is centre-based).
TEST_F(ScrollControlViewTest, ContentThatFitsHasNothingToScroll) {
  MakeView(200, 200);
  // 1440 units are 96 pixels: a box of an inch about the centre fits.
  AddBox(RRealRect(-720, -720, 720, 720));
  view->UpdateScrollBars(2);
  int32_t minimum = -1, maximum = -1;
  Range(view->GetHorizontalScrollBar(), minimum, maximum);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 0);
  Range(view->GetVerticalScrollBar(), minimum, maximum);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 0);

  // Three inches across do not: the range covers them, and position 0 is the centre.
  AddBox(RRealRect(-2160, -100, 2160, 100));
  view->UpdateScrollBars(2);
  Range(view->GetHorizontalScrollBar(), minimum, maximum);
  EXPECT_LT(minimum, 0);
  EXPECT_GT(maximum, 0);
  EXPECT_EQ(view->GetHorizontalScrollBar()->GetPosition(), 0);
  Range(view->GetVerticalScrollBar(), minimum, maximum);
  EXPECT_EQ(maximum - minimum, 0);
  const RRealRect area = view->GetViewableArea();
  EXPECT_NEAR(area.GetCenterPoint().x, 0.0f, 1.0f);
  EXPECT_NEAR(area.GetCenterPoint().y, 0.0f, 1.0f);
}

// Catches a zoom that loses the point at the centre, or that ignores the selection
// on a zoom-in.
TEST_F(ScrollControlViewTest, ZoomingInCentresTheSelection) {
  MakeView(200, 200);
  AddBox(RRealRect(-7200, -7200, 7200, 7200));
  RPathDocument* target = AddBox(RRealRect(1440, 720, 2880, 2160));
  view->UpdateScrollBars(2);
  view->GetSelection().Select(dynamic_cast<RComponentView*>(target->GetActiveView()));
  const RRealPoint wanted = view->GetSelection().GetBoundingRect().GetCenterPoint();

  Type('+');
  ASSERT_FLOAT_EQ(view->GetZoom(), 1.5f);
  RRealPoint centre = view->GetViewableArea().GetCenterPoint();
  EXPECT_NEAR(centre.x, wanted.x, 15.0f);
  EXPECT_NEAR(centre.y, wanted.y, 15.0f);

  // Zooming out keeps the centre, wherever the selection is.
  view->GetSelection().UnselectAll();
  Type('-');
  ASSERT_FLOAT_EQ(view->GetZoom(), 1.0f);
  RRealPoint after = view->GetViewableArea().GetCenterPoint();
  EXPECT_NEAR(after.x, centre.x, 15.0f);
  EXPECT_NEAR(after.y, centre.y, 15.0f);

  // Zooming in with nothing selected keeps it too.
  Type('+');
  centre = view->GetViewableArea().GetCenterPoint();
  EXPECT_NEAR(centre.x, after.x, 15.0f);
  EXPECT_NEAR(centre.y, after.y, 15.0f);
}

// Catches points taken through a half-applied translation while a selection is
// tracked: a shape dragged by the mouse moves by exactly the mouse's way.
TEST_F(ScrollControlViewTest, DraggedShapeFollowsTheMouse) {
  MakeView(200, 200);
  RPathDocument* box = AddBox(RRealRect(-720, -720, 720, 720));
  auto* boxView = dynamic_cast<RComponentView*>(box->GetActiveView());
  R2dTransform transform;
  view->GetViewTransform(transform, true);
  const RRealPoint from = RRealPoint(0, 0) * transform;
  const POINT start{LONG(from.x), LONG(from.y)};
  win::headless::Drag(view->GetSafeHwnd(), start, POINT{start.x + 30, start.y + 12});
  win::headless::PumpMessages();
  const RRealRect moved = boxView->GetBoundingRect().GetBoundingRect();
  EXPECT_NEAR(moved.left, -720.0f + 30 * 15.0f, 1.0f);
  EXPECT_NEAR(moved.top, -720.0f + 12 * 15.0f, 1.0f);
}

}  // namespace
}  // namespace edit_test
