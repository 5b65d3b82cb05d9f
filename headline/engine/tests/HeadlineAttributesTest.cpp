// Attributes, their defaults and side effects, and the layout's gating.
#include <cmath>

#include "HeadlineFixture.h"

namespace {

using headline_test::HeadlineTest;

// The expected values go beyond the member initialisers in the header: those start distort at true
// and the effect's depth at 0, so the constructor has to set false and 0.5 itself. Change a
// default in both places or this test and the header disagree.
TEST(HeadlineDefaultsTest, AFreshGraphicHoldsTheDefaults) {
  RHeadlineGraphic g;
  EXPECT_EQ(g.GetText(), RMBCString(" "));
  EXPECT_EQ(g.GetOrientation(), 0);
  EXPECT_EQ(g.GetJustification(), 1);
  EXPECT_EQ(g.GetShapeType(), kNonDistortShape);
  EXPECT_EQ(g.GetShapeId(), 1);
  EXPECT_FALSE(g.GetDistort());
  EXPECT_EQ(g.GetOutlineStyle(), kFillOutline);
  EXPECT_EQ(g.GetLineWeight(), 1);
  EXPECT_EQ(g.GetEffect(), kNoEffect);
  EXPECT_EQ(g.GetStageCount(), 0);
  EXPECT_FLOAT_EQ(g.GetEffectDepth(), 0.5f);
  EXPECT_EQ(g.GetEffectVanishingPoint(), RPoint<int32_t>(500, -500));
  // The angle follows from the vanishing point: (500, -500) lies 45 degrees below the x axis,
  // hence -45.
  EXPECT_FLOAT_EQ(g.GetEffectAngle(), -45.0f);
  EXPECT_FLOAT_EQ(g.GetShadowDepth(), 0.9f);
  EXPECT_EQ(g.GetBehindEffect(), kNoBehindEffect);
  EXPECT_TRUE(g.GetBehindColor().IsTransparent());
  EXPECT_EQ(g.GetFillColor(), RColor(kBlack));
  EXPECT_EQ(g.GetStrokeColor(), RSolidColor(kRed));
  EXPECT_EQ(g.GetHighlightColor(), RSolidColor(kWhite));
  EXPECT_EQ(g.GetLayoutSize(), RPoint<int32_t>(7200, 2880));
  // The envelope exists before any font, text or layout is given.
  ASSERT_NE(g.GetEnvelope(), nullptr);
  EXPECT_FALSE(g.IsMonochrome());
}

// The steps share one graphic and build on each other, so their order matters: each checks what a
// setter does to the state the previous step left behind.
TEST_F(HeadlineTest, SideEffectsOfTheSetters) {
  // Shadow: the type is never kept.
  graphic.SetShadow(3, 0.5f, RPoint<int32_t>(100, 100));
  EXPECT_EQ(graphic.GetShadowType(), 0);
  EXPECT_FLOAT_EQ(graphic.GetShadowDepth(), 0.5f);
  EXPECT_EQ(graphic.GetShadowVanishingPoint(), RPoint<int32_t>(100, 100));
  // Equal x and y give 45 degrees, kept positive here; the negation below belongs to the spin
  // stack.
  EXPECT_FLOAT_EQ(graphic.GetShadowAngle(), 45.0f);

  // Spin stack: -90 degrees normalised to 270, then negated.
  graphic.SetEffect(kSpinStack, 10, 0.5f, RPoint<int32_t>(0, -100));
  EXPECT_FLOAT_EQ(graphic.GetEffectAngle(), -270.0f);
  EXPECT_EQ(graphic.GetStageCount(), 10);
  // Extrusions make one stage, no effect none.
  graphic.SetEffect(kSolidExtrusion, 7, 0.5f, RPoint<int32_t>(0, -100));
  EXPECT_EQ(graphic.GetStageCount(), 1);
  graphic.SetEffect(kNoEffect, 7, 0.5f, RPoint<int32_t>(0, -100));
  EXPECT_EQ(graphic.GetStageCount(), 0);

  // Behind effect 3 selects deboss and clears the effect; a new style clears it.
  graphic.SetEffect(kSimpleStack, 4, 0.5f, RPoint<int32_t>(500, -500));
  // Blue differs from the default black, so the behind colour checked below can only have come
  // from the current fill.
  graphic.SetFillColor(RColor(kBlue));
  graphic.SetBehindEffect(kBehindFramedDeboss);
  EXPECT_EQ(graphic.GetOutlineStyle(), kDebossOutline);
  EXPECT_EQ(graphic.GetEffect(), kNoEffect);
  EXPECT_EQ(graphic.GetBehindColor(), RColor(kBlue));
  graphic.SetOutlineStyle(kFillOutline);
  EXPECT_EQ(graphic.GetBehindEffect(), kNoBehindEffect);
  EXPECT_TRUE(graphic.GetBehindColor().IsTransparent());

  // An effect clears an emboss style and the behind effect.
  graphic.SetBehindEffect(kBehindFramedEmboss);
  graphic.SetEffect(kSimpleStack, 3, 0.5f, RPoint<int32_t>(500, -500));
  EXPECT_EQ(graphic.GetBehindEffect(), kNoBehindEffect);
  // Losing the emboss style leaves stroke (0), not the default fill (1). That also makes the fill
  // style expected in the next step a real change.
  EXPECT_EQ(graphic.GetOutlineStyle(), kStrokeOutline);

  // The behind outline makes the text an unfilled fill.
  graphic.SetBehindEffect(kBehindOutline);
  EXPECT_EQ(graphic.GetOutlineStyle(), kFillOutline);
  EXPECT_TRUE(graphic.GetFillColor().IsTransparent());

  // The framed effects take the colour for both.
  graphic.SetBehindEffectAndColor(kBehindFramedSoftEmboss, RColor(kGreen));
  EXPECT_EQ(graphic.GetOutlineStyle(), kSoftEmbossOutline);
  EXPECT_EQ(graphic.GetFillColor(), RColor(kGreen));
  graphic.SetBehindHighlightColor(kBehindFramedSoftEmboss, RSolidColor(kYellow));
  EXPECT_EQ(graphic.GetHighlightColor(), RSolidColor(kYellow));
  // The plain behind outline is not one of the framed effects 2..5, so the call is ignored and the
  // shadow colour stays at its default black.
  graphic.SetBehindShadowColor(kBehindOutline, RSolidColor(kYellow));
  EXPECT_EQ(graphic.GetShadowColor(), RSolidColor(kBlack));
}

TEST_F(HeadlineTest, StylesWithoutAWeightForceTheHairline) {
  for (int style : {0, 5, 9, 10, 11, 12, 16}) {
    SCOPED_TRACE(style);
    // Double outline keeps a weight, so the 3 set next is really in place when the style under
    // test forces it to 0.
    graphic.SetOutlineStyle(kDoubleOutline);
    graphic.SetLineWeight(3);
    graphic.SetOutlineStyle(style);
    EXPECT_EQ(graphic.GetLineWeight(), 0);
  }
  // Style 16 is still current from the loop, yet the 3 survives: the weight is forced when such a
  // style is chosen, not when a weight is set.
  graphic.SetLineWeight(3);
  graphic.SetOutlineStyle(kDoubleOutline);
  EXPECT_EQ(graphic.GetLineWeight(), 3);
}

TEST_F(HeadlineTest, FontSetsPointSizeAndCompensation) {
  EXPECT_FLOAT_EQ(graphic.GetPointSize(), 72.0f);
  EXPECT_EQ(graphic.GetCompensationAmount(), font->GetCompensationAmount());
  graphic.SetCompensationDegree(2.0f);
  EXPECT_EQ(graphic.GetCompensationAmount(), 2 * font->GetCompensationAmount());
  // A degree from a damaged headline holds the amount at the ends of its 16 bits.
  const int sign = font->GetCompensationAmount() > 0 ? 1 : font->GetCompensationAmount() < 0 ? -1 : 0;
  // Converting a float outside the target's range to an integer is undefined in C++, so the
  // product must be limited before the cast. The end reached depends on the sign of the font's own
  // amount, and an amount of 0 stays 0.
  graphic.SetCompensationDegree(1e30f);
  EXPECT_EQ(graphic.GetCompensationAmount(), sign > 0 ? 32767 : sign < 0 ? -32768 : 0);
  // NaN compares false with both limits, so a plain range check would let it through; it needs its
  // own case and gives 0.
  graphic.SetCompensationDegree(std::nanf(""));
  EXPECT_EQ(graphic.GetCompensationAmount(), 0);
}

TEST_F(HeadlineTest, VerticalOrientationDropsTheFollowPath) {
  ASSERT_TRUE(graphic.SetFollowPathShape(4, 0.9f));
  graphic.SetKerning(true);
  graphic.SetCompensation(2);
  // Orientation 5 is vertical: besides the shape, it resets the size to the vertical default and
  // switches off kerning and compensation, both set above to make that visible.
  graphic.SetOrientation(5);
  EXPECT_EQ(graphic.GetShapeType(), kNonDistortShape);
  EXPECT_EQ(graphic.GetLayoutSize(), RPoint<int32_t>(2880, 7200));
  EXPECT_FALSE(graphic.GetKerning());
  EXPECT_EQ(graphic.GetCompensation(), 0);
  // A follow path turns full justification into centred.
  ASSERT_TRUE(graphic.SetFollowPathShape(4, 0.9f));
  // The shape must be set first, because the justification setter looks at the current shape when
  // it replaces 3 with 1.
  graphic.SetJustification(3);
  EXPECT_EQ(graphic.GetJustification(), 1);
}

TEST_F(HeadlineTest, LayoutGivesUpOnTooSmallSizesAndBlankText) {
  // A margin of at least 40 on either side uses up the whole width of 80, leaving no room for
  // letters.
  LayOut("Ciao", RRealSize(80, 500));
  EXPECT_FALSE(graphic.IsLaidOut());
  LayOut("   ");
  EXPECT_FALSE(graphic.IsLaidOut());
  LayOut("");
  EXPECT_EQ(graphic.GetText(), RMBCString(" "));
  EXPECT_FALSE(graphic.IsLaidOut());
  LayOut("Ciao");
  EXPECT_TRUE(graphic.IsLaidOut());
  // Any change invalidates; the next layout rebuilds.
  graphic.SetJustification(0);
  // The flag drops as soon as the attribute changes, not at the next layout.
  EXPECT_FALSE(graphic.IsLaidOut());
  graphic.Layout(RRealSize(7200, 2880));
  EXPECT_TRUE(graphic.IsLaidOut());
  // No font, no layout.
  RHeadlineGraphic bare;
  bare.SetText("Ciao");
  bare.Layout(RRealSize(7200, 2880));
  EXPECT_FALSE(bare.IsLaidOut());
}

TEST_F(HeadlineTest, LaidOutGlyphsFitInsideTheLayoutSize) {
  for (int justification = 0; justification <= 3; ++justification) {
    SCOPED_TRACE(justification);
    graphic.SetJustification(justification);
    LayOut("Buon\r\nCompleanno");
    ASSERT_TRUE(graphic.IsLaidOut());
    const RRealRect bounds = graphic.GetGlyphBounds();
    // The margin is 40 and one unit of slack is allowed, so glyphs must lie within 39..7161 across
    // and 39..2841 up.
    EXPECT_GE(bounds.left, 39);
    EXPECT_GE(bounds.top, 39);
    EXPECT_LE(bounds.right, 7200 - 39);
    EXPECT_LE(bounds.bottom, 2880 - 39);
    EXPECT_EQ(graphic.GetGraphicSize(), RRealSize(7200, 2880));
  }
}

TEST_F(HeadlineTest, NaturalSizeRestoresTheShape) {
  graphic.SetText("Ciao");
  ASSERT_TRUE(graphic.SetWarpShape(8));
  // Measuring must leave the warp in place for the caller, which the checks on shape and distort
  // confirm.
  const RRealSize natural = graphic.GetNaturalSize(true);
  EXPECT_GT(natural.width, natural.height);
  EXPECT_EQ(graphic.GetShapeType(), kWarpShape);
  EXPECT_TRUE(graphic.GetDistort());
}

TEST_F(HeadlineTest, ViewsLargerThanTheLargestRenderingSizeRaiseTheBitmapScale) {
  graphic.SetText("Ciao");
  graphic.LayoutForView(RRealSize(8192, 2048));
  EXPECT_TRUE(graphic.IsLaidOut());
  // A ratio of 2 for a width of 8192 puts the limit at 4096. The 4000 wide view below stays under
  // it and gives exactly 1, not 4000 / 4096: the scale never falls below 1 there and does not keep
  // the earlier 2.
  EXPECT_FLOAT_EQ(graphic.GetBitmapScale(), 2.0f);
  graphic.LayoutForView(RRealSize(4000, 1600));
  EXPECT_FLOAT_EQ(graphic.GetBitmapScale(), 1.0f);
  EXPECT_TRUE(graphic.IsLaidOut());
}

TEST_F(HeadlineTest, ABannerHeadlineMovesToTheMargin) {
  // This setter does not invalidate, so it has to come before the layout that should honour it.
  graphic.SetSpecialHeadline(true);
  graphic.SetJustification(1);
  LayOut("Ci");
  ASSERT_TRUE(graphic.IsLaidOut());
  const RPoint<int32_t> margin = graphic.GetOutlineMargin();
  // Not distorted, horizontal: only the height moves to the margin.
  EXPECT_NEAR(graphic.GetGlyphBounds().top, margin.y, 1);
  // Two centred letters leave wide gaps at the sides, so a left edge far from the margin shows
  // that x was not moved.
  EXPECT_GT(graphic.GetGlyphBounds().left, margin.x + 100);
  // The height shrinks to the text plus one margin beyond it: with a margin of 40 and a glyph
  // bottom of 2000 it would be 2040.
  EXPECT_NEAR(graphic.GetGraphicSize().height, margin.y + graphic.GetGlyphBounds().bottom, 1);
}

TEST_F(HeadlineTest, SoftRenderingStyles) {
  for (int style = 0; style <= 17; ++style) {
    graphic.SetOutlineStyle(style);
    // The soft emboss and soft deboss styles, 11 and 12, do not count as soft rendering despite
    // their names; blurred, emboss, deboss and faded do.
    EXPECT_EQ(graphic.UsesSoftRendering(), style == 5 || style == 9 || style == 10 || style == 16) << style;
  }
}

}  // namespace
