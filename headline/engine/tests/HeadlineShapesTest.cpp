// Shapes: shear factors, warp envelopes and follow paths.
#include <cmath>
#include <vector>

#include "HeadlineFixture.h"

namespace {

using headline_test::HeadlineTest;

// Shapes are tested from the settings down to the geometry under them. The fixture tests set a
// shape on the graphic, lay text out and check that the type, bounds, glyph positions and angles
// follow. The mapping and circle tests call the free functions directly with simple lines and
// points whose results can be worked out by hand. Degenerate input such as touching paths, empty
// bounds or points in a row recurs throughout, because the mapping divides by lengths that can
// then be zero; this helper catches the infinities and NaNs that would follow.
bool AllFinite(const std::vector<RRealPoint>& points) {
  for (const RRealPoint& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

TEST_F(HeadlineTest, ShearFactors) {
  const struct {
    // The factor is the tangent of the angle in degrees, with its sign: tan 30 = 0.57735 and tan
    // 45 = 1.
    float angle, factor;
  } cases[] = {{30, 0.57735f}, {-30, -0.57735f}, {0, 0}, {45, 1}, {60, 1.73205f}};
  for (const auto& c : cases) {
    graphic.SetShearShape(c.angle);
    EXPECT_NEAR(graphic.GetShearFactor(), c.factor, 1e-4) << c.angle;
    EXPECT_EQ(graphic.GetShapeType(), kShearShape);
  }
  graphic.SetAlternateShearRotateShape(20, 30);
  EXPECT_EQ(graphic.GetShapeType(), kAlternateShearRotateShape);
  EXPECT_FLOAT_EQ(graphic.GetShearRotation(), 30);
  graphic.SetAlternateShearShape(20);
  EXPECT_EQ(graphic.GetShapeType(), kAlternateShearShearShape);
}

TEST_F(HeadlineTest, EveryShapeLaysOutInsideItsSize) {
  // One graphic passes through all the shapes, so each setter must also replace what the one
  // before it left behind. An ASSERT in here ends only this check and not the test.
  auto check = [&](const char* name) {
    SCOPED_TRACE(name);
    LayOut("Buon\r\nCompleanno");
    ASSERT_TRUE(graphic.IsLaidOut());
    EXPECT_TRUE(AllFinite(graphic.fPoints));
    const RRealRect b = graphic.GetGlyphBounds();
    // No slack is allowed: the glyphs must lie wholly within 7200 x 2880, however the shape leans
    // or bends them.
    EXPECT_GE(b.left, 0);
    EXPECT_GE(b.top, 0);
    EXPECT_LE(b.right, 7200);
    EXPECT_LE(b.bottom, 2880);
  };
  graphic.SetPlainShape(RPoint<int32_t>(7200, 2880));
  check("plain");
  graphic.SetDistort(true);
  check("distort");
  graphic.SetShearShape(30);
  check("shear");
  graphic.SetAlternateShearRotateShape(30, 30);
  check("alternate shear rotate");
  graphic.SetAlternateShearShape(30);
  check("alternate shear");
  graphic.SetAlternateBaselineShape(0.25f);
  check("alternate baseline");
  ASSERT_TRUE(graphic.SetWarpShape(8));
  check("warp 8");
}

TEST_F(HeadlineTest, AlternateBaselineRaisesAndLowersInTurn) {
  graphic.SetAlternateBaselineShape(0.25f);
  LayOut("AAAAA");
  ASSERT_TRUE(graphic.IsLaidOut());
  const std::vector<RIntPoint>& at = graphic.GetGlyphPositions();
  ASSERT_GE(at.size(), 5u);
  // The characters repeat in fours: on the baseline, raised, on the baseline, lowered. The third
  // must match the first exactly, while the rise and the drop may differ by 1 through rounding.
  EXPECT_GT(at[1].y, at[0].y);
  EXPECT_EQ(at[2].y, at[0].y);
  EXPECT_LT(at[3].y, at[0].y);
  EXPECT_NEAR(at[1].y - at[0].y, at[0].y - at[3].y, 1);
}

TEST_F(HeadlineTest, WarpShapes) {
  // Refused ids must leave the graphic as it was, which the check of the shape type after them
  // confirms.
  for (int id = 22; id <= 29; ++id) EXPECT_FALSE(graphic.SetWarpShape(id)) << id;
  EXPECT_FALSE(graphic.SetWarpShape(100));
  EXPECT_EQ(graphic.GetShapeType(), kNonDistortShape);
  ASSERT_TRUE(graphic.SetWarpShape(8));
  EXPECT_EQ(graphic.GetShapeType(), kWarpShape);
  EXPECT_EQ(graphic.GetShapeId(), 8);
  // A warp turns distortion on by itself.
  EXPECT_TRUE(graphic.GetDistort());
  ASSERT_NE(graphic.GetFirstWarpPath(), nullptr);
  ASSERT_NE(graphic.GetEnvelope(), nullptr);
  // A vertical orientation drops a horizontal warp.
  graphic.SetOrientation(4);
  EXPECT_EQ(graphic.GetShapeType(), kNonDistortShape);
  // Turning the text upright also swaps the layout's width and height.
  EXPECT_EQ(graphic.GetLayoutSize(), RPoint<int32_t>(2880, 7200));
  // Chosen after the orientation, since changing the orientation can drop a warp that does not
  // suit it.
  ASSERT_TRUE(graphic.SetWarpShape(81));
  LayOut("ABC", RRealSize(2880, 7200));
  EXPECT_TRUE(graphic.IsLaidOut());
  EXPECT_TRUE(AllFinite(graphic.fPoints));
  // Plain ids with distortion.
  ASSERT_TRUE(graphic.SetWarpShape(3));
  EXPECT_EQ(graphic.GetShapeType(), kNonDistortShape);
  EXPECT_TRUE(graphic.GetDistort());
  EXPECT_EQ(graphic.GetShapeId(), 3);
}

// A path of one straight segment. Its direction counts, because the mapping runs along the path
// from its start.
RPath Line(float x0, float y0, float x1, float y1) {
  RPath path;
  path.Define(std::vector<EPathOperator>{kMoveTo, kLine, EPathOperator(1), kEnd},
              std::vector<RRealPoint>{RRealPoint(x0, y0), RRealPoint(x1, y1)});
  return path;
}

TEST(HeadlineWarpMappingTest, PointsFollowTheBandBetweenThePaths) {
  std::vector<RRealPoint> points{RRealPoint(0, 0), RRealPoint(100, 100), RRealPoint(50, 50)};
  // The bounds are stretched over the band: x gives the place along the paths and y the share of
  // the way from the first to the second. (50, 50) is half of both and lands on (500, 500).
  MapBetweenPathsHorizontal(points, RRealRect(0, 0, 100, 100), Line(0, 0, 1000, 0), Line(0, 1000, 1000, 1000), 0);
  EXPECT_NEAR(points[0].x, 0, 1);
  EXPECT_NEAR(points[0].y, 0, 1);
  EXPECT_NEAR(points[1].x, 1000, 1);
  EXPECT_NEAR(points[1].y, 1000, 1);
  EXPECT_NEAR(points[2].x, 500, 1);
  EXPECT_NEAR(points[2].y, 500, 1);
}

TEST(HeadlineWarpMappingTest, TouchingPathsCollapseOntoTheMiddleLine) {
  // One case has no band at all and the other a band 10 high, thinner than the 40 passed as the
  // last argument.
  for (float gap : {0.0f, 10.0f}) {
    SCOPED_TRACE(gap);
    std::vector<RRealPoint> points{RRealPoint(0, 0), RRealPoint(100, 100), RRealPoint(40, 70)};
    MapBetweenPathsHorizontal(points, RRealRect(0, 0, 100, 100), Line(0, 500, 1000, 500),
                              Line(0, 500 + gap, 1000, 500 + gap), 40);
    ASSERT_TRUE(AllFinite(points));
    // A gap of 10 puts the middle line at 505, and points may lie up to 41 from it, one more than
    // the 40 passed.
    for (const RRealPoint& p : points) EXPECT_NEAR(p.y, 500 + gap / 2, 41);
  }
  // Paths that start at one point.
  std::vector<RRealPoint> fan{RRealPoint(0, 0), RRealPoint(100, 100), RRealPoint(50, 50)};
  // The band opens from nothing at the left to 1000 at the right, so its height is zero at just
  // one end.
  MapBetweenPathsHorizontal(fan, RRealRect(0, 0, 100, 100), Line(0, 0, 1000, 0), Line(0, 0, 1000, 1000), 40);
  ASSERT_TRUE(AllFinite(fan));
  EXPECT_GT(fan[1].y, fan[0].y);
  // Degenerate bounds and a vertical band.
  std::vector<RRealPoint> flat{RRealPoint(5, 5), RRealPoint(5, 5)};
  // The bounds have neither width nor height and the two paths coincide, so both divisions would
  // be by zero.
  MapBetweenPathsVertical(flat, RRealRect(5, 5, 5, 5), Line(0, 0, 0, 1000), Line(0, 0, 0, 1000), 20);
  EXPECT_TRUE(AllFinite(flat));
}

TEST(HeadlineCircleTest, ThroughThreePoints) {
  RRealPoint centre;
  double sweep = 0;
  // The three points lie on a circle of radius 100 about (100, 0), and the way from the first
  // through the second to the third is half a turn.
  ASSERT_TRUE(FindCircleThroughPoints(RRealPoint(0, 0), RRealPoint(100, 100), RRealPoint(200, 0), centre, sweep));
  EXPECT_NEAR(centre.x, 100, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  EXPECT_NEAR(std::fabs(sweep), M_PI, 1e-4);
  double opposite = 0;
  ASSERT_TRUE(FindCircleThroughPoints(RRealPoint(0, 0), RRealPoint(100, -100), RRealPoint(200, 0), centre, opposite));
  // Passing below instead of above reverses the sign of the sweep, which is how the direction of
  // the bend is told.
  EXPECT_LT(opposite * sweep, 0);
  // Points in one line have no circle through them, and the function reports that by returning
  // false.
  EXPECT_FALSE(FindCircleThroughPoints(RRealPoint(0, 0), RRealPoint(1, 1), RRealPoint(2, 2), centre, sweep));
}

TEST_F(HeadlineTest, FollowPathKinds) {
  const RIntPoint two[] = {{0, 0}, {7200, 0}};
  ASSERT_TRUE(graphic.DefineFollowPath(two, 2, true));
  // Two points make a straight path, which has no radius.
  EXPECT_EQ(graphic.GetFollowPathKind(), 3);
  EXPECT_EQ(graphic.GetFollowPathRadius(), 0);
  const RIntPoint three[] = {{0, 0}, {3600, 1000}, {7200, 0}};
  ASSERT_TRUE(graphic.DefineFollowPath(three, 3, true));
  // Kept instead of a fixed number, so the later checks say only that the same bend gives the same
  // kind.
  const int bend = graphic.GetFollowPathKind();
  const float sweep = graphic.GetFollowPathSweep();
  EXPECT_TRUE(bend == 4 || bend == 5);
  EXPECT_GT(graphic.GetFollowPathRadius(), 0);
  // Right to left: the arc bends the other way as given, and is turned round.
  const RIntPoint back[] = {{7200, 0}, {3600, 1000}, {0, 0}};
  ASSERT_TRUE(graphic.DefineFollowPath(back, 3, true));
  EXPECT_EQ(graphic.GetFollowPathKind(), bend);
  EXPECT_NEAR(graphic.GetFollowPathSweep(), sweep, 1e-3);
  const RIntPoint below[] = {{0, 0}, {3600, -1000}, {7200, 0}};
  ASSERT_TRUE(graphic.DefineFollowPath(below, 3, true));
  // Kinds 4 and 5 are the two bends, so 9 - bend is the other one.
  EXPECT_EQ(graphic.GetFollowPathKind(), 9 - bend);
  // The path has to run from left to right, or the text would be set backwards.
  EXPECT_LE(graphic.GetSecondWarpPath()->PointOnPath(0.0f).x, graphic.GetSecondWarpPath()->PointOnPath(1.0f).x);
  const RIntPoint five[] = {{0, 0}, {1800, 1000}, {3600, 0}, {5400, -1000}, {7200, 0}};
  ASSERT_TRUE(graphic.DefineFollowPath(five, 5, true));
  EXPECT_EQ(graphic.GetFollowPathKind(), 6);
  // One point is no path. The refusal leaves the earlier follow path in force.
  EXPECT_FALSE(graphic.DefineFollowPath(two, 1, true));
  EXPECT_EQ(graphic.GetShapeType(), kFollowPathShape);
}

TEST_F(HeadlineTest, FollowPathPlacesEveryCharacterAlongThePath) {
  for (int id : {3, 4, 6}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(graphic.SetFollowPathShape(id, 0.9f));
    LayOut("Tanti auguri a te, tanti auguri a te, tanti auguri");
    ASSERT_TRUE(graphic.IsLaidOut());
    // One angle for each character shows that none was skipped, even where the text is long for
    // the path.
    EXPECT_EQ(graphic.GetGlyphAngles().size(), graphic.GetLine(0).GetStringLength());
    EXPECT_TRUE(AllFinite(graphic.fPoints));
  }
  // Right justification ends the text at the path's end, and stops, however long
  // the text.
  ASSERT_TRUE(graphic.SetFollowPathShape(4, 0.9f));
  // Stays set for both texts, a short one and one that may need more room than the path has.
  graphic.SetJustification(2);
  for (const char* text : {"Ciao", "Tanti auguri a te, tanti auguri a te, tanti auguri a te, tanti auguri a te"}) {
    LayOut(text);
    EXPECT_TRUE(graphic.IsLaidOut());
    EXPECT_EQ(graphic.GetGlyphAngles().size(), graphic.GetLine(0).GetStringLength());
  }
  EXPECT_FALSE(graphic.SetFollowPathShape(8, 0.9f));
}

}  // namespace
