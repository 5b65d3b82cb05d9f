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
      {21, 1, 10, 10},   // horizontal banner
      {21, 0, 300, 10},  // vertical banner
  };
  RBitmapImage image;
  image.Initialize(600, 320, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  surface.SetFillColor(RColor(RSolidColor(200, 200, 200)));
  surface.FillRectangle(RIntRect(0, 0, 600, 320));
  for (const Kind& kind : kinds) {
    RKindTestDocument document;
    RenderAt(document.CreateProject(kind.type, kind.orientation, 0), surface, kind.x, kind.y);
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
