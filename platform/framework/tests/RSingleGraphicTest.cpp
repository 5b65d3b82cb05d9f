/*
 * Builds small graphics by filling their operation and value arrays by hand, renders them into
 * bitmaps and checks single pixels whose colour follows from the geometry. Sample covers colours,
 * pens, gradients and paths, while Disc has enough points to be kept in the render cache. Drawn
 * renders a graphic at half size over a green ground, either as printing, which draws the model
 * directly, or as screen output, which may reuse a kept drawing. Since the cache lives in the
 * graphic, the order of calls on one graphic matters: several tests draw once to fill the cache
 * and then look for stale or fresh colours.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RBitmapImage.h"
#include "RGraphic.h"
#include "ROffscreenDrawingSurface.h"

namespace {

// 100 × 50 graphic units: a red square with a blue outline on the left, a gradient
// triangle on the right, and a black line along the bottom.
RSingleGraphic Sample() {
  // Operations take their values from the parallel arrays in order, so adding one means adding its
  // values at the matching place. The polygon takes kind 0, count 4 and points 0 to 3, the path
  // takes kind 1, count 3 and the next three points, and the polyline takes count 2 and the last
  // two points but no kind.
  RSingleGraphic graphic;
  graphic.SetGraphicSize(RRealSize(100, 50));
  graphic.fOperations = {RSingleGraphic::kPenColor, RSingleGraphic::kFillColor, RSingleGraphic::kPenWidth,
                         RSingleGraphic::kPolygon,  RSingleGraphic::kGradientFill, RSingleGraphic::kPathOperation,
                         RSingleGraphic::kPenColor, RSingleGraphic::kPolyline,  RSingleGraphic::kEndGraphic};
  graphic.fColors = {RColor(kBlue), RColor(kRed), RColor(kBlack)};
  graphic.fLongValues = {2};
  graphic.fKinds = {kFilledAndStroked, kFilled};
  graphic.fCounts = {4, 3, 2};
  graphic.fPoints = {{5, 5}, {45, 5}, {45, 45}, {5, 45}, {60, 45}, {80, 5}, {100, 45}, {0, 49}, {100, 49}};
  graphic.fPathOperators = {kMoveTo, kLine, EPathOperator(2), kClose, kEnd};
  const RSolidColor ends[] = {RSolidColor(kWhite), RSolidColor(kGreen)};
  RGradientRamp ramp(ends, 2);
  ramp.SetType(kLinearGradient);
  RGradientFill fill(ramp, 0.0f, 40.0f);
  // The origin shifts the ramp's 0 to 40 range to x = 60 to 100, exactly the width of the
  // triangle.
  fill.SetOrigin(RIntPoint(60, 0));
  graphic.fRamps = {ramp};
  graphic.fFills = {fill};
  graphic.fGradientSelections = {0};
  return graphic;
}

TEST(SingleGraphicTest, ModelRendersStretchedToTheSize) {
  RSingleGraphic graphic = Sample();
  EXPECT_FLOAT_EQ(graphic.GetAspectRatio(), 2.0f);
  RBitmapImage image;
  image.Initialize(200, 100, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  // No fill colour has been set, so the white expected at (100, 10) comes from the surface's
  // default fill.
  surface.FillRectangle(RIntRect(0, 0, 200, 100));
  // The 100 × 50 model is drawn at twice its size: the square's left edge moves from x = 5 to 10,
  // and the pen of width 2 covers x = 8 to 12.
  graphic.Render(surface, RRealSize(200, 100), R2dTransform(), RIntRect(), RColor());
  EXPECT_EQ(image.GetPixelColor(50, 50), RSolidColor(kRed));    // inside the square
  EXPECT_EQ(image.GetPixelColor(10, 50), RSolidColor(kBlue));   // its outline, 4 pixels wide
  EXPECT_EQ(image.GetPixelColor(8, 50), RSolidColor(kBlue));
  // The triangle's gradient along x in graphic units: x = 80 is half way.
  const RSolidColor middle = image.GetPixelColor(160, 60);
  // Half way from white to green, red has dropped from 255 to about 128 while green stays at 255.
  // The tolerance allows for rounding and sampling within the pixel.
  EXPECT_NEAR(middle.GetRed(), 128, 8);
  EXPECT_EQ(middle.GetGreen(), 255);
  EXPECT_EQ(image.GetPixelColor(100, 98), RSolidColor(kBlack));  // the bottom line
  EXPECT_EQ(image.GetPixelColor(100, 10), RSolidColor(kWhite));

  // Monochrome: the red keeps its darkness in the monochrome colour.
  graphic.SetMonochrome(true);
  graphic.Render(surface, RRealSize(200, 100), R2dTransform(), RIntRect(), RColor(kBlue));
  const RSolidColor shaded = image.GetPixelColor(50, 50);
  // The darker the model colour, the larger the share of the monochrome colour blended into white;
  // a luminance of 255 would leave plain white.
  EXPECT_EQ(shaded, RSolidColor(kWhite).Blend(RSolidColor(kBlue), 1.0 - RSolidColor(kRed).GetLuminance() / 255.0));
  surface.ReleaseImage();
}

TEST(SingleGraphicTest, OutlineAndDamagedModels) {
  RSingleGraphic graphic = Sample();
  RPath outline;
  ASSERT_TRUE(graphic.GetOutlinePath(outline, RRealSize(50, 25), R2dTransform::Translation(10, 0)));
  // Half scale plus the shift of 10 turns x = 0 to 100 into 10 to 60, and y = 5 to 49 into 2.5 to
  // 24.5. The bounds follow the points and leave out the pen width.
  EXPECT_EQ(outline.CalcBoundingRect(), RRealRect(10, 2.5f, 60, 24.5f));

  // A polygon whose count runs past the points draws what came before and stops.
  graphic.fCounts = {4, 300, 2};
  RBitmapImage image;
  image.Initialize(100, 50, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  surface.FillRectangle(RIntRect(0, 0, 100, 50));
  graphic.Render(surface, RRealSize(100, 50), R2dTransform(), RIntRect(), RColor());
  EXPECT_EQ(image.GetPixelColor(25, 25), RSolidColor(kRed));
  // This pixel lies inside the triangle, so white shows that the path was dropped whole: it asked
  // for 300 points when only five remained after the square.
  EXPECT_EQ(image.GetPixelColor(80, 40), RSolidColor(kWhite));
  surface.ReleaseImage();

  graphic.Undefine();
  RPath none;
  EXPECT_FALSE(graphic.GetOutlinePath(none, RRealSize(1, 1), R2dTransform()));
  RRealRect box;
  // Without a stored box the call reports false, and afterwards it returns the stored rectangle
  // unchanged.
  EXPECT_FALSE(graphic.GetFirstBox(box));
  graphic.SetFirstBox(RRealRect(1, 2, 3, 4));
  EXPECT_TRUE(graphic.GetFirstBox(box));
  EXPECT_EQ(box, RRealRect(1, 2, 3, 4));
}

}  // namespace

namespace {

// A filled disc of 1200 points, over the cache threshold.
RSingleGraphic Disc() {
  RSingleGraphic graphic;
  graphic.SetGraphicSize(RRealSize(100, 100));
  graphic.fOperations = {RSingleGraphic::kFillColor, RSingleGraphic::kPolygon, RSingleGraphic::kEndGraphic};
  graphic.fColors = {RColor(kRed)};
  graphic.fKinds = {kFilledAndStroked};
  graphic.fCounts = {1200};
  // The circle has centre (50, 50) and radius 40. Drawn at half size and shifted by (10, 10), it
  // has centre (35, 35) and radius 20, which is where the pixel checks below get their positions.
  for (int i = 0; i < 1200; ++i) {
    const double a = i * 2 * 3.14159265358979 / 1200;
    graphic.fPoints.push_back(RRealPoint(float(50 + 40 * std::cos(a)), float(50 + 40 * std::sin(a))));
  }
  return graphic;
}

// The graphic is taken by non-const reference, so a drawing cached by one call is still there for
// the next. The green ground makes pixels the graphic leaves untouched recognisable.
RBitmapImage Drawn(RSingleGraphic& graphic, bool printing, const R2dTransform& transform, const RColor& mono) {
  RBitmapImage image;
  image.Initialize(80, 80, 24);
  ROffscreenDrawingSurface surface(printing);
  surface.SetImage(&image);
  surface.SetFillColor(RColor(kGreen));
  surface.FillRectangle(RIntRect(0, 0, 80, 80));
  graphic.Render(surface, RRealSize(50, 50), transform, RIntRect(), mono);
  surface.ReleaseImage();
  return image;
}

TEST(SingleGraphicTest, RenderCacheDrawsWhatTheModelDraws) {
  RSingleGraphic graphic = Disc();
  const RBitmapImage direct = Drawn(graphic, true, R2dTransform::Translation(10, 10), RColor());
  const RBitmapImage cached = Drawn(graphic, false, R2dTransform::Translation(10, 10), RColor());
  int differing = 0;
  for (int32_t y = 0; y < 80; ++y)
    for (int32_t x = 0; x < 80; ++x) differing += direct.GetPixelColor(x, y) != cached.GetPixelColor(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(cached.GetPixelColor(35, 35), RSolidColor(kRed));
  EXPECT_EQ(cached.GetPixelColor(2, 2), RSolidColor(kGreen));  // the ground shows through the mask

  // Moved: the cached copy moves with the translation.
  const RBitmapImage moved = Drawn(graphic, false, R2dTransform::Translation(20, 10), RColor());
  // Stops at 70 so that x + 10 stays inside the 80 pixel wide image.
  for (int32_t x = 0; x < 70; ++x) EXPECT_EQ(moved.GetPixelColor(x + 10, 35), cached.GetPixelColor(x, 35));
  // A different monochrome colour is drawn anew.
  graphic.SetMonochrome(true);
  const RBitmapImage blue = Drawn(graphic, false, R2dTransform::Translation(10, 10), RColor(kBlue));
  EXPECT_NE(blue.GetPixelColor(35, 35), RSolidColor(kRed));
}

// A drawing copied from the cache keeps the colour the model had when it was made.
TEST(SingleGraphicTest, RenderCacheSwitchThresholdAndEntriesArePerGraphic) {
  // Tells a cached drawing from a fresh one: the model turns blue behind the cache's back, so blue
  // means drawn anew and red means copied. The red is put back so that calls can follow one
  // another.
  const auto recoloured = [](RSingleGraphic& graphic, const R2dTransform& transform) {
    graphic.fColors = {RColor(kBlue)};  // without invalidating the cache
    const RSolidColor drawn = Drawn(graphic, false, transform, RColor()).GetPixelColor(35, 35);
    graphic.fColors = {RColor(kRed)};
    return drawn == RSolidColor(kBlue);
  };
  const R2dTransform at = R2dTransform::Translation(10, 10);
  // Mirroring sends the scaled centre from x = 25 to -25, and the shift by 60 brings it to 35, so
  // the same pixel serves both transforms.
  const R2dTransform mirrored = R2dTransform::Scaling(-1, 1) * R2dTransform::Translation(60, 10);

  RSingleGraphic cached = Disc();
  EXPECT_TRUE(cached.IsRenderCacheEnabled());
  EXPECT_EQ(cached.GetRenderCacheThreshold(), RSingleGraphic::kRenderCacheThreshold);
  Drawn(cached, false, at, RColor());
  Drawn(cached, false, mirrored, RColor());
  EXPECT_FALSE(recoloured(cached, at));  // both drawings are kept
  EXPECT_FALSE(recoloured(cached, mirrored));
  cached.EnableRenderCache(false);
  // Switching the cache off must also bypass drawings that were already kept.
  EXPECT_TRUE(recoloured(cached, at));

  RSingleGraphic above = Disc();
  // The disc's 1200 points now fall below the limit, so the first drawing is not kept.
  above.SetRenderCacheThreshold(2000);
  Drawn(above, false, at, RColor());
  EXPECT_TRUE(recoloured(above, at));

  RSingleGraphic small = Disc();
  small.fPoints = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
  small.fCounts = {4};
  // A threshold of 0 lets even this four-point square be cached.
  small.SetRenderCacheThreshold(0);
  Drawn(small, false, at, RColor());
  EXPECT_FALSE(recoloured(small, at));
  small.InvalidateRenderCache();
  EXPECT_TRUE(recoloured(small, at));
}

}  // namespace

namespace {

TEST(SingleGraphicTest, PathsMergeIntoTheModel) {
  RSingleGraphic graphic;
  graphic.SetGraphicSize(RRealSize(100, 100));
  graphic.fOperations = {RSingleGraphic::kFillColor, RSingleGraphic::kEndGraphic};
  graphic.fColors = {RColor(kRed)};
  RPath square;
  ASSERT_TRUE(square.Define(RRealRect(0, 0, 10, 10)));
  const RRealRect merged = square.MergeWith(R2dTransform::Translation(20, 30), graphic);
  EXPECT_EQ(merged, RRealRect(20, 30, 30, 40));
  // The path goes in before kEndGraphic; placed after the end marker it would not belong to the
  // drawing.
  EXPECT_EQ(graphic.fOperations,
            (std::vector<int32_t>{RSingleGraphic::kFillColor, RSingleGraphic::kPathOperation, RSingleGraphic::kEndGraphic}));
  RPath outline;
  ASSERT_TRUE(graphic.GetOutlinePath(outline, RRealSize(100, 100), R2dTransform()));
  EXPECT_EQ(outline.CalcBoundingRect(), merged);
  // An empty path has nothing to add and returns an empty rectangle.
  EXPECT_TRUE(RPath().MergeWith(R2dTransform(), graphic).IsEmpty());
}

}  // namespace

namespace {

// A graphic drawn from its defaults: a disc path of no colour of its own.
RSingleGraphic DefaultDisc() {
  // The true argument makes the graphic use defaults. The operations hold no colour, so pen and
  // fill come from SetDefaultColors, in that order.
  RSingleGraphic graphic(true);
  RSingleGraphic disc = Disc();
  graphic.SetGraphicSize(disc.GetGraphicSize());
  graphic.fOperations = {RSingleGraphic::kPolygon, RSingleGraphic::kEndGraphic};
  graphic.fKinds = {kFilled};
  graphic.fCounts = disc.fCounts;
  graphic.fPoints = disc.fPoints;
  return graphic;
}

TEST(SingleGraphicTest, DefaultsMethodsAndTheWorkingCopy) {
  RSingleGraphic graphic = DefaultDisc();
  EXPECT_TRUE(graphic.UsesDefaults());
  graphic.SetDefaultColors(RColor(kBlue), RColor(kRed));
  // Cached (screen) drawings follow every change of colours, method and pen.
  EXPECT_EQ(Drawn(graphic, false, R2dTransform::Translation(10, 10), RColor()).GetPixelColor(35, 35),
            RSolidColor(kRed));
  graphic.SetDefaultColors(RColor(kBlue), RColor(kYellow));
  EXPECT_EQ(Drawn(graphic, false, R2dTransform::Translation(10, 10), RColor()).GetPixelColor(35, 35),
            RSolidColor(kYellow));
  // Overrides the figure's own kFilled, so the centre stays green and only the rim is drawn, its
  // top at y = 35 - 20 = 15.
  graphic.SetFillMethods(kStroked);
  graphic.SetDefaultPenWidth(8);
  const RBitmapImage outlined = Drawn(graphic, false, R2dTransform::Translation(10, 10), RColor());
  EXPECT_EQ(outlined.GetPixelColor(35, 35), RSolidColor(kGreen));
  EXPECT_EQ(outlined.GetPixelColor(35, 15), RSolidColor(kBlue));
  graphic.SetFillMethods(RSingleGraphic::kFigureFillMethods);
  // The working copy moved aside draws there; the points stay.
  graphic.TransformWorkingPoints(R2dTransform::Translation(1000, 0), true);
  EXPECT_EQ(Drawn(graphic, false, R2dTransform::Translation(10, 10), RColor()).GetPixelColor(35, 35),
            RSolidColor(kGreen));
  EXPECT_EQ(graphic.fPoints, DefaultDisc().fPoints);
  // Rebuilds the working copy from fPoints, which undoes the shift.
  graphic.RefreshWorkingPoints();
  EXPECT_EQ(Drawn(graphic, true, R2dTransform::Translation(10, 10), RColor()).GetPixelColor(35, 35),
            RSolidColor(kYellow));
  // A monochrome drawing asked for by the caller.
  RBitmapImage image;
  image.Initialize(80, 80, 24);
  ROffscreenDrawingSurface surface(true);
  surface.SetImage(&image);
  // The last argument asks for monochrome in this call alone; SetMonochrome was not called on this
  // graphic.
  graphic.Render(surface, RRealSize(50, 50), R2dTransform::Translation(10, 10), RIntRect(), RColor(kBlue), true);
  surface.ReleaseImage();
  const RSolidColor mono = image.GetPixelColor(35, 35);
  // Blending white towards blue lowers red and green equally and leaves blue higher.
  EXPECT_EQ(mono.GetRed(), mono.GetGreen());
  EXPECT_GT(mono.GetBlue(), mono.GetRed());
  // The scale is 50 / 100 = 0.5, and the translation is applied after it, so 3 and 4 are not
  // halved.
  EXPECT_EQ(graphic.CalcRenderXform(RRealSize(50, 50), R2dTransform::Translation(3, 4)),
            R2dTransform(0.5f, 0, 0, 0.5f, 3, 4));
  graphic.Undefine();
  EXPECT_FALSE(graphic.HasWorkingPoints());
}

}  // namespace
