// Stack and extrusion effects: the copies' transforms, the slice count, the side faces.
#include <algorithm>
#include <cmath>

#include "HeadlineFixture.h"
#include "SolveQuadratic.h"

namespace {

using headline_test::HeadlineTest;

// Effects are set on the fixture's graphic, laid out, and checked through the transforms the
// layout leaves behind. Entry 0 of those transforms places the whole composition and entries 1
// onwards place the copies, so a stack of n stages within the limit has n + 1 entries. Extrusions
// are checked through their slices and the separate graphic that holds their side faces. The
// effect takes hold at the next Layout, so a test that changes it lays out again before looking.
// The quadratic solver is tested on its own at the end.
class HeadlineEffectsTest : public HeadlineTest {
 protected:
  // The effect's line height and margin as the graphic works them out.
  float LineHeight() const { return graphic.GetGlyphBounds().Height() / float(graphic.GetLineCount()); }
};

TEST_F(HeadlineEffectsTest, SimpleStackStepsTowardsTheVanishingPoint) {
  graphic.SetOutlineStyle(kFillOutline);
  graphic.SetEffect(kSimpleStack, 5, 0.5f, RPoint<int32_t>(500, -500));
  LayOut("Ciao");
  ASSERT_TRUE(graphic.IsLaidOut());
  const std::vector<R2dTransform>& e = graphic.GetEffectTransforms();
  ASSERT_EQ(e.size(), 6u);
  // The whole shift is half a line height, shared by 5 stages. With a line height of 1000 the step
  // is 100, and copy 3 moves by 300 along the diagonal, 212 in x and -212 in y, because (500,
  // -500) has the unit direction (0.70711, -0.70711).
  const float step = (LineHeight() * 0.5f + 0) / 5;
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(e[size_t(k)].m4, k * step * 0.70711f, 1) << k;
    EXPECT_NEAR(e[size_t(k)].m5, -k * step * 0.70711f, 1) << k;
  }
}

TEST_F(HeadlineEffectsTest, SpinStackTurnsInEqualSteps) {
  graphic.SetEffect(kSpinStack, 10, 0.5f, RPoint<int32_t>(0, -100));
  LayOut("Ciao");
  const std::vector<R2dTransform>& e = graphic.GetEffectTransforms();
  ASSERT_EQ(e.size(), 11u);
  for (int k = 1; k <= 10; ++k) {
    float rotation = 0, sx = 0, sy = 0;
    e[size_t(k)].Decompose(rotation, sx, sy);
    // Brought into the range -pi to pi: copy 10 turns by -270 degrees, which becomes 90.
    double expected = std::remainder(k * -27.0 * M_PI / 180, 2 * M_PI);
    // The second remainder compares the angles on the circle, so values just either side of pi do
    // not appear a full turn apart.
    EXPECT_NEAR(std::remainder(rotation - expected, 2 * M_PI), 0, 1e-4) << k;
  }
}

TEST_F(HeadlineEffectsTest, PseudoPerspectiveCopiesShrink) {
  graphic.SetEffect(kPseudoPerspectiveStack, 4, 0.5f, RPoint<int32_t>(500, -500));
  LayOut("Ciao");
  const std::vector<R2dTransform>& e = graphic.GetEffectTransforms();
  ASSERT_EQ(e.size(), 5u);
  // Starts at 2 because entry 0 is the composition's transform and not a copy, so entry 1 has no
  // earlier copy to be compared with.
  for (int k = 2; k <= 4; ++k) EXPECT_LT(e[size_t(k)].m0, e[size_t(k) - 1].m0);
}

TEST_F(HeadlineEffectsTest, StageCountsBeyondTheEditorsAreHeld) {
  graphic.SetEffect(kSimpleStack, 0, 0.5f, RPoint<int32_t>(500, -500));
  LayOut("Ciao");
  ASSERT_TRUE(graphic.IsLaidOut());
  // With no stages just the composition's own transform is left, and the layout still succeeds.
  EXPECT_EQ(graphic.GetEffectTransforms().size(), 1u);
  graphic.SetEffect(kSimpleStack, 500, 0.5f, RPoint<int32_t>(500, -500));
  graphic.Layout(RRealSize(7200, 2880));
  // The stored count stays as it was set; the limit applies to the transforms that are built.
  EXPECT_EQ(graphic.GetStageCount(), 500);
  EXPECT_EQ(graphic.GetEffectTransforms().size(), size_t(RHeadlineGraphic::kMaximumStages) + 1);
}

TEST_F(HeadlineEffectsTest, TheCompositionStaysInsideTheInnerRectangle) {
  // An amount of 3 line heights spreads the copies far, so the composition has to shrink to fit.
  graphic.SetEffect(kSimpleStack, 6, 3.0f, RPoint<int32_t>(500, -500));
  LayOut("Ciao");
  ASSERT_TRUE(graphic.IsLaidOut());
  const RIntRect inner = graphic.GetInnerRect();
  const std::vector<R2dTransform>& e = graphic.GetEffectTransforms();
  const RRealRect g = graphic.GetGlyphBounds();
  for (size_t k = 0; k < e.size(); ++k) {
    // Points are multiplied from the left, so a copy's own transform acts first and the
    // composition's second. Swapping the factors would leave the copy's shift unscaled.
    const R2dTransform t = k == 0 ? e[0] : e[k] * e[0];
    // Two opposite corners are enough while a copy is scaled and shifted; a rotated one would need
    // all four.
    for (const RRealPoint& corner : {g.m_TopLeft, g.m_BottomRight}) {
      const RRealPoint p = corner * t;
      EXPECT_GE(p.x, inner.left - 2);
      EXPECT_LE(p.x, inner.right + 2);
      EXPECT_GE(p.y, inner.top - 2);
      EXPECT_LE(p.y, inner.bottom + 2);
    }
  }
}

TEST_F(HeadlineEffectsTest, SliceCount) {
  graphic.SetEffect(kSolidExtrusion, 1, 0.5f, RPoint<int32_t>(500, -500));
  LayOut("Ciao");
  ASSERT_TRUE(graphic.IsLaidOut());
  // A back face on the front: both factors at their minimum, 2 x (2 / 2), doubled.
  EXPECT_EQ(graphic.GetSliceCount(R2dTransform(), false), 4);
  // Entry 1 is the transform of the extrusion's back face, and the layout must have made as many
  // slices as the count asks for.
  EXPECT_EQ(graphic.GetSliceTransforms().size(),
            size_t(graphic.GetSliceCount(graphic.GetEffectTransforms()[1], false)));
}

TEST_F(HeadlineEffectsTest, ExtrusionsBuildSideFaces) {
  graphic.SetEffect(kSolidExtrusion, 1, 0.5f, RPoint<int32_t>(500, -500));
  LayOut("IO");
  ASSERT_TRUE(graphic.IsLaidOut());
  const RSingleGraphic* side = graphic.GetSideGraphic();
  ASSERT_NE(side, nullptr);
  // The faces are the figures of one path.
  EXPECT_EQ(side->fCounts.size(), 1u);
  // A kMoveTo starts each figure, so counting them counts the faces.
  EXPECT_GT(std::count(side->fPathOperators.begin(), side->fPathOperators.end(), kMoveTo), 8);
  EXPECT_EQ(side->GetGraphicSize(), graphic.GetGraphicSize());
  for (const RRealPoint& p : side->fPoints) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  graphic.SetEffect(kSimpleStack, 3, 0.5f, RPoint<int32_t>(500, -500));
  graphic.Layout(RRealSize(7200, 2880));
  // The side graphic goes when the effect is no longer an extrusion, so the pointer taken above
  // must not be used after this layout.
  EXPECT_EQ(graphic.GetSideGraphic(), nullptr);
}

TEST(SolveQuadraticTest, Roots) {
  // Room for two roots; the return value says how many entries may be read.
  double r[2];
  ASSERT_EQ(SolveQuadratic(1, -3, 2, r), 2);
  EXPECT_DOUBLE_EQ(r[0], 1);
  EXPECT_DOUBLE_EQ(r[1], 2);
  // A double root is reported once: 4 - 4 leaves a discriminant of 0.
  ASSERT_EQ(SolveQuadratic(1, 2, 1, r), 1);
  EXPECT_DOUBLE_EQ(r[0], -1);
  EXPECT_EQ(SolveQuadratic(1, 0, 1, r), 0);
  // With no square term the equation is linear: 2x - 4 = 0 gives 2.
  ASSERT_EQ(SolveQuadratic(0, 2, -4, r), 1);
  EXPECT_DOUBLE_EQ(r[0], 2);
  EXPECT_EQ(SolveQuadratic(0, 0, 5, r), 0);
  // Near-equal terms keep their precision.
  ASSERT_EQ(SolveQuadratic(1, -1e8, 1, r), 2);
  // The textbook formula subtracts two numbers near 1e8 and would give about 7.45e-9 here. The
  // tolerance passes only a small root found without that cancellation.
  EXPECT_NEAR(r[0], 1e-8, 1e-20);
}

}  // namespace
