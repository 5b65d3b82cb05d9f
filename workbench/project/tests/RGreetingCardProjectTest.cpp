#include "RGreetingCardProject.h"

#include <gtest/gtest.h>

#include "ProjectKindFixtures.h"
#include "ProjectTestSupport.h"
#include "RGreetingCardPanel.h"

namespace {

using project_test::RKindTestDocument;

class RGreetingCardProjectTest : public ::testing::Test {
 protected:
  void SetUp() override { project_test::UseResourceLibrary(); }
  void TearDown() override { RGreetingCardProject::SetInsideQuestion(nullptr); }

  RGreetingCardProject& Create(EProjType type, int32_t orientation = 0, int32_t paperSize = 0) {
    auto* project = dynamic_cast<RGreetingCardProject*>(&m_Document.CreateProject(type, orientation, paperSize));
    EXPECT_NE(project, nullptr);
    return *project;
  }
  RGreetingCardPanel& Panel(int32_t index) {
    return dynamic_cast<RGreetingCardPanel&>(*m_Document.GetProject().GetPanel(index));
  }

  RKindTestDocument m_Document;
};

}  // namespace

// Each card type gets the panel kind its fold needs.
TEST_F(RGreetingCardProjectTest, PanelKindsByType) {
  struct Case {
    EProjType type;
    bool picture, stock, miniFold;
  } cases[] = {{7, false, false, false},  {107, true, true, false}, {128, true, true, false},
               {109, false, true, false}, {112, false, true, false}, {115, false, false, true},
               {137, false, false, true}};
  for (const Case& c : cases) {
    RKindTestDocument document;
    RProject& project = document.CreateProject(c.type, 0, 0);
    ASSERT_NE(dynamic_cast<RGreetingCardProject*>(&project), nullptr) << c.type;
    RPanel* panel = project.GetPanel(0);
    EXPECT_EQ(dynamic_cast<RPictureGreetingCardPanel*>(panel) != nullptr, c.picture) << c.type;
    EXPECT_EQ(dynamic_cast<RStockBorderedGreetingCardPanel*>(panel) != nullptr, c.stock) << c.type;
    EXPECT_EQ(dynamic_cast<RMiniFoldGreetingCardPanel*>(panel) != nullptr, c.miniFold) << c.type;
  }
}

// A quarter-fold card on Letter with 360 unprintable all round: the border-inset
// rectangles in which front, back and inside are laid out.
TEST_F(RGreetingCardProjectTest, QuarterFoldBorderInsets) {
  Create(11);
  RFoldMargins margins = MakeFoldMargins(RIntRect(360, 360, 11880, 15480), RIntRect(0, 0, 12240, 15840));
  RIntRectList rects(64);
  for (const RIntRect& quarter : {RIntRect(0, 0, 6120, 7920), RIntRect(6120, 0, 12240, 7920),
                                  RIntRect(0, 7920, 6120, 15840), RIntRect(6120, 7920, 12240, 15840)})
    rects.InsertAtEnd(quarter);
  ArrangeCardPanelRects(11, margins, rects);
  AdjustCardPanelRects(11, 0, margins, rects);
  const RIntRect expected[] = {RIntRect(504, 504, 5616, 7416), RIntRect(6624, 504, 11736, 7416),
                               RIntRect(6624, 8424, 11736, 15336)};
  for (int32_t i = 0; i < 3; ++i) {
    RIntRect rect = *rects.GetAt(i);
    Panel(i).GetBorderInsetRect(rect, margins);
    EXPECT_EQ(rect, expected[i]) << "panel " << i;
  }
}

// The laid-out card: the front's printable rectangle lies in its half of the sheet
// and keeps the panel's proportions.
TEST_F(RGreetingCardProjectTest, HalfFoldLaysTheFrontOnTheRightHalf) {
  RGreetingCardProject& project = Create(7);
  const RIntRect paper = project.GetPaperRect();
  const RIntRect printable = Panel(0).GetPrintableRect();
  EXPECT_GE(printable.left, paper.left + paper.Width() / 2 - 1);
  EXPECT_LE(printable.right, paper.right);
  const RRealSize scale = Panel(0).GetScale();
  EXPECT_NEAR(scale.width, scale.height, 0.01);
  EXPECT_GT(scale.width, 0.0f);
}

// The inside question: the answer picks the twin type and is asked only once;

// Catches the fourth panel of a side-fold card on wide paper laid over the whole
// sheet, so that its text runs over the inside when printed: it is the size of the
// inside and lies beside it, where the back lies on the first side.
TEST_F(RGreetingCardProjectTest, SideFoldCardsFourthPanelLiesBesideTheInside) {
  for (EProjType type : {7, 8, 9, 10}) {
    SCOPED_TRACE(type);
    RGreetingCardProject& project = Create(type, 1);
    ASSERT_EQ(project.GetPanelCount(), 4);
    if (type != 7 && project.IsSpreadInside()) continue;  // an inside over both halves
    const RIntRect inside = project.GetPanel(2)->GetFrameRect();
    const RIntRect fourth = project.GetPanel(3)->GetFrameRect();
    EXPECT_EQ(project.GetPanel(3)->GetScaledPanelRect(), project.GetPanel(2)->GetScaledPanelRect());
    EXPECT_EQ(fourth, project.GetPanel(1)->GetFrameRect());
    // The two halves of the second side, as the front and back of the first.
    EXPECT_EQ(inside, project.GetPanel(0)->GetFrameRect());
    EXPECT_NE(fourth, inside);
  }
}

// cancelling stays on the panel, the type and the unanswered flag.
TEST_F(RGreetingCardProjectTest, InsideQuestionAskedOnce) {
  RGreetingCardProject& project = Create(7);
  int asked = 0;
  int answer = 2;
  bool seenTall = false;
  RGreetingCardProject::SetInsideQuestion([&](bool wholeInside, bool tall) {
    ++asked;
    seenTall = tall;
    EXPECT_FALSE(wholeInside);
    return answer;
  });
  EXPECT_FALSE(project.SetCurrentPanel(2));
  EXPECT_EQ(project.GetCurrentPanelIndex(), 0);
  EXPECT_EQ(project.GetProjectType(), 7);
  EXPECT_EQ(project.GetInsideQuestionFlag(), 0);
  answer = 1149;
  EXPECT_TRUE(project.SetCurrentPanel(2));
  EXPECT_TRUE(seenTall);
  EXPECT_EQ(project.GetProjectType(), 8);
  EXPECT_EQ(project.GetInsideQuestionFlag(), 1);
  EXPECT_EQ(project.GetCurrentPanelIndex(), 2);
  project.SetCurrentPanel(0);
  project.SetCurrentPanel(2);
  EXPECT_EQ(asked, 2);
}

// Toggling follows the pairs; a type without a twin stays what it is.
TEST_F(RGreetingCardProjectTest, ToggleSpreadInside) {
  struct Case {
    EProjType from, to;
  } cases[] = {{7, 8}, {103, 77}, {105, 79}, {136, 115}, {107, 107}, {111, 111}};
  for (const Case& c : cases) {
    RKindTestDocument document;
    auto& project = dynamic_cast<RGreetingCardProject&>(document.CreateProject(c.from, 0, 0));
    project.ToggleSpreadInside();
    EXPECT_EQ(project.GetProjectType(), c.to) << c.from;
  }
}

// Print steps double for card stock with two cards a sheet, and for mini-folds
// quadruple; 15 to 18 on B5 print a second copy without doubling.
TEST_F(RGreetingCardProjectTest, PrintStepsAndSecondCopies) {
  struct Case {
    EProjType type;
    int32_t paperSize;
    int32_t factor;
    bool secondCopy;
  } cases[] = {{7, 0, 1, false}, {77, 0, 2, true}, {105, 0, 2, true}, {110, 0, 2, true},
               {15, 3, 1, true}, {15, 0, 1, false}, {115, 0, 4, false}};
  for (const Case& c : cases) {
    RKindTestDocument document;
    RProject& project = document.CreateProject(c.type, 0, c.paperSize);
    if (project.GetPaperSize() != c.paperSize) continue;
    auto& panel = dynamic_cast<RGreetingCardPanel&>(*project.GetPanel(0));
    EXPECT_EQ(panel.GetPrintStepCount(), c.factor * panel.RPanel::GetPrintStepCount()) << c.type;
    EXPECT_EQ(panel.HasSecondCopy(), c.secondCopy) << c.type;
  }
}

// A mini-fold card: the back lies above the front; the whole-inside variant's inside
// spans both, the other's inside is where the front is.
TEST_F(RGreetingCardProjectTest, MiniFoldRectangles) {
  for (EProjType type : {115, 136}) {
    RKindTestDocument document;
    RProject& project = document.CreateProject(type, 0, 0);
    RSheetLayout& sheet = project.GetProjInfo().fSheetLayout;
    sheet.fFirstItemOffset = RRealPoint(1, 0.5f);
    sheet.fItemCell = RRealSize(4, 3);
    RIntRect front, back, inside;
    dynamic_cast<RMiniFoldGreetingCardPanel&>(*project.GetPanel(0)).GetMiniFoldRect(front);
    dynamic_cast<RMiniFoldGreetingCardPanel&>(*project.GetPanel(1)).GetMiniFoldRect(back);
    dynamic_cast<RMiniFoldGreetingCardPanel&>(*project.GetPanel(2)).GetMiniFoldRect(inside);
    // On wide paper the card area turns: x and y change places.
    auto oriented = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
      return project.GetOrientation() == 0 ? RIntRect(l, t, r, b) : RIntRect(t, l, b, r);
    };
    EXPECT_EQ(back, oriented(1440, 720, 1440 + 5760, 720 + 4320)) << type;
    EXPECT_EQ(front, oriented(1440, 720 + 4320, 1440 + 5760, 720 + 8640)) << type;
    EXPECT_EQ(inside, type == 136 ? oriented(1440, 720, 7200, 720 + 8640) : front) << type;
  }
}
