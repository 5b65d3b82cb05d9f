/*
 * Checks the conversions between local units (1440 to an inch) and screen, view and printer
 * pixels, then the drawing surfaces, by reading back the pixels they leave in a bitmap. A surface
 * draws into an image lent to it by SetImage and lets go of it at ReleaseImage; the test owns the
 * image and inspects it with GetPixelColor. Integer rectangles are device pixels, while real ones
 * come with a transform into them. Colours, modes, tint and clip stay set on the surface between
 * calls, so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "FrameworkErrors.h"
#include "RBitmapImage.h"
#include "RDcDrawingSurface.h"
#include "ROffscreenDrawingSurface.h"
#include "UnitConversions.h"

namespace {

// Carries nothing but a resolution: the view conversions ask their view only for GetDPI(), so no
// window is needed to test them.
struct FakeView {
  RRealSize dpi;
  RRealSize GetDPI() const { return dpi; }
};

TEST(UnitConversionTest, ScreenAt96DpiAndPrinterAt300Dpi) {
  EXPECT_EQ(GetScreenDPI(), RRealSize(96, 96));
  // At 96 dpi a pixel is 1440 / 96 = 15 local units, so (96, 48) becomes (1440, 720), and the
  // integer conversion below takes it back.
  RRealPoint screen(96, 48);
  ScreenPointToLocalUnits(screen);
  EXPECT_EQ(screen, RRealPoint(1440, 720));
  RIntPoint local(1440, 720);
  LocalPointToScreenPixels(local);
  EXPECT_EQ(local, RIntPoint(96, 48));
  // Negative coordinates keep their sign: -2880 × 96 / 1440 = -192. The real-valued result is
  // compared with a tolerance because the scale factor need not be exact in floating point.
  RRealPoint units(1440, -2880);
  LocalPointToScreenUnits(units);
  EXPECT_NEAR(units.x, 96, 1e-3);
  EXPECT_NEAR(units.y, -192, 1e-3);
  RRealRect screenRect(0, 0, 48, 96);
  ScreenRectToLocalUnits(screenRect);
  EXPECT_EQ(screenRect, RRealRect(0, 0, 720, 1440));

  // The two axes have different resolutions, so a conversion that swaps them or uses one for both
  // gives a wrong rectangle.
  RPrinterDrawingSurface printer(RIntSize(300, 600));
  RIntRect page(0, 0, 1440, 1441);
  LocalRectToDeviceUnits(page, printer);
  EXPECT_EQ(page, RIntRect(0, 0, 300, 600));  // 1441 × 600 / 1440 = 600.4 rounds down
  RRealRect device(0, 0, 300, 600);
  DeviceRectToLocalUnits(device, printer);
  EXPECT_NEAR(device.right, 1440, 1e-3);
  EXPECT_NEAR(device.bottom, 1440, 1e-3);
  // Half an inch on each axis: 720 × 300 / 1440 = 150 across and 720 × 600 / 1440 = 300 down.
  RRealRect surfaceRect(0, 0, 720, 720);
  LocalRectToSurfaceUnits(surfaceRect, printer);
  EXPECT_NEAR(surfaceRect.right, 150, 1e-3);
  EXPECT_NEAR(surfaceRect.bottom, 300, 1e-3);

  // Both coordinates are one inch at the view's own resolution, 72 / 72 and 144 / 144, so both
  // become 1440. Using the screen's 96 dpi instead would give 1080 and 2160.
  const FakeView view{RRealSize(72, 144)};
  RRealPoint viewPoint(72, 144);
  ViewPointToLocalUnits(viewPoint, view);
  EXPECT_EQ(viewPoint, RRealPoint(1440, 1440));
  RIntPoint viewPixels(1440, 1440);
  LocalPointToViewPixels(viewPixels, view);
  EXPECT_EQ(viewPixels, RIntPoint(72, 144));
}

// Gives each test a white 40 × 30 image with a surface attached to it. The image is declared
// before the surface and so is destroyed after it, and TearDown detaches it before either goes.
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

  // Row 20 lies below the red square, which ends at row 9, so blue found there can only come from
  // the line.
  surface.SetPenColor(RColor(kBlue));
  surface.MoveTo(RIntPoint(0, 20));
  surface.LineTo(RIntPoint(39, 20));
  EXPECT_EQ(image.GetPixelColor(15, 20), RSolidColor(kBlue));

  surface.SetClipRect(RIntRect(20, 0, 30, 30));
  EXPECT_TRUE(surface.IsVisible(RIntRect(25, 5, 26, 6)));
  EXPECT_FALSE(surface.IsVisible(RIntRect(0, 0, 5, 5)));
  // The fill covers the whole image, but the clip lets only columns 20 to 29 change. Row 25 is
  // checked because the blue line already occupies row 20.
  surface.SetFillColor(RColor(kGreen));
  surface.FillRectangle(RIntRect(0, 0, 40, 30));
  EXPECT_EQ(image.GetPixelColor(19, 25), RSolidColor(kWhite));
  EXPECT_EQ(image.GetPixelColor(20, 25), RSolidColor(kGreen));
  EXPECT_EQ(surface.GetClipRect(), RIntRect(20, 0, 30, 30));
  surface.RemoveClip();
  // Without a clip the surface reports the full extent of its image.
  EXPECT_EQ(surface.GetClipRect(), RIntRect(0, 0, 40, 30));
}

TEST_F(SurfaceFixture, ExclusiveOrModeAndInversionUndoThemselves) {
  surface.SetFillColor(RColor(kYellow));
  surface.SetForegroundMode(kXOR);
  surface.FillRectangle(RIntRect(5, 5, 15, 15));
  EXPECT_EQ(image.GetPixelColor(6, 6), RSolidColor(0, 0, 255));  // white ^ yellow
  // The same fill again restores the pixel: (0, 0, 255) ^ (255, 255, 0) = (255, 255, 255).
  surface.FillRectangle(RIntRect(5, 5, 15, 15));
  EXPECT_EQ(image.GetPixelColor(6, 6), RSolidColor(kWhite));
  // The scaling turns the 10-unit square into pixels 0 to 19, so (19, 19) is its last pixel. The
  // integer overload below must cover the same pixels to bring the white back.
  surface.InvertRectangle(RRealRect(0, 0, 10, 10), R2dTransform::Scaling(2, 2));
  EXPECT_EQ(image.GetPixelColor(19, 19), RSolidColor(kBlack));
  surface.InvertRectangle(RIntRect(0, 0, 20, 20));
  EXPECT_EQ(image.GetPixelColor(19, 19), RSolidColor(kWhite));
  // The fill was yellow and the mode exclusive-or until here, so both checks see a real change.
  surface.RestoreDefaults();
  EXPECT_EQ(surface.GetForegroundMode(), kNormal);
  EXPECT_EQ(surface.GetFillColor(), RColor(kWhite));
}

TEST_F(SurfaceFixture, FloatShapesGoThroughTheTransformAndTint) {
  // A 10 × 10 local square scaled by 2 and moved by (10, 5).
  R2dTransform transform = R2dTransform::Scaling(2, 2);
  // The move comes after the scaling and is therefore in pixels: x runs from 0 × 2 + 10 = 10 to 10
  // × 2 + 10 = 30, and y from 5 to 25. Moving first would double the offset as well.
  transform.PostTranslate(10, 5);
  surface.SetFillColor(RColor(kBlue));
  surface.SetTint(50);
  surface.FillRectangle(RRealRect(0, 0, 10, 10), transform);
  // Half-strength blue on white: red and green land midway between 0 and 255, 127.5 rounded to
  // 128, while blue stays at 255.
  EXPECT_EQ(image.GetPixelColor(10, 5), RSolidColor(128, 128, 255));
  EXPECT_EQ(image.GetPixelColor(29, 24), RSolidColor(128, 128, 255));
  EXPECT_EQ(image.GetPixelColor(30, 25), RSolidColor(kWhite));
  // A tint above 100 is held at 100, which also makes the ellipse below come out in full black.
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
  // The gradient's frame equals the filled shape, so the ramp runs once from the left edge to the
  // right. The expected reds are 2.5, 102.5 and 197.5, and the rows differ to show that y has no
  // influence.
  gradient.SetBoundingRect(RRealRect(0, 0, 40, 30));
  surface.SetFillColor(gradient);
  surface.FillRectangle(RRealRect(0, 0, 40, 30), R2dTransform());
  // Pixel centres: x + 0.5 of 40.
  EXPECT_NEAR(image.GetPixelColor(0, 10).GetRed(), 200 * 0.5 / 40, 1);
  EXPECT_NEAR(image.GetPixelColor(20, 10).GetRed(), 200 * 20.5 / 40, 1);
  EXPECT_NEAR(image.GetPixelColor(39, 29).GetRed(), 200 * 39.5 / 40, 1);
}

// Catches a ramp position that is not a number cast to a band count (a stored gradient
// frame of NaN): the shape is filled without a sanitizer report.
TEST_F(SurfaceFixture, AGradientWhoseFrameIsNotANumberStillFills) {
  const RSolidColor ends[] = {RSolidColor(0, 0, 0), RSolidColor(200, 200, 200)};
  RColor gradient(ends, 2, 0.0f);
  gradient.SetBoundingRect(RRealRect(0, 0, NAN, NAN));
  surface.SetFillColor(gradient);
  surface.FillRectangle(RRealRect(0, 0, 40, 30), R2dTransform());
  // Only the fact of a fill is required; which colour such a frame gives is left open.
  EXPECT_NE(image.GetPixelColor(20, 10), RSolidColor(kWhite));
}

// Radial and square gradients as a printing surface draws them (nested rings) against
// the screen's exact pixels, under a turned and sheared drawing transform. Catches a
// ring frame that is off centre, scaled, turned or mirrored, rings drawn the wrong way
// round, and rings too coarse for a colour step.
TEST(RingGradientTest, PrintedRingsMatchTheExactPixelsWithinAColourStep) {
  const RSolidColor ends[] = {RSolidColor(0, 40, 255), RSolidColor(255, 220, 0), RSolidColor(20, 20, 20)};
  RGradientRamp ramp(ends, 3);
  // Each call sets the type on its own copy of the ramp, so the gradients share their stops
  // without changing one another's kind.
  const auto make = [&](EGradientType kind, float angle, float length) {
    RGradientRamp typed = ramp;
    typed.SetType(kind);
    return RGradientFill(typed, angle, length);
  };
  RGradientFill highlighted = make(kRadialGradient, 0.0f, 0.0f);
  highlighted.SetHilight(0.7f, 0.4f);
  // This gradient brings its own length and origin and is used below without FittedTo, so its
  // placement does not come from the bounds.
  RGradientFill placed = make(kSquareGradient, 0.5f, 70.0f);
  placed.SetOrigin(RIntPoint(60, 40));
  const RRealRect bounds(0, 0, 160, 120);
  struct Case {
    const char* name;
    RColor color;
  } cases[] = {
      {"radial over its bounds, moved by its highlight", RColor(highlighted).FittedTo(bounds)},
      {"square over its bounds", RColor(make(kSquareGradient, 0.3f, 0.0f)).FittedTo(bounds)},
      {"square of its own length and angle", RColor(placed)},
      {"radial with a transform of its own",
       RColor(make(kRadialGradient, 0.0f, 50.0f), R2dTransform::XShear(0.5f) * R2dTransform::Translation(70, 60))},
  };
  // Rotation and shear together turn circles into tilted ellipses and squares into slanted ones,
  // so a ring frame that handles only scaling or moving cannot match.
  const R2dTransform transform = R2dTransform::Rotation(0.4f) * R2dTransform::YShear(0.2f) * R2dTransform::Translation(30, -20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RBitmapImage exact, rings;
    for (RBitmapImage* image : {&exact, &rings}) {
      image->Initialize(200, 150, 24);
      // The constructor flag is true for the rings image alone; everything else drawn in the two
      // passes is the same.
      ROffscreenDrawingSurface surface(image == &rings);
      surface.SetImage(image);
      surface.SetFillColor(RColor(kWhite));
      surface.FillRectangle(RIntRect(0, 0, 200, 150));
      surface.SetFillColor(c.color);
      // The ellipse reaches 10 units past the gradient's bounds on the left and right, so the
      // colour outside the ramp's frame is compared too.
      surface.FillEllipse(RRealRect(-10, 0, 170, 120), transform);
      surface.ReleaseImage();
    }
    // A ring pixel lies within a colour step of the exact pixels around it: ring edges
    // fall on whole device pixels, and a ring has the colour of its middle (here half a
    // ring is under two levels).
    int strays = 0;
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) {
        const RSolidColor got = rings.GetPixelColor(x, y);
        const uint8_t mine[3] = {got.GetRed(), got.GetGreen(), got.GetBlue()};
        // The limits start reversed, so the first neighbour replaces both.
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        // The neighbourhood is 3 × 3, cut at the image's edges: for x = 0 only columns 0 and 1 are
        // read.
        for (int ny = std::max(0, y - 1); ny <= std::min(149, y + 1); ++ny)
          for (int nx = std::max(0, x - 1); nx <= std::min(199, x + 1); ++nx) {
            const RSolidColor near = exact.GetPixelColor(nx, ny);
            const uint8_t theirs[3] = {near.GetRed(), near.GetGreen(), near.GetBlue()};
            for (int k = 0; k < 3; ++k) {
              low[k] = std::min<int>(low[k], theirs[k]);
              high[k] = std::max<int>(high[k], theirs[k]);
            }
          }
        bool stray = false;
        // Each channel may pass the neighbours' range by 3 levels. If they hold 100 to 104, then
        // 97 to 107 is accepted and 96 or 108 marks the pixel as a stray.
        for (int k = 0; k < 3; ++k) stray = stray || mine[k] + 3 < low[k] || mine[k] > high[k] + 3;
        strays += stray;
      }
    EXPECT_EQ(strays, 0);
  }
}

TEST_F(SurfaceFixture, ColouringBookModeAndFontDimensions) {
  surface.SetColoringBookMode(true);
  surface.SetFillColor(RColor(kRed));
  surface.SetPenColor(RColor(kBlue));
  // The image is already white, so the check below passes whether the mode paints fills white or
  // leaves them out. The frame must turn black in spite of the blue pen.
  surface.FillRectangle(RIntRect(0, 0, 40, 30));
  surface.FrameRectangle(RIntRect(5, 5, 20, 20));
  EXPECT_EQ(image.GetPixelColor(10, 10), RSolidColor(kWhite));
  EXPECT_EQ(image.GetPixelColor(5, 10), RSolidColor(kBlack));
  LOGFONTA font{};
  // A negative lfHeight asks for a character height of 20 pixels rather than a cell height, and
  // the reported height must be that same 20.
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
    // A rectangle with no width, left and right both 5, is refused, and the buffer stays
    // unprepared when it goes out of scope.
    EXPECT_FALSE(buffer.Prepare(&target, R2dTransform(), RIntRect(5, 5, 5, 9)));
  }
  EXPECT_EQ(image.GetPixelColor(10, 10), RSolidColor(kRed));
  EXPECT_EQ(image.GetPixelColor(6, 6), RSolidColor(kGreen));  // copied under the buffer and back

  RBitmapImage copy;
  copy.Initialize(10, 10, 24);
  ROffscreenDrawingSurface other;
  other.SetImage(&copy);
  // Source and destination have different origins: target pixel (10, 10) lies 5 in from the source
  // corner and arrives at (5, 5).
  EXPECT_TRUE(BlitDrawingSurface(target, RIntRect(5, 5, 15, 15), other, RIntRect(0, 0, 10, 10)));
  EXPECT_EQ(copy.GetPixelColor(5, 5), RSolidColor(kRed));
  EXPECT_EQ(other.ReleaseImage(), &copy);
  // With its image released, the destination has nothing to draw into, and the copy reports
  // failure instead of crashing.
  EXPECT_FALSE(BlitDrawingSurface(target, RIntRect(0, 0, 1, 1), other, RIntRect(0, 0, 1, 1)));
  target.ReleaseImage();
}

TEST(BitmapImageTest, InitialiseRefusesBadSizesAndDepths) {
  RBitmapImage image;
  EXPECT_THROW(image.Initialize(0, 5, 24), YException);
  EXPECT_THROW(image.Initialize(5, 5, 7), YException);
  // 8192 × 8192 pixels at 3 bytes each would take 201,326,592 bytes. The 24-bit depth is accepted
  // elsewhere, so the size is what gets refused.
  EXPECT_THROW(image.Initialize(1 << 13, 1 << 13, 24), YException);
  image.Initialize(3, 2, 8);
  // Three 8-bit pixels need 3 bytes, and the row is padded to a multiple of 4.
  EXPECT_EQ(image.GetRowBytes(), 4);
  image.SetPixelColor(1, 1, RSolidColor(255, 255, 255));
  EXPECT_EQ(image.GetPixelColor(1, 1), RSolidColor(255, 255, 255));
  // This pixel was not set: a new image starts black, and writing its neighbour leaves it alone.
  EXPECT_EQ(image.GetPixelColor(0, 1), RSolidColor(0, 0, 0));
  const RBitmapImage copy = image;
  EXPECT_EQ(copy.GetPixelColor(1, 1), RSolidColor(255, 255, 255));
}

}  // namespace
