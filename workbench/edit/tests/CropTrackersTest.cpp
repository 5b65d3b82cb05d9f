// The crop trackers' rules: the drag margins, the scale limits by handle and the
// angle limit, each as a table of cases.
#include <cmath>
#include <memory>

#include "EditTestFixture.h"
#include "RGroupDialogTrackers.h"

namespace edit_test {
namespace {

constexpr YModifierKey kShift = kModifierShift;

class CropTrackersTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    MakeCropView(300, 300);
  }
  // A selected box shape of those bounds.
  RComponentView* SelectBox(const RRealRect& bounds) {
    RPath box;
    box.Define(RRealRect(0, 0, bounds.Width(), bounds.Height()));
    RPathDocument* shape = AddPath(box, bounds, m_pView, m_pDocument.get());
    auto* view = dynamic_cast<RComponentView*>(shape->GetActiveView());
    m_pView->GetSelection().UnselectAll();
    m_pView->GetSelection().Select(view);
    return view;
  }
};

// Catches margins measured from the wrong rectangle, or the one-unit rule applied to
// the left and top edges as well.
TEST_F(CropTrackersTest, DragStopsAtTheConstraint) {
  SelectBox(RRealRect(100, 100, 900, 900));
  RGroupDialogDragSelectionTracker tracker(&m_pView->GetSelection(), RRealRect(0, 0, 1000, 1000));
  tracker.BeginTracking(RRealPoint(500, 500), 0);
  const struct {
    RRealPoint asked;
    RRealPoint given;
  } cases[] = {
      {{400, 500}, {400, 500}}, {{350, 450}, {400, 450}}, {{599, 500}, {599, 500}}, {{650, 500}, {599, 500}},
      {{500, 400}, {500, 400}}, {{500, 300}, {500, 400}}, {{500, 650}, {500, 599}}, {{520, 530}, {520, 530}},
  };
  for (const auto& c : cases) {
    const RRealPoint given = tracker.ApplyConstraint(c.asked);
    EXPECT_FLOAT_EQ(given.x, c.given.x) << c.asked.x << ", " << c.asked.y;
    EXPECT_FLOAT_EQ(given.y, c.given.y) << c.asked.x << ", " << c.asked.y;
  }

  // A frame already past the constraint's left side cannot go further left.
  SelectBox(RRealRect(-50, 100, 300, 300));
  RGroupDialogDragSelectionTracker past(&m_pView->GetSelection(), RRealRect(0, 0, 1000, 1000));
  past.BeginTracking(RRealPoint(100, 200), 0);
  EXPECT_FLOAT_EQ(past.ApplyConstraint(RRealPoint(40, 200)).x, 100.0f);
}

// Catches limits of the wrong handle, a limit that restricts an axis the handle does
// not move, or factors that fit changed all the same.
TEST_F(CropTrackersTest, ResizeScalesToTheLargestSizeThatFits) {
  SelectBox(RRealRect(0, 0, 100, 100));
  RGroupDialogResizeSelectionTracker corner(&m_pView->GetSelection(), RRealRect(0, 0, 150, 300),
                                            RSelection::kBottomRight, true);
  corner.BeginTracking(RRealPoint(100, 100), kShift);
  RRealSize given = corner.ConstrainScaleFactor(RRealSize(2.0f, 2.0f));
  EXPECT_FLOAT_EQ(given.width, 1.5f);
  EXPECT_FLOAT_EQ(given.height, 1.5f);
  given = corner.ConstrainScaleFactor(RRealSize(1.2f, 2.5f));
  EXPECT_FLOAT_EQ(given.width, 1.2f);
  EXPECT_FLOAT_EQ(given.height, 2.5f);

  // A shape at (100, 100, 200, 200) in (0, 0, 400, 300): left and top allow 2, right 3,
  // bottom 2.
  SelectBox(RRealRect(100, 100, 200, 200));
  const struct {
    RSelection::EHitLocation handle;
    RRealSize asked;
    RRealSize given;
  } cases[] = {
      {RSelection::kLeft, {5, 1}, {2, 1}},          {RSelection::kTop, {1, 5}, {1, 2}},
      {RSelection::kRight, {5, 1}, {3, 1}},         {RSelection::kBottom, {1, 5}, {1, 2}},
      {RSelection::kTopLeft, {5, 5}, {2, 2}},       {RSelection::kTopRight, {5, 5}, {2, 2}},
      {RSelection::kBottomRight, {5, 5}, {2, 2}},   {RSelection::kBottomLeft, {5, 5}, {2, 2}},
      {RSelection::kTopRight, {2.5, 1.5}, {2.5, 1.5}}, {RSelection::kRight, {2.5, 1}, {2.5, 1}},
  };
  for (const auto& c : cases) {
    RGroupDialogResizeSelectionTracker tracker(&m_pView->GetSelection(), RRealRect(0, 0, 400, 300), c.handle, true);
    tracker.BeginTracking(RRealPoint(150, 150), kShift);
    given = tracker.ConstrainScaleFactor(c.asked);
    EXPECT_FLOAT_EQ(given.width, c.given.width) << "handle " << c.handle;
    EXPECT_FLOAT_EQ(given.height, c.given.height) << "handle " << c.handle;
  }
  RGroupDialogResizeSelectionTracker unlimited(&m_pView->GetSelection(), RRealRect(0, 0, 400, 300),
                                               RSelection::kRight, false);
  unlimited.BeginTracking(RRealPoint(150, 150), kShift);
  EXPECT_FLOAT_EQ(unlimited.ConstrainScaleFactor(RRealSize(5, 1)).width, 5.0f);
}

// Catches a wrong limit angle, or snapping that picks the far side of the half-way
// angle.
TEST_F(CropTrackersTest, RotationKeepsWithinTheAngleLimit) {
  // A square of side 2 centred 1.2 below the top edge, far from the others.
  SelectBox(RRealRect(-1.0f, 0.2f, 1.0f, 2.2f));
  RGroupDialogRotateSelectionTracker tracker(&m_pView->GetSelection(), RRealRect(-100, 0, 100, 100));
  tracker.BeginTracking(RRealPoint(1.0f, 1.2f), 0);
  ASSERT_TRUE(tracker.IsLimited());
  const float m = std::fabs(std::acos(1.2f / std::sqrt(2.0f)) - 0.785398163f);
  EXPECT_NEAR(tracker.GetAngleLimit(), 0.2278f, 1e-4f);
  const struct {
    float asked;
    float given;
  } cases[] = {{0.5f, m}, {1.0f, 1.5707963f - m}, {0.1f, 0.1f}, {1.5f, 1.5f}, {-0.5f, -m}, {-0.1f, -0.1f}};
  for (const auto& c : cases) EXPECT_NEAR(tracker.ConstrainAngle(c.asked), c.given, 1e-4f) << c.asked;

  // Far from every edge, the 45-degree copy fits: any angle.
  SelectBox(RRealRect(-1.0f, 40.0f, 1.0f, 42.0f));
  RGroupDialogRotateSelectionTracker free(&m_pView->GetSelection(), RRealRect(-100, 0, 100, 100));
  free.BeginTracking(RRealPoint(1.0f, 41.0f), 0);
  EXPECT_FALSE(free.IsLimited());
  EXPECT_FLOAT_EQ(free.ConstrainAngle(0.5f), 0.5f);
}

// Catches the crop view handing out the framework's plain trackers.
TEST_F(CropTrackersTest, CropViewHandsOutItsOwnTrackers) {
  SelectBox(RRealRect(0, 0, 100, 100));
  std::unique_ptr<RSelectionTracker> drag{m_pView->GetDragTracker()};
  std::unique_ptr<RSelectionTracker> resize{m_pView->GetResizeTracker(RSelection::kRight)};
  std::unique_ptr<RSelectionTracker> rotate{m_pView->GetRotateTracker()};
  EXPECT_NE(dynamic_cast<RGroupDialogDragSelectionTracker*>(drag.get()), nullptr);
  EXPECT_NE(dynamic_cast<RGroupDialogResizeSelectionTracker*>(resize.get()), nullptr);
  EXPECT_NE(dynamic_cast<RGroupDialogRotateSelectionTracker*>(rotate.get()), nullptr);
}

}  // namespace
}  // namespace edit_test
