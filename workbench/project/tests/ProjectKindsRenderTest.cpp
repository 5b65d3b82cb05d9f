// Every project kind created, laid out and drawn into one picture, compared with the
// reference (ZYL_UPDATE_REFERENCE=1 writes it anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ProjectKindFixtures.h"
#include "ProjectTestSupport.h"
#include "RBitmapImage.h"
#include "RImageLibrary.h"
#include "ROffscreenDrawingSurface.h"
#include "RSolidColor.h"

namespace {

using project_test::RKindTestDocument;

const std::string kReference = std::string(PROJECT_TEST_DATA) + "/project_kinds_reference.png";
// Local units to pixels at 12 dots per inch.
constexpr float kScale = 12.0f / 1440.0f;

struct Kind {
  EProjType type;
  int32_t orientation;
  int32_t x, y;
  int32_t panel;
};

void RenderAt(RProject& project, RDrawingSurface& surface, int32_t x, int32_t y) {
  R2dTransform transform = R2dTransform::Scaling(kScale, kScale);
  transform.PostTranslate(static_cast<float>(x), static_cast<float>(y));
  project.Render(surface, transform, RIntRect(0, 0, 1000, 1000));
}

int CountDifferentPixels(const RBitmapImage& image, const RBitmapImage& reference) {
  int differing = 0;
  for (int32_t y = 0; y < image.GetHeightInPixels(); ++y)
    for (int32_t x = 0; x < image.GetWidthInPixels(); ++x) {
      const RSolidColor a = image.GetPixelColor(x, y), b = reference.GetPixelColor(x, y);
      if (std::abs(a.GetRed() - b.GetRed()) > 8 || std::abs(a.GetGreen() - b.GetGreen()) > 8 ||
          std::abs(a.GetBlue() - b.GetBlue()) > 8)
        ++differing;
    }
  return differing;
}

}  // namespace

TEST(ProjectKindsRenderTest, KindsMatchTheReferencePicture) {
  project_test::UseResourceLibrary();
  project_test::HeadlinePlugin headline;
  ASSERT_TRUE(headline.IsLoaded());
  const Kind kinds[] = {
      {21, 1, 10, 10, 0},     // horizontal banner
      {21, 0, 300, 10, 0},    // vertical banner
      {4, 1, 20, 125, 0},     // monthly calendar with its title
      {8, 1, 420, 10, 2},     // half-fold card, its whole inside with the fold line
      {107, 0, 590, 10, 0},   // picture card front
      {28, 1, 10, 340, 0},    // trifold brochure, first third
      {23, 0, 160, 300, 0},   // envelope
      {43, 0, 420, 300, 0},   // address label
      {51, 0, 500, 300, 0},   // round CD label
      {119, 0, 580, 300, 0},  // photo sheet
      {20, 0, 640, 200, 1},   // post card, address side
  };
  RBitmapImage image;
  image.Initialize(720, 420, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  surface.SetFillColor(RColor(RSolidColor(200, 200, 200)));
  surface.FillRectangle(RIntRect(0, 0, 720, 420));
  for (const Kind& kind : kinds) {
    RKindTestDocument document;
    RProject& project = document.CreateProject(kind.type, kind.orientation, 0);
    project.SetCurrentPanel(kind.panel);
    RenderAt(project, surface, kind.x, kind.y);
  }
  surface.ReleaseImage();

  if (std::getenv("ZYL_UPDATE_REFERENCE")) {
    ASSERT_TRUE(RImageLibrary::ExportImage(image, kReference.c_str(), kImageFormatPNG));
    GTEST_SKIP() << "reference written";
  }
  const auto reference = RImageLibrary::ImportImage(kReference.c_str(), 0);
  ASSERT_TRUE(reference) << kReference;
  ASSERT_EQ(reference->GetWidthInPixels(), image.GetWidthInPixels());
  ASSERT_EQ(reference->GetHeightInPixels(), image.GetHeightInPixels());
  EXPECT_EQ(CountDifferentPixels(image, *reference), 0);
}
