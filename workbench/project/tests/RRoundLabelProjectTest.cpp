#include "RRoundLabelProject.h"

#include <gtest/gtest.h>

#include "ProjectKindFixtures.h"
#include "ProjectTestSupport.h"
#include "RBitmapImage.h"
#include "ROffscreenDrawingSurface.h"

namespace {

using project_test::RKindTestDocument;

constexpr EProjType kCdLabel = 51;

class RRoundLabelProjectTest : public ::testing::Test {
 protected:
  void SetUp() override { project_test::UseResourceLibrary(); }

  RRoundLabelPanel& Panel() {
    auto* panel = dynamic_cast<RRoundLabelPanel*>(m_Document.CreateProject(kCdLabel, 0, 0).GetPanel(0));
    EXPECT_NE(panel, nullptr);
    return *panel;
  }

  RKindTestDocument m_Document;
};

// Draws the panel's paper and outline at 1/40 scale and tells whether (x, y) is
// the colour of the paper's shadow.
struct Drawn {
  RBitmapImage image;
  bool IsShadow(int32_t x, int32_t y) const {
    const RSolidColor colour = image.GetPixelColor(x, y);
    return colour.GetRed() == 101 && colour.GetGreen() == 114 && colour.GetBlue() == 97;
  }
};

}  // namespace

// A square round panel offers the inscribed square, centred; asked for the whole
// panel it offers the scaled panel rectangle.
TEST_F(RRoundLabelProjectTest, UseableAreaIsTheInscribedSquare) {
  RRoundLabelPanel& panel = Panel();
  ASSERT_EQ(panel.GetPanelView(), panel.GetRoundView());
  const RIntRect scaled = panel.GetScaledPanelRect();
  ASSERT_EQ(scaled.Width(), scaled.Height());
  const float side = static_cast<float>(scaled.Width());
  const RRealRect area = panel.GetRoundView()->GetUseableArea(false);
  EXPECT_FLOAT_EQ(area.Width(), side * 0.7071f);
  EXPECT_FLOAT_EQ(area.left, (side - side * 0.7071f) * 0.5f);
  EXPECT_FLOAT_EQ(area.top, area.left);
  EXPECT_EQ(panel.GetRoundView()->GetUseableArea(true), RRealRect(scaled));
  EXPECT_EQ(panel.GetRoundView()->GetUseableSize(), RRealSize(area.Width(), area.Height()));
  if (side == 1440.0f) {
    EXPECT_NEAR(area.left, 210.888f, 0.001f);
  }
}

// After the layout the panel lies centred in its printable rectangle, which starts at
// the origin.
TEST_F(RRoundLabelProjectTest, LayoutCentresThePanel) {
  RRoundLabelPanel& panel = Panel();
  const RIntRect frame = panel.GetFrameRect();
  const RIntRect printable = panel.GetPrintableRect();
  EXPECT_EQ(printable.left, 0);
  EXPECT_NEAR(frame.left - printable.left, printable.right - frame.right, 1);
}

// The paper is a circle with its shadow 108 units right and down: the corner of the
// panel's square is neither paper nor shadow; the outline is drawn on screen only.
TEST_F(RRoundLabelProjectTest, PaperIsRoundWithAnOffsetShadow) {
  RRoundLabelPanel& panel = Panel();
  for (bool printing : {false, true}) {
    Drawn drawn;
    drawn.image.Initialize(200, 200, 24);
    ROffscreenDrawingSurface surface(printing);
    surface.SetImage(&drawn.image);
    surface.SetFillColor(RColor(RSolidColor(kWhite)));
    surface.FillRectangle(RIntRect(0, 0, 200, 200));
    const R2dTransform transform = R2dTransform::Scaling(1.0f / 40, 1.0f / 40);
    panel.RenderPaper(surface, transform, RIntRect(0, 0, 200, 200));
    const int32_t outlineBefore = drawn.image.GetPixelColor(1, 1).GetRed();
    panel.RenderOutline(surface, transform, RIntRect(0, 0, 200, 200));
    surface.ReleaseImage();
    const RIntRect paper = panel.GetPrintableRect();
    const int32_t right = paper.right / 40, bottom = paper.bottom / 40;
    // Just beyond the paper circle's lower right, inside the shadow's.
    const int32_t edge = static_cast<int32_t>(right / 2 + right / 2 * 0.7071f);
    EXPECT_TRUE(drawn.IsShadow(edge + 2, static_cast<int32_t>(bottom / 2 + bottom / 2 * 0.7071f) + 2)) << printing;
    EXPECT_FALSE(drawn.IsShadow(1, 1)) << printing;
    EXPECT_EQ(outlineBefore, 255) << printing;
  }
}
