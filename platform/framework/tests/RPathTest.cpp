/*
 * Checks path geometry against values worked out by hand: lengths, points along a path, bounds,
 * flattening, storage and drawing. A path is a list of operators plus a list of points; the tests
 * build one from rectangles, polylines, arcs or raw lists, then compare what it reports with the
 * exact shape. Refused input matters as much as good input, so several tests also check the state
 * a failed call leaves behind. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FrameworkErrors.h"
#include "PathGeometry.h"
#include "RBitmapImage.h"
#include "RBufferStream.h"
#include "ROffscreenDrawingSurface.h"
#include "RPath.h"
#include "RStorage.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Checks each axis by itself, so the tolerance bounds a square around the expected point, not a
// circle.
void ExpectPointNear(const RRealPoint& actual, double x, double y, double tolerance) {
  EXPECT_NEAR(actual.x, x, tolerance);
  EXPECT_NEAR(actual.y, y, tolerance);
}

TEST(PathTest, RectangleLengthPointsAndBounds) {
  RPath path;
  EXPECT_FALSE(path.IsDefined());
  ASSERT_TRUE(path.Define(RIntRect(10, 20, 110, 70)));
  EXPECT_TRUE(path.IsDefined());
  EXPECT_FALSE(path.IsEmpty());
  EXPECT_FALSE(path.UsesBeziers());
  // The perimeter is 2 × (100 + 50) = 300, walked from the top left corner along the top edge
  // first. Half way is 150: 100 across and 50 down, at (110, 70).
  EXPECT_FLOAT_EQ(path.GetLength(), 300.0f);
  ExpectPointNear(path.PointOnPath(0.5f), 110, 70, 1e-3);            // half way round
  ExpectPointNear(path.PointOnPath(125.0f, kByLength), 110, 45, 1e-3);
  ExpectPointNear(path.PointOnPath(2.0f), 10, 20, 1e-3);             // clamped to the end
  float consumed = 0;
  // Starts 250 along the path and asks for 100 more, but only 50 remain. The point stops at the
  // end, and consumed reports the 50 actually used.
  ExpectPointNear(path.PointOnPath(250.0f, 100.0f, consumed), 10, 20, 1e-3);
  EXPECT_FLOAT_EQ(consumed, 50.0f);
  EXPECT_EQ(path.CalcBoundingRect(), RRealRect(10, 20, 110, 70));
  EXPECT_EQ(path.GetPathSize(), RRealSize(100, 50));
  path.Undefine();
  EXPECT_FALSE(path.IsDefined());
  EXPECT_EQ(path.PointOnPath(0.5f), RRealPoint());
}

TEST(PathTest, ArcsThroughThreePointsMatchTheCircle) {
  // A half circle of radius 1000 about the origin, drawn downwards on screen.
  const RIntPoint half[] = {{1000, 0}, {0, 1000}, {-1000, 0}};
  RPath path;
  ASSERT_TRUE(path.DefineFromArcs(half, 3, 1));
  EXPECT_TRUE(path.UsesBeziers());
  EXPECT_NEAR(path.GetLength(), kPi * 1000, 0.05);
  ExpectPointNear(path.PointOnPath(0.5f), 0, 1000, 0.05);
  // A quarter of the length is 45 degrees of the half circle, about (707.1, 707.1), so distance
  // along the curve must map evenly to angle.
  ExpectPointNear(path.PointOnPath(0.25f), 1000 * std::cos(kPi / 4), 1000 * std::sin(kPi / 4), 0.05);
  const RRealRect bounds = path.CalcBoundingRect();
  EXPECT_NEAR(bounds.top, 0, 0.05);
  EXPECT_NEAR(bounds.bottom, 1000, 0.05);

  // Five points: the full circle through both halves; then a straight "arc".
  const RIntPoint full[] = {{100, 0}, {0, 100}, {-100, 0}, {0, -100}, {100, 0}};
  ASSERT_TRUE(path.DefineFromArcs(full, 5, 1));
  EXPECT_NEAR(path.GetLength(), 2 * kPi * 100, 0.01);
  const RRealRect circle = path.CalcBoundingRect();  // the curve, not its control points
  EXPECT_NEAR(circle.left, -100, 0.02);
  EXPECT_NEAR(circle.right, 100, 0.02);
  const RIntPoint straight[] = {{0, 0}, {30, 40}, {60, 80}};
  ASSERT_TRUE(path.DefineFromArcs(straight, 3, 1));
  EXPECT_FLOAT_EQ(path.GetLength(), 100.0f);
  // An arc needs three points, and a following arc shares the last one, hence 3 and 5 above. Two
  // points are refused, and the straight arc defined just before is dropped as well.
  EXPECT_FALSE(path.DefineFromArcs(straight, 2, 1));
  EXPECT_FALSE(path.IsDefined());
}

TEST(PathTest, BezierLengthAgainstTheParabolaFormula) {
  // The quadratic (0,0) (50,100) (100,0) as a cubic: B(t) = (100 t, 200 t (1 - t)).
  RPath path;
  // The operator after kBezier is a count of segments, not an operator. Raising the quadratic to a
  // cubic puts each inner control point two thirds of the way from an end to (50, 100): (33.3,
  // 66.7) and (66.7, 66.7).
  ASSERT_TRUE(path.Define(std::vector<EPathOperator>{kMoveTo, kBezier, EPathOperator(1), kEnd},
                          std::vector<RRealPoint>{{0, 0}, {100.0f / 3, 200.0f / 3}, {200.0f / 3, 200.0f / 3}, {100, 0}}));
  const double a = 100, u = 200;
  // The speed is sqrt(100² + (200 - 400 t)²). Substituting for the second term and using the
  // symmetry about t = 0.5 leaves the integral of sqrt(a² + u²) from 0 to 200, divided by 200:
  // about 147.89.
  const double exact = (u / 2 * std::sqrt(a * a + u * u) + a * a / 2 * std::log((u + std::sqrt(a * a + u * u)) / a)) / 200;
  EXPECT_NEAR(path.GetLength(), exact, 1e-3);
  ExpectPointNear(path.PointOnPath(0.5f), 50, 50, 1e-2);  // symmetric: the apex
  RRealPoint crossing;
  ASSERT_TRUE(path.PointAtX(25, crossing));
  // x = 100 t, so x = 25 means t = 0.25 and y = 37.5. The apex is at y = 50, which is why the
  // search for y = 60 fails.
  EXPECT_NEAR(crossing.y, 200 * 0.25 * 0.75, 0.05);
  EXPECT_FALSE(path.PointAtY(60, crossing));
}

// Catches a curve with a coordinate that is not a number split to the full depth (a
// headline with such an effect took 917,506 points): it flattens to its end point.
TEST(PathTest, ACurveThatIsNotANumberFlattensToItsEnd) {
  const RRealPoint broken[][4] = {{{0, 0}, {NAN, 200}, {200, 200}, {300, 0}},
                                  {{NAN, NAN}, {NAN, NAN}, {NAN, NAN}, {NAN, NAN}},
                                  {{INFINITY, 0}, {INFINITY, 200}, {INFINITY, 200}, {INFINITY, 0}}};
  for (const auto& curve : broken) {
    std::vector<RRealPoint> flat;
    framework::geometry::FlattenBezier(curve[0], curve[1], curve[2], curve[3], 0.25, flat);
    EXPECT_LE(flat.size(), 4u);
  }
}

TEST(PathTest, SplinesPassThroughEveryPoint) {
  // One corner mark: move, then a spline run of three segments.
  const std::vector<EPathOperator> ops{kMoveTo, kSpline, EPathOperator(3), kEnd};
  // Three segments take three points each after the start, seven in all. Read as Beziers, the
  // inner points would only pull on the curve; a spline has to touch them too.
  const std::vector<RRealPoint> points{{0, 720}, {240, 720}, {240, 480}, {240, 240}, {480, 240}, {720, 240}, {720, 0}};
  RPath path;
  ASSERT_TRUE(path.Define(ops, points));
  EXPECT_TRUE(path.UsesSplines());
  std::vector<RIntPoint> flat;
  std::vector<int> counts;
  path.CalcPath(R2dTransform(), flat, counts);
  ASSERT_EQ(counts.size(), 1u);
  for (const RRealPoint& p : points) {
    double nearest = 1e9;
    // Distances are taken to the flattened vertices, which have whole coordinates. Rounding alone
    // can shift one by about 0.71, so the limit of 1.5 leaves room for it.
    for (const RIntPoint& q : flat) nearest = std::min(nearest, std::hypot(double(q.x) - p.x, double(q.y) - p.y));
    EXPECT_LE(nearest, 1.5) << p.x << "," << p.y;
  }
}

TEST(PathTest, MalformedOperatorListsAreRefused) {
  const std::vector<RRealPoint> two{{0, 0}, {1, 1}};
  const std::vector<std::vector<EPathOperator>> bad = {
      {kLine, EPathOperator(1), kEnd},                 // no figure started
      {kMoveTo, kLine, EPathOperator(5), kEnd},        // count beyond the points
      {kMoveTo, kLine, EPathOperator(0), kEnd},        // empty run
      {kMoveTo, kLine},                                 // count missing
      {kMoveTo, EPathOperator(9), kEnd},               // unknown operator
      {kMoveTo, kEnd},                                  // a point left over
  };
  for (const auto& ops : bad) {
    // A new path for each list, so that IsDefined cannot reflect an earlier case.
    RPath path;
    EXPECT_FALSE(path.Define(ops, two));
    EXPECT_FALSE(path.IsDefined());
  }
  RPath path;
  EXPECT_TRUE(path.Define(std::vector<EPathOperator>{kMoveTo, kLine, EPathOperator(1)}, two));
  EXPECT_EQ(path.GetOperators().back(), kEnd);  // added
}

TEST(PathTest, ReverseConvertAppendAndPolylines) {
  const RIntPoint points[] = {{0, 0}, {100, 0}, {100, 50}, {5, 5}, {5, 25}, {45, 25}};
  RPath path;
  // Two open polylines of three points: 100 + 50 and 20 + 40. The gap between them adds no length.
  ASSERT_TRUE(path.Define(points, 6, 2, false));
  EXPECT_FLOAT_EQ(path.GetLength(), 150.0f + 60.0f);
  // Reversing also swaps the order of the figures, so the path now starts at the end of the second
  // polyline.
  path.Reverse();
  ExpectPointNear(path.PointOnPath(0.0f), 45, 25, 1e-4);
  ExpectPointNear(path.PointOnPath(1.0f), 0, 0, 1e-4);
  EXPECT_FLOAT_EQ(path.GetLength(), 210.0f);

  path.ConvertLinesToBeziers(1);  // horizontal: lines with width become curves
  EXPECT_TRUE(path.UsesBeziers());
  EXPECT_NEAR(path.GetLength(), 210.0f, 1e-3);
  size_t lines = 0;
  // Counts sit in the same list as operators, so the walk must step over the count after each run;
  // otherwise a count could be mistaken for an operator.
  for (size_t i = 0; i < path.GetOperators().size(); ++i)
    if (path.GetOperators()[i] == kLine) lines += path.GetOperators()[++i];
    else if (path.GetOperators()[i] == kBezier) ++i;
  EXPECT_EQ(lines, 2u);  // the two vertical lines stay lines

  RPath square;
  ASSERT_TRUE(square.Define(RRealRect(0, 0, 10, 10)));
  RPath moved(square, R2dTransform::Translation(100, 0));
  // The scaling applies after the shift already in moved: x runs from 200 to 220, giving a 20 × 10
  // rectangle with a perimeter of 60.
  square.Append(moved, R2dTransform::Scaling(2, 1));
  EXPECT_FLOAT_EQ(square.GetLength(), 40.0f + 60.0f);
  EXPECT_EQ(square.CalcBoundingRect(), RRealRect(0, 0, 220, 10));
  EXPECT_EQ(square.GetPathSize(), RRealSize(10, 10));  // appending keeps the size
}

TEST(PathTest, StoredFormRoundTripsAndRefusesDamage) {
  const RIntPoint arcs[] = {{0, 0}, {50, 50}, {100, 0}};
  RClippingPath clip;
  ASSERT_TRUE(clip.DefineFromArcs(arcs, 3, 1));
  // The curve itself is only 50 high, so a size recomputed from it on reading would differ from
  // the stored one.
  clip.SetPathSize(RRealSize(100, 60));
  RBufferStream stream;
  RStorage storage(&stream);
  storage << clip;
  stream.SeekAbsolute(0);
  RClippingPath read;
  storage >> read;
  EXPECT_TRUE(read == clip);

  // Version 1, then three operators whose line count runs past the one point.
  const uint8_t damaged[] = {1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0,
                             1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  RBufferStream bad(damaged, sizeof damaged);
  RStorage badStorage(&bad);
  EXPECT_THROW(badStorage >> read, YException);
  // A failed read must leave the target as it was, here still the path from the round trip.
  EXPECT_TRUE(read == clip);
  const uint8_t huge[] = {1, 0, 0xFF, 0xFF, 0xFF, 0x7F};
  RBufferStream hugeStream(huge, sizeof huge);
  RStorage hugeStorage(&hugeStream);
  EXPECT_THROW(hugeStorage >> read, YException);
}

TEST(PathTest, RenderFillsStrokesAndClips) {
  RBitmapImage image;
  image.Initialize(60, 60, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  surface.FillRectangle(RIntRect(0, 0, 60, 60));  // white

  RPath square;
  ASSERT_TRUE(square.Define(RRealRect(0, 0, 100, 100)));
  // Scaled from its path size (100 × 100) to 20 × 20 local units, then moved by 5.
  square.Render(surface, RRealSize(20, 20), R2dTransform::Translation(5, 5), RIntRect(), RColor(kRed));
  EXPECT_EQ(image.GetPixelColor(5, 5), RSolidColor(kRed));
  EXPECT_EQ(image.GetPixelColor(24, 24), RSolidColor(kRed));
  // The filled square covers 5 up to but not including 25, so pixel 24 is red and pixel 25 is not.
  EXPECT_EQ(image.GetPixelColor(25, 25), RSolidColor(kWhite));
  EXPECT_EQ(surface.GetFillColor(), RColor(kWhite));  // restored

  square.Render(surface, R2dTransform::Translation(30, 30) * R2dTransform(), RIntRect(0, 0, 60, 45), kStroked,
                RColor(kBlue), 1, RColor());
  // The left edge runs down x = 30; the clip rectangle ends at y = 45, between the two pixels
  // checked on that edge.
  EXPECT_EQ(image.GetPixelColor(30, 40), RSolidColor(kBlue));
  EXPECT_EQ(image.GetPixelColor(30, 50), RSolidColor(kWhite));  // clipped away
  EXPECT_EQ(image.GetPixelColor(40, 40), RSolidColor(kWhite));  // stroke only

  const RIntPoint circle[] = {{50, 30}, {30, 50}, {10, 30}, {30, 10}, {50, 30}};
  RPath round;
  ASSERT_TRUE(round.DefineFromArcs(circle, 5, 1));
  // The clip stays on the surface and limits the fill of the whole image below. The circle has
  // centre (30, 30) and radius 20; (12, 12) is about 25.5 away and keeps the red of the first
  // square.
  round.ClipSurface(surface, R2dTransform());
  surface.SetFillColor(RColor(kGreen));
  surface.FillRectangle(RIntRect(0, 0, 60, 60));
  EXPECT_EQ(image.GetPixelColor(30, 30), RSolidColor(kGreen));
  EXPECT_EQ(image.GetPixelColor(12, 12), RSolidColor(kRed));  // outside the circle
  surface.ReleaseImage();
}

}  // namespace
