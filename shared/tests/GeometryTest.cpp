#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "Geometry.h"

namespace {

// A platform rectangle record as the window layer declares it.
struct PlainRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct PlainPoint {
  int32_t x;
  int32_t y;
};

// Catches any rounding other than trunc(x + 0.5001) / trunc(x - 0.4999).
TEST(Geometry, RoundToLongIsBiasedAwayFromHalves) {
  struct Case {
    float x;
    int32_t rounded;
  };
  const Case cases[] = {{0.4999f, 1}, {2.4998f, 2}, {2.5f, 3},   {0.0f, 0},   {0.5f, 1},
                        {-0.5f, 0},   {-2.5f, -2},  {-0.5001f, -1}, {-2.75f, -3}, {-0.4f, 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundToLong(c.x), c.rounded) << c.x;
}

// Catches undefined float-to-integer conversions of values no coordinate can hold.
TEST(Geometry, RoundToLongClampsOutOfRangeValues) {
  EXPECT_EQ(RoundToLong(1e20f), INT32_MAX);
  EXPECT_EQ(RoundToLong(-1e20f), INT32_MIN);
  EXPECT_EQ(RoundToLong(std::nanf("")), 0);
}

// Catches converting constructors that truncate instead of rounding.
TEST(Geometry, FloatRectangleRoundsToWholeNumbersCornerByCorner) {
  const RRect<int32_t> rect(RRect<float>(0.5f, -0.5f, 10.75f, 7.5f));
  EXPECT_EQ(rect, RRect<int32_t>(1, 0, 11, 8));
  EXPECT_EQ(RIntPoint(RRealPoint(-2.5f, 2.4998f)), RIntPoint(-2, 2));
  EXPECT_EQ(RRealRect(RIntRect(1, 2, 3, 4)), RRealRect(1, 2, 3, 4));
}

// Catches a centre that rounds instead of truncating toward zero.
TEST(Geometry, CentreHalvesTowardZero) {
  EXPECT_EQ(RIntRect(0, 0, 5, 5).GetCenterPoint(), RIntPoint(2, 2));
  EXPECT_EQ(RIntRect(0, 0, -3, -3).GetCenterPoint(), RIntPoint(-1, -1));
  EXPECT_EQ(RRealRect(0, 0, 5, 5).GetCenterPoint(), RRealPoint(2.5f, 2.5f));
}

// Catches touching rectangles counted as overlapping, and inclusive right edges.
TEST(Geometry, EdgesAreExclusiveOnTheRightAndBottom) {
  const RRealRect a(0, 0, 10, 10);
  const RRealRect b(10, 0, 20, 10);
  EXPECT_FALSE(a.Intersects(b));
  RRealRect overlap(1, 2, 3, 4);
  overlap.IntersectRect(a, b);
  EXPECT_EQ(overlap, RRealRect(0, 0, 0, 0));
  overlap.IntersectRect(a, RRealRect(5, -5, 15, 5));
  EXPECT_EQ(overlap, RRealRect(5, 0, 10, 5));
  EXPECT_TRUE(a.PointInRect(RRealPoint(0, 0)));
  EXPECT_FALSE(a.PointInRect(RRealPoint(10, 5)));
  EXPECT_FALSE(a.PointInRect(RRealPoint(5, 10)));
  EXPECT_TRUE(RRealRect(0, 0, 0, 5).IsEmpty());
  RRealRect both;
  both.UnionRect(a, RRealRect(-5, 3, 1, 30));
  EXPECT_EQ(both, RRealRect(-5, 0, 10, 30));
}

// Catches references left pointing at the source after a copy, and assignment rebinding.
TEST(Geometry, RectangleReferencesNameTheirOwnValues) {
  RRealRect source(1, 2, 3, 4);
  RRealRect copy(source);
  copy.left = 10;
  copy.bottom = 40;
  EXPECT_EQ(source, RRealRect(1, 2, 3, 4));
  EXPECT_EQ(copy.m_TopLeft.x, 10.0f);
  RRealRect assigned;
  assigned = source;
  assigned.top = 20;
  EXPECT_EQ(source.top, 2.0f);
  EXPECT_EQ(&assigned.top, &assigned.m_TopLeft.y);
}

// Catches a wrong branch or ratio in ShrinkToFit.
TEST(Geometry, ShrinkToFitKeepsTheAspectRatio) {
  struct Case {
    RIntRect rect;
    RIntRect target;
    RIntRect result;
    float scale;
  };
  const Case cases[] = {
      {RIntRect(0, 0, 200, 100), RIntRect(0, 0, 100, 100), RIntRect(0, 0, 100, 50), 0.5f},
      {RIntRect(0, 0, 200, 100), RIntRect(0, 0, 400, 400), RIntRect(0, 0, 200, 100), 1.0f},
      {RIntRect(10, 10, 110, 310), RIntRect(0, 0, 300, 150), RIntRect(0, 0, 50, 150), 0.5f},
      {RIntRect(5, 5, 305, 105), RIntRect(0, 0, 100, 200), RIntRect(0, 0, 100, 33), 1.0f / 3.0f},
  };
  for (const Case& c : cases) {
    RIntRect rect = c.rect;
    EXPECT_FLOAT_EQ(rect.ShrinkToFit(c.target), c.scale);
    EXPECT_EQ(rect, c.result);
  }
}

// Catches inches entering the layout unrounded or by another rule.
TEST(Geometry, InchesToLocalUnitsRounded) {
  EXPECT_EQ(InchesToLocalUnitsRounded(1.0f), 1440);
  EXPECT_EQ(InchesToLocalUnitsRounded(8.5f), 12240);
  EXPECT_EQ(InchesToLocalUnitsRounded(0.1875f), 270);
  EXPECT_EQ(InchesToLocalUnitsRounded(2.625f), 3780);
  EXPECT_EQ(InchesToLocalUnitsRounded(-0.25f), -360);
  EXPECT_FLOAT_EQ(kInchesPerLocalUnit * 1440.0f, 1.0f);
}

// Catches a tolerance test that is not strict.
TEST(Geometry, FloatsAreEqualOnlyStrictlyWithinTheTolerance) {
  EXPECT_TRUE(AreFloatsEqual(1.0f, 1.005f, 0.01f));
  EXPECT_FALSE(AreFloatsEqual(0.0f, 0.5f, 0.5f));
  EXPECT_TRUE(RRealSize(10, 20).IsNear(RRealSize(10.009f, 19.995f)));
  EXPECT_FALSE(RRealSize(10, 20).IsNear(RRealSize(10.02f, 20)));
}

// Catches rectangle operations that change the wrong corner.
TEST(Geometry, RectangleAdjustments) {
  RIntRect rect(0, 0, 10, 20);
  rect.Offset(RIntPoint(5, -5));
  EXPECT_EQ(rect, RIntRect(5, -5, 15, 15));
  rect.Inflate(RIntSize(1, 2));
  EXPECT_EQ(rect, RIntRect(4, -7, 16, 17));
  RRealRect scaled(1, 2, 3, 4);
  scaled.Scale(RRealSize(2, 10));
  EXPECT_EQ(scaled, RRealRect(2, 20, 6, 40));
  RRealRect grown(0, 0, 1, 1);
  grown.AddPoint(RRealPoint(-2, 5));
  EXPECT_EQ(grown, RRealRect(-2, 0, 1, 5));
  EXPECT_EQ(grown.PinPoint(RRealPoint(9, -9)), RRealPoint(1, 0));
  RIntRect moved(0, 0, 10, 10);
  moved.CenterInRect(RIntRect(100, 100, 200, 300), true, false);
  EXPECT_EQ(moved, RIntRect(145, 0, 155, 10));
  EXPECT_FLOAT_EQ(RRealPoint(0, 0).Distance(RRealPoint(3, 4)), 5.0f);
  RIntPoint local(1440, 720);
  local.ScaleRounded(RRealSize(96 * kInchesPerLocalUnit, 96 * kInchesPerLocalUnit));
  EXPECT_EQ(local, RIntPoint(96, 48));
}

// Catches lost values when crossing to and from the platform's rectangle and point records.
TEST(Geometry, PlatformRecordsConvertBothWays) {
  const PlainRect plain{1, 2, 3, 4};
  const RRealRect real(plain);
  EXPECT_EQ(real, RRealRect(1, 2, 3, 4));
  const PlainRect back = RIntRect(RRealRect(0.5f, 1.5f, 2.5f, -0.5f));
  EXPECT_EQ(back.left, 1);
  EXPECT_EQ(back.top, 2);
  EXPECT_EQ(back.right, 3);
  EXPECT_EQ(back.bottom, 0);
  EXPECT_EQ(RIntPoint(PlainPoint{7, 8}), RIntPoint(7, 8));
}

// Catches a rectangle transform that reorders or fails to round the corners.
TEST(Geometry, RectangleThroughATransformKeepsCornerOrder) {
  R2dTransform mirror;
  mirror.PostScale(-1, 1);
  const RIntRect mirrored = RIntRect(0, 0, 10, 10) * mirror;
  EXPECT_EQ(mirrored, RIntRect(0, 0, -10, 10));
  EXPECT_TRUE(mirrored.IsEmpty());
  R2dTransform half;
  half.PostScale(0.5f, 0.5f);
  EXPECT_EQ(RIntRect(1, 1, 5, 5) * half, RIntRect(1, 1, 3, 3));
}

// Catches a vector rectangle whose bounds or corners lag behind its transform.
TEST(VectorRect, BoundsFollowTheTransform) {
  RRealVectorRect rect(RRealRect(10, 20, 110, 70));
  EXPECT_EQ(rect.GetBoundingRect(), RRealRect(10, 20, 110, 70));
  EXPECT_EQ(rect.GetCenterPoint(), RRealPoint(60, 45));
  rect.RotateAboutCenter(std::numbers::pi_v<float> / 2);
  const RRealRect bounds = rect.GetBoundingRect();
  EXPECT_NEAR(bounds.left, 35, 1e-3);
  EXPECT_NEAR(bounds.top, -5, 1e-3);
  EXPECT_NEAR(bounds.right, 85, 1e-3);
  EXPECT_NEAR(bounds.bottom, 95, 1e-3);
  EXPECT_NEAR(rect.GetCenterPoint().x, 60, 1e-3);
  EXPECT_NEAR(rect.GetCenterPoint().y, 45, 1e-3);
  const RRealSize size = rect.GetTransformedSize();
  EXPECT_NEAR(size.width, 100, 1e-3);
  EXPECT_NEAR(size.height, 50, 1e-3);
  RRealVectorRect copy;
  copy = rect;
  EXPECT_EQ(copy.GetBoundingRect(), rect.GetBoundingRect());
}

// Catches scaling along the page axes instead of the rectangle's own.
TEST(VectorRect, ScaleAndInflateFollowTheRectanglesOwnAxes) {
  RRealVectorRect rect(RRealSize(100, 50));
  rect.RotateAboutCenter(std::numbers::pi_v<float> / 6);
  const RRealPoint centre = rect.GetCenterPoint();
  rect.ScaleAboutPoint(centre, RRealSize(2, 1));
  RRealSize size = rect.GetTransformedSize();
  EXPECT_NEAR(size.width, 200, 1e-2);
  EXPECT_NEAR(size.height, 50, 1e-2);
  rect.Inflate(RRealSize(10, 5));
  size = rect.GetTransformedSize();
  EXPECT_NEAR(size.width, 220, 1e-2);
  EXPECT_NEAR(size.height, 60, 1e-2);
  EXPECT_NEAR(rect.GetCenterPoint().x, centre.x, 1e-2);
  EXPECT_NEAR(rect.GetCenterPoint().y, centre.y, 1e-2);
}

// Catches whole-number vector rectangles that truncate their transformed corners.
TEST(VectorRect, WholeNumberCornersAreRounded) {
  RIntVectorRect rect(RIntSize(3, 3));
  R2dTransform scale;
  scale.PostScale(0.5f, 0.5f);
  rect.SetTransform(scale);
  EXPECT_EQ(rect.GetBoundingRect(), RIntRect(0, 0, 2, 2));
  EXPECT_EQ(rect.GetCenterPoint(), RIntPoint(1, 1));
}

}  // namespace
