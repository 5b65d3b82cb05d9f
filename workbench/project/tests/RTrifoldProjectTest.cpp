#include "RTrifoldProject.h"

#include <gtest/gtest.h>

#include "ProjectKindFixtures.h"
#include "ProjectTestSupport.h"

namespace {

using project_test::RKindTestDocument;

class RTrifoldProjectTest : public ::testing::Test {
 protected:
  void SetUp() override { project_test::UseResourceLibrary(); }

  RIntPoint FirstItemOf(int32_t panel) const { return *m_pProject->GetPanel(panel)->GetItemPositions().GetAt(0); }
  // The centre of the panel's placed rectangle across the sheet.
  int32_t CentreOf(int32_t panel) const {
    return FirstItemOf(panel).x + m_pProject->GetPanel(panel)->GetScaledPanelRect().Width() / 2;
  }
  void LayOut(const RRealSize& bleed) {
    m_pProject->GetProjInfo().fBleed = bleed;
    m_pProject->PrinterChanged(m_Document.GetPrinter(), 4);
  }

  RKindTestDocument m_Document;
  RProject* m_pProject = nullptr;
};

}  // namespace

// A wide sheet is cut into three columns: panel 0 the left third, panel 1 the right,
// panel 2 the middle. A bleed pulls panel 0 back from its right edge and panel 1 from
// its left edge (the folds); the vertical bleed becomes horizontal on a wide sheet.
TEST_F(RTrifoldProjectTest, ThirdsAndFoldBleed) {
  m_pProject = &m_Document.CreateProject(28, 1, 0);
  ASSERT_NE(dynamic_cast<RTrifoldBrochureProject*>(m_pProject), nullptr);
  ASSERT_EQ(m_pProject->GetOrientation(), 1);
  LayOut(RRealSize(0, 0));
  const RIntRect paper = m_pProject->GetPaperRect();
  const int32_t third = paper.Width() / 3;
  const RIntPoint left = FirstItemOf(0), right = FirstItemOf(1), middle = FirstItemOf(2);
  const int32_t centres[] = {CentreOf(0), CentreOf(1), CentreOf(2)};
  EXPECT_LT(left.x, third);
  EXPECT_GE(middle.x, third);
  EXPECT_LT(middle.x, 2 * third);
  EXPECT_GE(right.x, 2 * third);

  LayOut(RRealSize(0, 0.25f));
  EXPECT_NEAR(CentreOf(0), centres[0] - 180, 1);
  EXPECT_NEAR(CentreOf(1), centres[1] + 180, 1);
  EXPECT_NEAR(CentreOf(2), centres[2], 1);
  const RPanel& panel = *m_pProject->GetPanel(0);
  EXPECT_EQ(panel.GetPrintableRect().left, 0);
  EXPECT_EQ(panel.GetPrintableRect().top, 0);
}

// A tall sheet is cut into rows.
TEST_F(RTrifoldProjectTest, TallSheetIsCutIntoRows) {
  m_pProject = &m_Document.CreateProject(28, 0, 0);
  if (m_pProject->GetOrientation() != 0) GTEST_SKIP() << "the type is wide only";
  LayOut(RRealSize(0, 0));
  EXPECT_LT(FirstItemOf(0).y, FirstItemOf(2).y);
  EXPECT_LT(FirstItemOf(2).y, FirstItemOf(1).y);
}
