#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "FrameworkErrors.h"
#include "RBitmapImage.h"
#include "RDcDrawingSurface.h"
#include "ROffscreenDrawingSurface.h"
#include "UnitConversions.h"

namespace {

struct FakeView {
  RRealSize dpi;
  RRealSize GetDPI() const { return dpi; }
};

TEST(UnitConversionTest, ScreenAt96DpiAndPrinterAt300Dpi) {
  EXPECT_EQ(GetScreenDPI(), RRealSize(96, 96));
  RRealPoint screen(96, 48);
  ScreenPointToLocalUnits(screen);
  EXPECT_EQ(screen, RRealPoint(1440, 720));
  RIntPoint local(1440, 720);
  LocalPointToScreenPixels(local);
  EXPECT_EQ(local, RIntPoint(96, 48));
  RRealPoint units(1440, -2880);
  LocalPointToScreenUnits(units);
  EXPECT_NEAR(units.x, 96, 1e-3);
  EXPECT_NEAR(units.y, -192, 1e-3);
  RRealRect screenRect(0, 0, 48, 96);
  ScreenRectToLocalUnits(screenRect);
  EXPECT_EQ(screenRect, RRealRect(0, 0, 720, 1440));

  RPrinterDrawingSurface printer(RIntSize(300, 600));
  RIntRect page(0, 0, 1440, 1441);
  LocalRectToDeviceUnits(page, printer);
  EXPECT_EQ(page, RIntRect(0, 0, 300, 600));  // 1441 × 600 / 1440 = 600.4 rounds down
  RRealRect device(0, 0, 300, 600);
  DeviceRectToLocalUnits(device, printer);
  EXPECT_NEAR(device.right, 1440, 1e-3);
  EXPECT_NEAR(device.bottom, 1440, 1e-3);
  RRealRect surfaceRect(0, 0, 720, 720);
  LocalRectToSurfaceUnits(surfaceRect, printer);
  EXPECT_NEAR(surfaceRect.right, 150, 1e-3);
  EXPECT_NEAR(surfaceRect.bottom, 300, 1e-3);

  const FakeView view{RRealSize(72, 144)};
  RRealPoint viewPoint(72, 144);
  ViewPointToLocalUnits(viewPoint, view);
  EXPECT_EQ(viewPoint, RRealPoint(1440, 1440));
  RIntPoint viewPixels(1440, 1440);
  LocalPointToViewPixels(viewPixels, view);
  EXPECT_EQ(viewPixels, RIntPoint(72, 144));
}

class SurfaceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    image.Initialize(40, 30, 24);
    surface.SetImage(&image);
    surface.SetFillColor(RColor(kWhite));
    surface.FillRectangle(RIntRect(0, 0, 40, 30));
  }
  void TearDown() override { surface.ReleaseImage(); }
  RBitmapImage image;
  ROffscreenDrawingSurface surface;
};

TEST_F(SurfaceFixture, FillsFramesAndClips) {
  surface.SetFillColor(RColor(kRed));
  surface.FillRectangle(RIntRect(2, 2, 10, 10));
  EXPECT_EQ(image.GetPixelColor(2, 2), RSolidColor(kRed));
  EXPECT_EQ(image.GetPixelColor(9, 9), RSolidColor(kRed));
  EXPECT_EQ(image.GetPixelColor(10, 10), RSolidColor(kWhite));  // right and bottom exclusive

  surface.SetPenColor(RColor(kBlue));
  surface.MoveTo(RIntPoint(0, 20));
  surface.LineTo(RIntPoint(39, 20));
  EXPECT_EQ(image.GetPixelColor(15, 20), RSolidColor(kBlue));

  surface.SetClipRect(RIntRect(20, 0, 30, 30));
  EXPECT_TRUE(surface.IsVisible(RIntRect(25, 5, 26, 6)));
  EXPECT_FALSE(surface.IsVisible(RIntRect(0, 0, 5, 5)));
  surface.SetFillColor(RColor(kGreen));
  surface.FillRectangle(RIntRect(0, 0, 40, 30));
  EXPECT_EQ(image.GetPixelColor(19, 25), RSolidColor(kWhite));
  EXPECT_EQ(image.GetPixelColor(20, 25), RSolidColor(kGreen));
  EXPECT_EQ(surface.GetClipRect(), RIntRect(20, 0, 30, 30));
  surface.RemoveClip();
  EXPECT_EQ(surface.GetClipRect(), RIntRect(0, 0, 40, 30));
}

TEST_F(SurfaceFixture, ExclusiveOrModeAndInversionUndoThemselves) {
  surface.SetFillColor(RColor(kYellow));
  surface.SetForegroundMode(kXOR);
  surface.FillRectangle(RIntRect(5, 5, 15, 15));
  EXPECT_EQ(image.GetPixelColor(6, 6), RSolidColor(0, 0, 255));  // white ^ yellow
  surface.FillRectangle(RIntRect(5, 5, 15, 15));
  EXPECT_EQ(image.GetPixelColor(6, 6), RSolidColor(kWhite));
  surface.InvertRectangle(RRealRect(0, 0, 10, 10), R2dTransform::Scaling(2, 2));
  EXPECT_EQ(image.GetPixelColor(19, 19), RSolidColor(kBlack));
  surface.InvertRectangle(RIntRect(0, 0, 20, 20));
  EXPECT_EQ(image.GetPixelColor(19, 19), RSolidColor(kWhite));
  surface.RestoreDefaults();
  EXPECT_EQ(surface.GetForegroundMode(), kNormal);
  EXPECT_EQ(surface.GetFillColor(), RColor(kWhite));
}

TEST_F(SurfaceFixture, FloatShapesGoThroughTheTransformAndTint) {
  // A 10 × 10 local square scaled by 2 and moved by (10, 5).
  R2dTransform transform = R2dTransform::Scaling(2, 2);
  transform.PostTranslate(10, 5);
  surface.SetFillColor(RColor(kBlue));
  surface.SetTint(50);
  surface.FillRectangle(RRealRect(0, 0, 10, 10), transform);
  EXPECT_EQ(image.GetPixelColor(10, 5), RSolidColor(128, 128, 255));
  EXPECT_EQ(image.GetPixelColor(29, 24), RSolidColor(128, 128, 255));
  EXPECT_EQ(image.GetPixelColor(30, 25), RSolidColor(kWhite));
  surface.SetTint(250);
  EXPECT_EQ(surface.GetTint(), 100);

  surface.SetFillColor(RColor(kBlack));
  surface.FillEllipse(RRealRect(0, 0, 10, 10), transform);
  EXPECT_EQ(image.GetPixelColor(20, 15), RSolidColor(kBlack));   // centre
  EXPECT_NE(image.GetPixelColor(10, 5), RSolidColor(kBlack));    // corner stays outside
}

TEST_F(SurfaceFixture, GradientFillFollowsItsRampAcrossTheShape) {
  const RSolidColor ends[] = {RSolidColor(0, 0, 0), RSolidColor(200, 200, 200)};
  RColor gradient(ends, 2, 0.0f);
  gradient.SetBoundingRect(RRealRect(0, 0, 40, 30));
  surface.SetFillColor(gradient);
  surface.FillRectangle(RRealRect(0, 0, 40, 30), R2dTransform());
  // Pixel centres: x + 0.5 of 40.
  EXPECT_NEAR(image.GetPixelColor(0, 10).GetRed(), 200 * 0.5 / 40, 1);
  EXPECT_NEAR(image.GetPixelColor(20, 10).GetRed(), 200 * 20.5 / 40, 1);
  EXPECT_NEAR(image.GetPixelColor(39, 29).GetRed(), 200 * 39.5 / 40, 1);
}

TEST_F(SurfaceFixture, ColouringBookModeAndFontDimensions) {
  surface.SetColoringBookMode(true);
  surface.SetFillColor(RColor(kRed));
  surface.SetPenColor(RColor(kBlue));
  surface.FillRectangle(RIntRect(0, 0, 40, 30));
  surface.FrameRectangle(RIntRect(5, 5, 20, 20));
  EXPECT_EQ(image.GetPixelColor(10, 10), RSolidColor(kWhite));
  EXPECT_EQ(image.GetPixelColor(5, 10), RSolidColor(kBlack));
  LOGFONTA font{};
  font.lfHeight = -20;
  std::strcpy(font.lfFaceName, "DejaVu Sans");
  surface.SetFont(font);
  const YFontDimensions d = surface.GetActualFontDimensions();
  EXPECT_EQ(d.height, 20);
  EXPECT_GT(d.ascent, d.descent);
  EXPECT_GT(d.descent, 0);
}

TEST(AutoDrawingSurfaceTest, DrawsOffscreenAndCopiesBackOnRelease) {
  RBitmapImage image;
  image.Initialize(20, 20, 24);
  ROffscreenDrawingSurface target;
  target.SetImage(&image);
  target.SetFillColor(RColor(kGreen));
  target.FillRectangle(RIntRect(0, 0, 20, 20));
  {
    RAutoDrawingSurface buffer;
    ASSERT_TRUE(buffer.Prepare(&target, R2dTransform(), RIntRect(5, 5, 15, 15)));
    buffer.SetFillColor(RColor(kRed));
    buffer.FillRectangle(RIntRect(10, 10, 12, 12));  // target coordinates
    EXPECT_EQ(image.GetPixelColor(10, 10), RSolidColor(kGreen));  // not yet
    buffer.Release();
    EXPECT_FALSE(buffer.IsPrepared());
    EXPECT_FALSE(buffer.Prepare(&target, R2dTransform(), RIntRect(5, 5, 5, 9)));
  }
  EXPECT_EQ(image.GetPixelColor(10, 10), RSolidColor(kRed));
  EXPECT_EQ(image.GetPixelColor(6, 6), RSolidColor(kGreen));  // copied under the buffer and back

  RBitmapImage copy;
  copy.Initialize(10, 10, 24);
  ROffscreenDrawingSurface other;
  other.SetImage(&copy);
  EXPECT_TRUE(BlitDrawingSurface(target, RIntRect(5, 5, 15, 15), other, RIntRect(0, 0, 10, 10)));
  EXPECT_EQ(copy.GetPixelColor(5, 5), RSolidColor(kRed));
  EXPECT_EQ(other.ReleaseImage(), &copy);
  EXPECT_FALSE(BlitDrawingSurface(target, RIntRect(0, 0, 1, 1), other, RIntRect(0, 0, 1, 1)));
  target.ReleaseImage();
}

TEST(BitmapImageTest, InitialiseRefusesBadSizesAndDepths) {
  RBitmapImage image;
  EXPECT_THROW(image.Initialize(0, 5, 24), YException);
  EXPECT_THROW(image.Initialize(5, 5, 7), YException);
  EXPECT_THROW(image.Initialize(1 << 13, 1 << 13, 24), YException);
  image.Initialize(3, 2, 8);
  EXPECT_EQ(image.GetRowBytes(), 4);
  image.SetPixelColor(1, 1, RSolidColor(255, 255, 255));
  EXPECT_EQ(image.GetPixelColor(1, 1), RSolidColor(255, 255, 255));
  EXPECT_EQ(image.GetPixelColor(0, 1), RSolidColor(0, 0, 0));
  const RBitmapImage copy = image;
  EXPECT_EQ(copy.GetPixelColor(1, 1), RSolidColor(255, 255, 255));
}

}  // namespace
