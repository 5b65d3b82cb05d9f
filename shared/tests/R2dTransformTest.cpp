#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Geometry.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

RRealPoint Map(const R2dTransform& transform, float x, float y) { return RRealPoint(x, y) * transform; }

void ExpectNear(const RRealPoint& actual, float x, float y, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, x, tolerance);
  EXPECT_NEAR(actual.y, y, tolerance);
}

void ExpectIdentity(const R2dTransform& t) {
  EXPECT_NEAR(t.m0, 1, 1e-5);
  EXPECT_NEAR(t.m1, 0, 1e-5);
  EXPECT_NEAR(t.m2, 0, 1e-5);
  EXPECT_NEAR(t.m3, 1, 1e-5);
  EXPECT_NEAR(t.m4, 0, 1e-2);
  EXPECT_NEAR(t.m5, 0, 1e-2);
}

// Catches a flipped rotation sense: with y down a positive angle turns counterclockwise
// on screen, so the x axis turns up (toward negative y).
TEST(R2dTransform, PositiveAnglesTurnCounterclockwiseOnScreen) {
  R2dTransform rotation;
  rotation.PostRotateAboutOrigin(kPi / 2);
  ExpectNear(Map(rotation, 1, 0), 0, -1);
  ExpectNear(Map(rotation, 0, 1), 1, 0);
  // A vertical rule is drawn as a horizontal one pre-rotated by -90 degrees and
  // pre-translated by (0, -thickness): it must land in the box (0..T, 0..L).
  const float length = 100, thickness = 10;
  R2dTransform vertical;
  vertical.PreRotateAboutOrigin(-kPi / 2);
  vertical.PreTranslate(0, -thickness);
  ExpectNear(Map(vertical, 0, 0), thickness, 0);
  ExpectNear(Map(vertical, length, thickness), 0, length);
}

// Catches Pre and Post, or the product, applied in the wrong order.
TEST(R2dTransform, PreActsBeforeAndPostAfterTheOwnMapping) {
  R2dTransform pre;
  pre.PostScale(2, 2);
  pre.PreTranslate(10, 0);
  ExpectNear(Map(pre, 1, 1), 22, 2);
  R2dTransform post;
  post.PostScale(2, 2);
  post.PostTranslate(10, 0);
  ExpectNear(Map(post, 1, 1), 12, 2);
  const R2dTransform product = R2dTransform::Scaling(2, 2) * R2dTransform::Translation(10, 0);
  EXPECT_EQ(product, post);
  R2dTransform shear;
  shear.PreXShear(0.5f);
  ExpectNear(Map(shear, 0, 2), 1, 2);
  shear = R2dTransform();
  shear.PostYShear(0.5f);
  ExpectNear(Map(shear, 2, 0), 2, 1);
}

// Catches a rotation or scale about a point that moves the point itself.
TEST(R2dTransform, OperationsAboutAPointKeepItFixed) {
  const float cx = 37.5f, cy = -12.25f;
  R2dTransform base;
  base.PostTranslate(5, 7);
  for (float angle : {kPi / 7, -kPi / 3, 2.0f}) {
    R2dTransform about;
    about.PostRotateAboutPoint(cx, cy, angle);
    ExpectNear(Map(about, cx, cy), cx, cy);
    R2dTransform composed = base;
    composed.PostRotateAboutPoint(cx, cy, angle);
    ExpectNear(Map(composed, cx - 5, cy - 7), cx, cy, 1e-3f);
    R2dTransform pre = base;
    pre.PreRotateAboutPoint(cx, cy, angle);
    ExpectNear(Map(pre, cx, cy), cx + 5, cy + 7, 1e-3f);
  }
  R2dTransform scale;
  scale.PostScaleAboutPoint(cx, cy, 3, -2);
  ExpectNear(Map(scale, cx, cy), cx, cy);
  ExpectNear(Map(scale, cx + 1, cy + 1), cx + 3, cy - 2);
  R2dTransform mirror;
  mirror.PreScaleAboutPoint(50, 50, -1, 1);
  ExpectNear(Map(mirror, 40, 10), 60, 10);
}

// Catches a wrong inverse: the product of a transform and its inverse is the identity.
TEST(R2dTransform, InverseTimesTransformIsIdentity) {
  R2dTransform t;
  t.PostScale(3, 0.5f);
  t.PostXShear(0.25f);
  t.PostRotateAboutOrigin(0.7f);
  t.PostTranslate(1440, -720);
  R2dTransform inverse = t;
  ASSERT_TRUE(inverse.Invert());
  ExpectIdentity(inverse * t);
  ExpectIdentity(t * inverse);
  ExpectNear(Map(inverse, 1440, -720), 0, 0, 1e-3f);
  R2dTransform singular = R2dTransform::Scaling(0, 1);
  EXPECT_FALSE(singular.Invert());
  EXPECT_EQ(singular, R2dTransform::Scaling(0, 1));
}

// Catches Decompose giving another sense, order or sign than the operations build.
TEST(R2dTransform, DecomposeRecoversRotationAndScales) {
  struct Case {
    float angle;
    float xScale;
    float yScale;
  };
  const Case cases[] = {{0, 1, 1}, {kPi / 4, 2, 3}, {-kPi / 3, 0.5f, 0.25f}, {3.0f, 1, -1}, {-2.5f, 4, 4}};
  for (const Case& c : cases) {
    R2dTransform t;
    t.PostScale(c.xScale, c.yScale);
    t.PostRotateAboutOrigin(c.angle);
    t.PostTranslate(100, 200);
    float angle = 0, xScale = 0, yScale = 0;
    t.Decompose(angle, xScale, yScale);
    EXPECT_NEAR(angle, c.angle, 1e-5) << c.angle;
    EXPECT_NEAR(xScale, c.xScale, 1e-5);
    EXPECT_NEAR(yScale, c.yScale, 1e-5);
    R2dTransform rebuilt;
    rebuilt.PostScale(xScale, yScale);
    rebuilt.PostRotateAboutOrigin(angle);
    EXPECT_TRUE(rebuilt.AreScaleAndRotateEqual(t));
  }
  // A rotation added afterwards adds to the decomposed angle.
  R2dTransform t;
  t.PostRotateAboutOrigin(0.3f);
  t.PostRotateAboutPoint(10, 10, kPi / 4 - 0.3f);
  float angle = 0, xScale = 0, yScale = 0;
  t.Decompose(angle, xScale, yScale);
  EXPECT_NEAR(angle, kPi / 4, 1e-5);
}

// Catches a rotation sense that disagrees between the vector rectangle and Decompose.
TEST(R2dTransform, VectorRectangleEdgeAngleMatchesDecompose) {
  RRealVectorRect rect(RRealSize(100, 50));
  rect.RotateAboutCenter(0.5f);
  float angle = 0, xScale = 0, yScale = 0;
  rect.GetTransform().Decompose(angle, xScale, yScale);
  EXPECT_NEAR(angle, 0.5f, 1e-5);
  const RRealPoint edge = rect.m_TopRight - rect.m_TopLeft;
  EXPECT_NEAR(std::atan2(-edge.y, edge.x), 0.5f, 1e-5);
}

// Catches a comparison that looks at the translation or ignores a small scale change.
TEST(R2dTransform, ScaleAndRotateEqualityIgnoresTranslationOnly) {
  R2dTransform a = R2dTransform::Scaling(0.0666f, 0.0666f);
  R2dTransform b = a;
  b.PostTranslate(500, 500);
  EXPECT_TRUE(a.AreScaleAndRotateEqual(b));
  EXPECT_FALSE(a.AreScaleAndRotateEqual(R2dTransform::Scaling(0.0600f, 0.0666f)));
  R2dTransform rotated = a;
  rotated.PostRotateAboutOrigin(0.01f);
  EXPECT_FALSE(a.AreScaleAndRotateEqual(rotated));
}

// Catches whole-number points transformed without the rounding rule.
TEST(R2dTransform, WholeNumberPointsAreRounded) {
  const R2dTransform half = R2dTransform::Scaling(0.5f, 0.5f);
  EXPECT_EQ(RIntPoint(5, -5) * half, RIntPoint(3, -2));
  RIntPoint point(-3, 3);
  point *= half;
  EXPECT_EQ(point, RIntPoint(-1, 2));
  ExpectNear(R2dTransform::Translation(3, 4).GetTranslation(), 3, 4);
}

}  // namespace
