/*
 * Checks the colour arithmetic behind gradients from the bottom up. A ramp turns a position into a
 * colour, a fill turns a point into a ramp position, and a colour object fits both to a rectangle
 * and survives being stored and read back. The last test covers blending and tinting of solid
 * colours. No window or shared fixture is needed, and the expected values can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FrameworkErrors.h"
#include "RBufferStream.h"
#include "RColor.h"
#include "RGradientFill.h"
#include "RGradientRamp.h"
#include "RStorage.h"

namespace {

constexpr float kPi = 3.14159265f;

// The default tolerance of one level absorbs rounding, as when 127.5 may become 127 or 128.
// Checking channels separately lets a failure name the wrong one.
void ExpectNear(const RSolidColor& actual, const RSolidColor& expected, int tolerance = 1) {
  EXPECT_NEAR(actual.GetRed(), expected.GetRed(), tolerance);
  EXPECT_NEAR(actual.GetGreen(), expected.GetGreen(), tolerance);
  EXPECT_NEAR(actual.GetBlue(), expected.GetBlue(), tolerance);
}

TEST(GradientRampTest, ColoursAtRampPositionsRunLinearlyBetweenPoints) {
  RGradientRamp ramp;
  ramp.Add(RGradientRampPoint(RSolidColor(0, 0, 0), 0.0f));
  ramp.Add(RGradientRampPoint(RSolidColor(200, 100, 0), 1.0f));
  ramp.Add(RGradientRampPoint(RSolidColor(255, 255, 255), 0.5f));  // added out of order
  struct Case {
    float position;
    RSolidColor expected;
  } cases[] = {{-1.0f, RSolidColor(0, 0, 0)},       {0.0f, RSolidColor(0, 0, 0)},
               {0.25f, RSolidColor(128, 128, 128)}, {0.5f, RSolidColor(255, 255, 255)},
               {0.75f, RSolidColor(228, 178, 128)}, {1.0f, RSolidColor(200, 100, 0)},
               {7.0f, RSolidColor(200, 100, 0)}};
  // Position 0.75 lies halfway from white to (200, 100, 0), giving (227.5, 177.5, 127.5).
  // Positions outside 0 to 1 take the nearest end's colour.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    ExpectNear(ramp.GetColor(c.position), c.expected);
  }
  // Stretched over a length.
  ExpectNear(ramp.GetColor(25.0f, 100.0f), RSolidColor(128, 128, 128));
}

TEST(GradientRampTest, MidpointMovesTheHalfWayColour) {
  RGradientRamp ramp;
  // The third argument moves the place where the halfway colour falls: grey 100 is reached at 0.25
  // instead of 0.5.
  ramp.Add(RGradientRampPoint(RSolidColor(0, 0, 0), 0.0f, 0.25f));
  ramp.Add(RGradientRampPoint(RSolidColor(200, 200, 200), 1.0f));
  ExpectNear(ramp.GetColor(0.25f), RSolidColor(100, 100, 100));
  // A ramp without points gives the default colour.
  EXPECT_EQ(RGradientRamp().GetColor(0.5f), RSolidColor());
}

TEST(GradientFillTest, LinearRadialAndTransformedPositions) {
  const RSolidColor ends[] = {RSolidColor(0, 0, 0), RSolidColor(255, 255, 255)};
  RGradientRamp ramp(ends, 2);
  ramp.SetType(kLinearGradient);
  RGradientFill fill(ramp, 0.0f, 1000.0f);
  // At angle 0 only x counts: 250 of 1000 is 0.25, whatever y is.
  EXPECT_FLOAT_EQ(fill.GetRampPosition(RRealPoint(250, 77)), 0.25f);
  // Angle +pi/2 points up the screen (y decreasing).
  fill.SetGradientAngle(kPi / 2);
  EXPECT_NEAR(fill.GetRampPosition(RRealPoint(0, -500)), 0.5f, 1e-5);
  // This point lies behind the start, so its position is held at 0 rather than going negative.
  EXPECT_NEAR(fill.GetRampPosition(RRealPoint(0, 500)), 0.0f, 1e-5);

  ramp.SetType(kRadialGradient);
  RGradientFill radial(ramp, 0.0f, 100.0f);
  radial.SetOrigin(RIntPoint(10, 10));
  // From the origin (10, 10) the offsets are 30 and 40, so the distance is 50 of 100.
  EXPECT_NEAR(radial.GetRampPosition(RRealPoint(40, 50)), 0.5f, 1e-5);
  // The fill's transform maps gradient space into the filled space.
  radial.SetTransform(R2dTransform::Scaling(2, 2));
  // The point is taken back through the scaling first: (80, 100) becomes (40, 50), the point
  // checked above.
  EXPECT_NEAR(radial.GetRampPosition(RRealPoint(80, 100)), 0.5f, 1e-5);
}

TEST(ColorKindTest, TwoColourGradientSpansItsBoundingRectangle) {
  const RSolidColor ends[] = {RSolidColor(kRed), RSolidColor(kBlue)};
  RColor gradient(ends, 2, 0.0f);
  EXPECT_EQ(gradient.GetColorType(), RColor::kGradient);
  EXPECT_EQ(gradient.GetSolidColor(0), RSolidColor(kRed));
  // The argument runs from 0 for the first colour to 100 for the last.
  EXPECT_EQ(gradient.GetSolidColor(100), RSolidColor(kBlue));
  gradient.SetBoundingRect(RRect<float>(100, 0, 300, 50));
  ExpectNear(gradient.GetColorAt(RRealPoint(100, 10)), RSolidColor(255, 0, 0));
  // The rectangle spans x from 100 to 300, so 200 is halfway.
  ExpectNear(gradient.GetColorAt(RRealPoint(200, 10)), RSolidColor(128, 0, 128));
  // Angle pi runs right to left.
  gradient.SetGradientAngle(kPi);
  ExpectNear(gradient.GetColorAt(RRealPoint(300, 10)), RSolidColor(255, 0, 0));
  // Angle changes do nothing on a solid colour.
  RColor solid(kGreen);
  solid.SetGradientAngle(1.0f);
  EXPECT_EQ(solid.GetGradientAngle(), 0.0f);
  EXPECT_EQ(solid.GetColorAt(RRealPoint(5, 5)), RSolidColor(kGreen));
}

TEST(ColorKindTest, GradientKindsRoundTripThroughAnArchive) {
  const RSolidColor ends[] = {RSolidColor(1, 2, 3), RSolidColor(4, 5, 6), RSolidColor(7, 8, 9)};
  RColor gradient(ends, 3, -kPi / 2);
  gradient.SetBoundingRect(RRect<float>(0, 0, 10, 20));
  RGradientFill fill = gradient.GetGradientFill();
  fill.SetOrigin(RIntPoint(-5, 6));
  // Origin, highlight and transform are all given distinct values so that one lost in storage
  // breaks the equality below.
  fill.SetHilight(0.5f, 0.25f);
  fill.SetTransform(R2dTransform::Rotation(0.3f));
  RColor transformed(fill, R2dTransform::Scaling(1, -1));

  RBufferStream stream;
  RStorage storage(&stream);
  gradient.Write(storage);
  // The two colours lie back to back, so the first read must consume exactly what its write
  // produced or the second fails.
  transformed.Write(storage);
  stream.SeekAbsolute(0);
  RColor readGradient, readTransformed;
  readGradient.Read(storage);
  readTransformed.Read(storage);
  EXPECT_EQ(readGradient, gradient);
  EXPECT_EQ(readTransformed, transformed);
  EXPECT_EQ(readTransformed.GetColorType(), RColor::kTransformedGradient);
  // The same fill under an identity transform must differ, which shows that equality takes the
  // outer transform into account.
  EXPECT_NE(readTransformed, RColor(fill, R2dTransform()));

  // A ramp whose point count is absurd is damaged data, not a huge allocation.
  const uint8_t hostile[] = {2, 3, 0, 0xFF, 0xFF};
  RBufferStream bad(hostile, sizeof hostile);
  RStorage badStorage(&bad);
  // The target already holds a good gradient, so a read that overwrote it piece by piece before
  // failing would show.
  EXPECT_THROW(readGradient.Read(badStorage), YException);
  EXPECT_EQ(readGradient, gradient);  // unchanged after the failure
}

TEST(SolidColorTest, BlendsGreyAndTint) {
  const RSolidColor red(kRed);
  EXPECT_EQ(red.Blend(RSolidColor(kBlue), 0.5), RSolidColor(128, 0, 128));
  // A factor above 1 is held at 1, giving the argument's colour in full.
  EXPECT_EQ(red.Blend(RSolidColor(kBlue), 2.0), RSolidColor(kBlue));
  // Here the factor weighs the object's own colour, unlike Blend, where it weighs the argument: a
  // quarter red and three quarters white leave green and blue at 191.
  EXPECT_EQ(red.AlphaBlend(RSolidColor(kWhite), 0.25), RSolidColor(255, 191, 191));
  EXPECT_EQ(RSolidColor(100, 100, 100).GetGray(), RSolidColor(100, 100, 100));
  EXPECT_EQ(RSolidColor(kBlue).GetLuminance(), 29);
  EXPECT_EQ(red.Tinted(100), red);
  EXPECT_EQ(red.Tinted(0), RSolidColor(kWhite));
  // The tint is a percentage of the colour kept, the rest being white: 50 puts green and blue at
  // 127.5, rounded to 128.
  EXPECT_EQ(red.Tinted(50), RSolidColor(255, 128, 128));
  // r + 256 g + 65536 b.
  EXPECT_EQ(static_cast<COLORREF>(RSolidColor(1, 2, 3)), 1u + 256u * 2 + 65536u * 3);
}

}  // namespace
