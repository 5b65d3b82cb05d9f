/*
 * Draws one fixed scene through the offscreen surface and compares it pixel by pixel with a stored
 * PNG, so a change in fills, pens, transforms, paths or text shows up as a count of differing
 * pixels. The scene builder returns a finished image and the test either compares it or, when an
 * environment variable is set, writes it as the new reference. Drawing order matters, since later
 * shapes cover or combine with earlier ones.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RFont.h"
#include "RImageLibrary.h"
#include "ROffscreenDrawingSurface.h"
#include "RPath.h"

namespace {

const std::string kReference = std::string(FRAMEWORK_TEST_DATA) + "/drawing/reference_render.png";

// A few of every kind of drawing on one 24-bit picture.
RBitmapImage RenderScene() {
  RBitmapImage image;
  image.Initialize(240, 120, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  surface.FillRectangle(RIntRect(0, 0, 240, 120));

  // A three-colour linear gradient turned by 30 degrees.
  const RSolidColor colours[] = {RSolidColor(kRed), RSolidColor(kYellow), RSolidColor(kBlue)};
  RColor gradient(colours, 3, 0.5236f);
  gradient.SetBoundingRect(RRealRect(10, 10, 110, 60));
  surface.SetFillColor(gradient);
  surface.FillRectangle(RRealRect(10, 10, 110, 60), R2dTransform());

  // An ellipse in local units (1440 to the inch) at 96 dpi, rotated.
  R2dTransform toDevice = R2dTransform::Scaling(96.0f / 1440, 96.0f / 1440);
  // Scaled by 1/15, the ellipse spans about 133 to 217 across and 10 to 60 down, so (175, 35) is
  // its centre and it turns in place.
  toDevice.PostRotateAboutPoint(175, 35, 0.4f);
  surface.SetFillColor(RColor(kGreen));
  surface.SetPenColor(RColor(kBlack));
  surface.SetPenWidth(2);
  surface.FillEllipse(RRealRect(2000, 150, 3250, 900), toDevice);
  surface.FrameEllipse(RRealRect(2000, 150, 3250, 900), toDevice);

  // An exclusive-or band across both.
  surface.SetForegroundMode(kXOR);
  surface.SetFillColor(RColor(kWhite));
  surface.FillRectangle(RIntRect(0, 30, 240, 40));
  surface.SetForegroundMode(kNormal);

  // Arcs stroked, dotted.
  const RIntPoint wave[] = {{10, 100}, {35, 70}, {60, 100}, {85, 130}, {110, 100}};
  RPath path;
  path.DefineFromArcs(wave, 5, 1);
  surface.SetPenStyle(kDotPen);
  surface.SetPenWidth(1);
  path.Render(surface, R2dTransform(), RIntRect(0, 0, 240, 110), kStroked);
  surface.SetPenStyle(kSolidPen);

  // A glyph outline with a radial gradient.
  YFontInfo info;
  info.SetName("DejaVu Sans");
  info.height = 900;
  const RFont font(info);
  const auto glyph = font.GetGlyphPath('R');
  // Takes only the first two colours, red and yellow.
  RGradientRamp ramp(colours, 2);
  ramp.SetType(kRadialGradient);
  RGradientFill fill(ramp, 0.0f, 40.0f);
  fill.SetOrigin(RIntPoint(150, 95));
  R2dTransform glyphToDevice = R2dTransform::Scaling(96.0f / 1440, 96.0f / 1440);
  glyphToDevice.PostTranslate(135, 110);
  glyph->Render(surface, glyphToDevice, RIntRect(), kFilledAndStroked, RColor(kBlack), 1,
                RColor(fill, glyphToDevice.GetInverse()));

  // Text with its own advances.
  surface.SetFont(font.GetLogFont(48));
  surface.SetPenColor(RColor(kMagenta));
  // One advance for each of the four letters.
  const int advances[] = {14, 14, 14, 14};
  surface.DrawString(RIntPoint(175, 105), "Ciao", advances);
  // The surface was given a pointer to the local image, so it lets go before the image is
  // returned.
  surface.ReleaseImage();
  return image;
}

TEST(ReferenceRenderTest, SceneMatchesTheReferencePicture) {
  const RBitmapImage scene = RenderScene();
  if (std::getenv("ZYL_UPDATE_REFERENCE")) {
    // Skipping after the write keeps this run from passing as a comparison.
    ASSERT_TRUE(RImageLibrary::ExportImage(scene, kReference.c_str(), kImageFormatPNG));
    GTEST_SKIP() << "reference written";
  }
  const auto reference = RImageLibrary::ImportImage(kReference.c_str(), 0);
  ASSERT_TRUE(reference) << kReference;
  // Sizes must match first, because the loop reads the reference at the scene's coordinates.
  ASSERT_EQ(reference->GetWidthInPixels(), scene.GetWidthInPixels());
  ASSERT_EQ(reference->GetHeightInPixels(), scene.GetHeightInPixels());
  // A pixel counts once if any channel is off by more than 8; a difference of exactly 8 is
  // accepted. At most 119 of the 28,800 pixels may differ.
  int differing = 0;
  for (int32_t y = 0; y < scene.GetHeightInPixels(); ++y)
    for (int32_t x = 0; x < scene.GetWidthInPixels(); ++x) {
      const RSolidColor a = scene.GetPixelColor(x, y), b = reference->GetPixelColor(x, y);
      if (std::abs(a.GetRed() - b.GetRed()) > 8 || std::abs(a.GetGreen() - b.GetGreen()) > 8 ||
          std::abs(a.GetBlue() - b.GetBlue()) > 8)
        ++differing;
    }
  // Glyph edges may move by a pixel between font builds; nothing else may change.
  EXPECT_LT(differing, 120);
}

}  // namespace
