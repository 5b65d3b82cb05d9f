#include <gtest/gtest.h>

#include "RBitmapImage.h"
#include "RGraphic.h"
#include "ROffscreenDrawingSurface.h"

namespace {

// 100 × 50 graphic units: a red square with a blue outline on the left, a gradient
// triangle on the right, and a black line along the bottom.
RSingleGraphic Sample() {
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
  surface.FillRectangle(RIntRect(0, 0, 200, 100));
  graphic.Render(surface, RRealSize(200, 100), R2dTransform(), RIntRect(), RColor());
  EXPECT_EQ(image.GetPixelColor(50, 50), RSolidColor(kRed));    // inside the square
  EXPECT_EQ(image.GetPixelColor(10, 50), RSolidColor(kBlue));   // its outline, 4 pixels wide
  EXPECT_EQ(image.GetPixelColor(8, 50), RSolidColor(kBlue));
  // The triangle's gradient along x in graphic units: x = 80 is half way.
  const RSolidColor middle = image.GetPixelColor(160, 60);
  EXPECT_NEAR(middle.GetRed(), 128, 8);
  EXPECT_EQ(middle.GetGreen(), 255);
  EXPECT_EQ(image.GetPixelColor(100, 98), RSolidColor(kBlack));  // the bottom line
  EXPECT_EQ(image.GetPixelColor(100, 10), RSolidColor(kWhite));

  // Monochrome: the red keeps its darkness in the monochrome colour.
  graphic.SetMonochrome(true);
  graphic.Render(surface, RRealSize(200, 100), R2dTransform(), RIntRect(), RColor(kBlue));
  const RSolidColor shaded = image.GetPixelColor(50, 50);
  EXPECT_EQ(shaded, RSolidColor(kWhite).Blend(RSolidColor(kBlue), 1.0 - RSolidColor(kRed).GetLuminance() / 255.0));
  surface.ReleaseImage();
}

TEST(SingleGraphicTest, OutlineAndDamagedModels) {
  RSingleGraphic graphic = Sample();
  RPath outline;
  ASSERT_TRUE(graphic.GetOutlinePath(outline, RRealSize(50, 25), R2dTransform::Translation(10, 0)));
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
  EXPECT_EQ(image.GetPixelColor(80, 40), RSolidColor(kWhite));
  surface.ReleaseImage();

  graphic.Undefine();
  RPath none;
  EXPECT_FALSE(graphic.GetOutlinePath(none, RRealSize(1, 1), R2dTransform()));
  RRealRect box;
  EXPECT_FALSE(graphic.GetFirstBox(box));
  graphic.SetFirstBox(RRealRect(1, 2, 3, 4));
  EXPECT_TRUE(graphic.GetFirstBox(box));
  EXPECT_EQ(box, RRealRect(1, 2, 3, 4));
}

}  // namespace
