// Outline styles: widths, extents and what the passes draw.
#include <cmath>

#include "HeadlineFixture.h"
#include "RBitmapImage.h"
#include "ROffscreenDrawingSurface.h"

namespace {

using headline_test::HeadlineTest;
using headline_test::MakeFont;

// Outline styles are checked in two ways: by the widths and extents the graphic computes from its
// font, and by counting pixels after drawing on a white offscreen bitmap. The number tests need
// only a font and no layout. The drawing tests share Drawn(), which lays out, renders and counts
// ink in one call, so a test changes a property and asks again. Two tests draw for themselves
// because they look at rows or at exact colours instead of a total.
TEST(HeadlineStrokeTest, WidthsAndExtentsOfATwelvePointFont) {
  auto font = MakeFont(240);
  RHeadlineGraphic g;
  g.SetFont(font.get());
  const int32_t H = g.GetStrokeWidth(kStrokeAndFillOutline, 0);
  EXPECT_EQ(H, 80);
  EXPECT_EQ(g.GetStrokeWidth(kStrokeOutline, 0), 40);
  // The expected extents below are built from this width and H, so they stay tied to the stroke
  // widths instead of repeating numbers.
  const int32_t P = g.GetStrokeWidth(kDoubleOutline, 2);
  const struct {
    int style, weight, extent;
  } cases[] = {
      {kStrokeAndFillOutline, 0, 1},
      {kStrokeAndFillOutline, 2, g.GetStrokeWidth(kStrokeAndFillOutline, 2)},
      {kHeavyOutline, 2, 2 * P},
      {kDoubleOutline, 2, 2 * P},
      {kTripleOutline, 2, 3 * P},
      {kHairlineDoubleOutline, 2, P + H},
      {kSoftEmbossOutline, 0, g.GetStrokeWidth(kSoftEmbossOutline, 4)},
      {kFillOutline, 3, 0},
      {kRoundedOutline, 3, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(g.GetOutlineExtent(c.style, c.weight), c.extent) << c.style;
  EXPECT_GT(g.GetOutlineExtent(kBlurredOutline, 0), H);
  EXPECT_GT(g.GetOutlineExtent(kEmbossOutline, 0), 0);
  EXPECT_GT(g.GetOutlineExtent(kBevelOutline, 0), 0);
  g.SetOutlineStyle(kTripleOutline);
  g.SetLineWeight(4);
  // The margin is a fixed 40 plus a fortieth of the extent in whole numbers: an extent of 250
  // would give 40 + 6 = 46.
  EXPECT_EQ(g.GetOutlineMargin().x, 40 + g.GetOutlineExtent(kTripleOutline, 4) / 40);
}

TEST(HeadlineStrokeTest, MediumWeightBase) {
  // An ascent of 1440 to 1459 units: v = 72, a = (72 x 0.0061 + 0.9725) x 1.7, base 48.
  for (int32_t height = 1500; height < 1700; ++height) {
    auto font = MakeFont(height);
    const int32_t ascent = font->GetDimensions().ascent;
    // The height that yields this ascent depends on the font, so the loop tries heights until one
    // falls in the range for which the base is 48.
    if (ascent < 1440 || ascent >= 1460) continue;
    RHeadlineGraphic g;
    g.SetFont(font.get());
    const double pt = height * 72.0 / 1440;
    // Widths grow with the point size from a 12 point base. A height of 1551 is 77.55 points, and
    // 77.55 / 12 x 4 x 48 = 1240.8 is rounded to 1241.
    EXPECT_EQ(g.GetStrokeWidth(kDoubleOutline, 2), int32_t(std::trunc(pt / 12 * 4 * 48 + 0.5001)));
    // One matching height is enough. Falling out of the loop is a failure, so the test cannot pass
    // without having compared a width.
    return;
  }
  FAIL() << "no height gives an ascent of 1440";
}

// Dark or coloured pixels of a picture.
int Ink(const RBitmapImage& image) {
  // A pixel that is not exactly white counts, pale anti-aliased edges included, so the picture
  // must have been filled with white first.
  int ink = 0;
  for (int y = 0; y < image.GetHeightInPixels(); ++y)
    for (int x = 0; x < image.GetWidthInPixels(); ++x) ink += image.GetPixelColor(x, y) != RSolidColor(kWhite);
  return ink;
}

class HeadlineDrawingTest : public HeadlineTest {
 protected:
  // Lays out afresh on each call, so a property changed since the last one takes effect.
  int Drawn() {
    RBitmapImage image;
    image.Initialize(300, 120, 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&image);
    surface.SetFillColor(RColor(kWhite));
    surface.FillRectangle(RIntRect(0, 0, 300, 120));
    graphic.Layout(RRealSize(7200, 2880));
    // 7200 x 2880 units go into 300 x 120 pixels, a factor of 1/24 both ways, so the shapes keep
    // their proportions.
    graphic.Render(surface, RRealSize(300, 120), R2dTransform(), RIntRect(), RColor(kBlack));
    surface.ReleaseImage();
    return Ink(image);
  }
};

TEST_F(HeadlineDrawingTest, StylesThatDrawNoText) {
  graphic.SetText("Ciao");
  // With the frame hidden, the ink counted below comes from the headline alone.
  graphic.SetHideEmptyFrame(true);
  EXPECT_GT(Drawn(), 500);
  graphic.SetFillColor(RColor());
  EXPECT_EQ(Drawn(), 0);
  // The fill is put back so that the zero counts below come from the style and not from a missing
  // colour.
  graphic.SetFillColor(RColor(kBlue));
  for (int style : {kRoundedOutline, kGlowOutline}) {
    graphic.SetOutlineStyle(style);
    EXPECT_EQ(Drawn(), 0) << style;
  }
  // An effect still draws.
  graphic.SetEffect(kSimpleStack, 3, 0.5f, RPoint<int32_t>(500, -500));
  graphic.SetOutlineStyle(kGlowOutline);
  EXPECT_GT(Drawn(), 500);
}

TEST_F(HeadlineDrawingTest, EveryStyleDrawsWithinThePicture) {
  graphic.SetText("Ciao");
  // One graphic runs through all 18 styles, so this also shows that a style without ink does not
  // stop the next from drawing.
  for (int style = 0; style <= 17; ++style) {
    SCOPED_TRACE(style);
    graphic.SetOutlineStyle(style);
    graphic.SetFillColor(RColor(kBlue));
    const int ink = Drawn();
    if (style == kRoundedOutline || style == kGlowOutline)
      EXPECT_EQ(ink, 0);
    else
      EXPECT_GT(ink, 300);
  }
}

TEST_F(HeadlineDrawingTest, AnEmptyHeadlineShowsItsFrameUnlessHidden) {
  graphic.SetText("");
  EXPECT_GT(Drawn(), 300);
  graphic.SetHideEmptyFrame(true);
  EXPECT_EQ(Drawn(), 0);
}

TEST_F(HeadlineDrawingTest, TrackingFeedbackDrawsTheBaselines) {
  graphic.SetText("Ciao\r\nCiao");
  graphic.Layout(RRealSize(7200, 2880));
  RBitmapImage image;
  image.Initialize(300, 120, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  surface.SetFillColor(RColor(kWhite));
  surface.FillRectangle(RIntRect(0, 0, 300, 120));
  graphic.RenderTrackingFeedback(surface, RRealSize(300, 120), R2dTransform());
  surface.ReleaseImage();
  // Two dashed lines across, one per line of text.
  int rows = 0;
  for (int y = 0; y < 120; ++y) {
    int dark = 0;
    for (int x = 0; x < 300; ++x) dark += image.GetPixelColor(x, y) != RSolidColor(kWhite);
    // A baseline runs across the picture, so even with its dashes a row of it has more than 100 of
    // 300 pixels set.
    rows += dark > 100;
  }
  EXPECT_GE(rows, 2);
  // A line may straddle two rows of pixels, hence up to four rows for two lines.
  EXPECT_LE(rows, 4);
  // The dashed pen must not stay selected for whoever draws on the surface next.
  EXPECT_EQ(surface.GetPenStyle(), kSolidPen);
}

TEST_F(HeadlineDrawingTest, PassesOfManyPointsDrawTheirOwnColours) {
  // Many points: each pass draws in its own colours.
  graphic.SetText("Buon Compleanno Buon Compleanno");
  graphic.SetOutlineStyle(kDoubleOutline);
  graphic.SetFillColor(RColor(kBlue));
  graphic.SetShadowColor(RSolidColor(kGreen));
  graphic.Layout(RRealSize(7200, 2880));
  // Below this number of points the test would not reach the case it is meant for, so a shorter
  // text must not be used.
  ASSERT_GE(graphic.fPoints.size(), RSingleGraphic::kRenderCacheThreshold);
  RBitmapImage image;
  image.Initialize(600, 240, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  surface.SetFillColor(RColor(kWhite));
  surface.FillRectangle(RIntRect(0, 0, 600, 240));
  graphic.Render(surface, RRealSize(600, 240), R2dTransform(), RIntRect(), RColor(kBlack));
  surface.ReleaseImage();
  int blue = 0, green = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 600; ++x) {
      const RSolidColor c = image.GetPixelColor(x, y);
      // Only exact matches count. Blended edge pixels are left out, so each colour must fill some
      // pixels completely.
      blue += c == RSolidColor(kBlue);
      green += c == RSolidColor(kGreen);
    }
  EXPECT_GT(blue, 100);
  EXPECT_GT(green, 100);
}

}  // namespace
