#include "RLabelProject.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ProjectKindFixtures.h"
#include "ProjectTestSupport.h"
#include "RBitmapImage.h"
#include "ROffscreenDrawingSurface.h"
#include "RPanel.h"
#include "RProjectTypeList.h"

namespace {

using project_test::RKindTestDocument;

class RLabelProjectTest : public ::testing::Test {
 protected:
  void SetUp() override { project_test::UseResourceLibrary(); }
  RKindTestDocument m_Document;
};

}  // namespace

// A 3 x 10 sheet of 2.625 x 1 inch labels: 30 rectangles in row order from the margin,
// one pitch apart; a list longer than the grid keeps its extra entries empty.
TEST_F(RLabelProjectTest, ItemRectsFollowTheGrid) {
  auto& project = dynamic_cast<RLabelProject&>(m_Document.CreateProject(43, 0, 0));
  RSheetLayout& sheet = project.GetProjInfo().fSheetLayout;
  sheet.fItemSize = RRealSize(2.625f, 1.0f);
  sheet.fColumns = 3;
  sheet.fRows = 10;
  sheet.fItemPitch = RRealSize(2.75f, 1.0f);
  sheet.fFirstItemOffset = RRealPoint(0.1875f, 0.5f);
  RIntRectList rects(64);
  project.CalculateItemRects(RIntRect(), 32, false, rects);
  ASSERT_EQ(rects.Count(), 32);
  EXPECT_EQ(*rects.GetAt(0), RIntRect(270, 720, 4050, 2160));
  EXPECT_EQ(*rects.GetAt(1), RIntRect(270 + 3960, 720, 4050 + 3960, 2160));
  EXPECT_EQ(*rects.GetAt(3), RIntRect(270, 720 + 1440, 4050, 2160 + 1440));
  EXPECT_EQ(*rects.GetAt(29), RIntRect(8190, 13680, 8190 + 3780, 13680 + 1440));
  EXPECT_EQ(*rects.GetAt(31), RIntRect());
  RIntRectList shorter(64);
  project.CalculateItemRects(RIntRect(), 4, false, shorter);
  EXPECT_EQ(shorter.Count(), 4);
}

// Each label panel is centred in its label rectangle; its printable rectangle grows by
// the bleed and starts at the origin.
TEST_F(RLabelProjectTest, PanelsSitCentredInTheirLabels) {
  RProject& project = m_Document.CreateProject(43, 0, 0);
  ASSERT_NE(dynamic_cast<RLabelProject*>(&project), nullptr);
  for (int32_t i = 0; i < project.GetPanelCount(); ++i) {
    RPanel& panel = *project.GetPanel(i);
    ASSERT_NE(dynamic_cast<RLabelPanel*>(&panel), nullptr);
    const RIntRect printable = panel.GetPrintableRect();
    const RIntRect frame = panel.GetFrameRect();
    EXPECT_EQ(printable.left, 0) << i;
    EXPECT_EQ(printable.top, 0) << i;
    EXPECT_NEAR(frame.left - printable.left, printable.right - frame.right, 1) << i;
    EXPECT_NEAR(frame.top - printable.top, printable.bottom - frame.bottom, 1) << i;
    EXPECT_EQ(panel.GetItemRect(0).Width(), panel.GetScaledPanelRect().Width()) << i;
  }
  EXPECT_EQ(project.GetPanel(0)->GetItemRect(1000), RIntRect());
}

// The oval label type gets its two concentric guide rectangles.
TEST_F(RLabelProjectTest, OvalLabelGuides) {
  RProject& project = m_Document.CreateProject(RLabelProject::kOvalLabelType, 0, 0);
  const RSheetLayout& sheet = project.GetProjInfo().fSheetLayout;
  EXPECT_EQ(sheet.fFirstGuide, RRealRect(0.01f, 0.01f, 4.5f, 4.5f));
  EXPECT_EQ(sheet.fSecondGuide, RRealRect(1.446f, 1.446f, 3.064f, 3.064f));
}

// A new business card project takes the other orientation; a stored one keeps its own.
TEST_F(RLabelProjectTest, BusinessCardOrientation) {
  for (bool loading : {false, true}) {
    RKindTestDocument document;
    const RProjectParams params(22, 0, 0, GetProjectTypeList().FindByType(22));
    RBusinessCardProject project(&document, params, loading);
    EXPECT_EQ(project.GetOrientation(), loading ? 0 : 1) << loading;
  }
}

// Catches an outline stroked through the corners of its frame: a print clips each
// label to the frame's pixels, which lose the last column and row. Drawn unclipped,
// the rectangular and the round outline reach the frame's last pixels and no further.
TEST_F(RLabelProjectTest, TheOutlineLiesOnTheFramesOwnPixels) {
  for (EProjType type : {EProjType(43), EProjType(51)}) {
    SCOPED_TRACE(type);
    RKindTestDocument document;
    RPanel& panel = *document.CreateProject(type, 0, 0).GetPanel(0);
    constexpr int32_t kSize = 200, kMargin = 10;
    R2dTransform transform = R2dTransform::Scaling(1.0f / 40, 1.0f / 40);
    transform.PostTranslate(kMargin, kMargin);
    const RIntRect frame = RIntRect(0, 0, panel.GetFrameRect().Width(), panel.GetFrameRect().Height()) * transform;
    ASSERT_LT(frame.right, kSize);
    ASSERT_LT(frame.bottom, kSize);
    RBitmapImage image;
    image.Initialize(kSize, kSize, 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&image);
    surface.SetFillColor(RColor(RSolidColor(kWhite)));
    surface.FillRectangle(RIntRect(0, 0, kSize, kSize));
    panel.RenderOutline(surface, transform, RIntRect(0, 0, kSize, kSize));
    surface.ReleaseImage();
    RIntRect inked(kSize, kSize, -1, -1);
    for (int32_t y = 0; y < kSize; ++y)
      for (int32_t x = 0; x < kSize; ++x)
        if (image.GetPixelColor(x, y) != RSolidColor(kWhite)) {
          inked.left = std::min(inked.left, x);
          inked.top = std::min(inked.top, y);
          inked.right = std::max(inked.right, x + 1);
          inked.bottom = std::max(inked.bottom, y + 1);
        }
    EXPECT_EQ(inked, frame);
  }
}
