#include "RProject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandIds.h"
#include "CommandState.h"
#include "ProjectFixtures.h"
#include "ProjectTestSupport.h"
#include "RChunkStorage.h"
#include "RPanel.h"
#include "RProjectTypeList.h"

namespace {

using project_test::RTestProjectDocument;
using project_test::UpdateCommand;

class RProjectTest : public ::testing::Test {
 protected:
  void SetUp() override { project_test::UseResourceLibrary(); }
  RTestProjectDocument m_Document;
};

}  // namespace

TEST_F(RProjectTest, SignHasOnePanelOnLetter) {
  RProject& project = m_Document.CreateProject(0, 0, 0);
  EXPECT_EQ(project.GetPanelCount(), 1);
  EXPECT_EQ(project.GetPaperRect(), RIntRect(0, 0, 12240, 15840));
  EXPECT_EQ(project.GetProjectTypeName(), "Cartelli");
  EXPECT_EQ(project.GetCurrentPanel(), project.GetPanel(0));
  EXPECT_EQ(project.GetPanel(1), nullptr);
}

// A half-page card folds once: four panels, the inside two at the places of the
// outside two; the category turns it wide.
TEST_F(RProjectTest, HalfPageCardSharesSheetPlaces) {
  RProject& project = m_Document.CreateProject(7, 0, 0);
  ASSERT_EQ(project.GetPanelCount(), 4);
  EXPECT_EQ(project.GetOrientation(), 1);
  EXPECT_EQ(*project.GetPanel(2)->GetItemPositions().GetAt(0), *project.GetPanel(0)->GetItemPositions().GetAt(0));
  EXPECT_EQ(*project.GetPanel(3)->GetItemPositions().GetAt(0), *project.GetPanel(1)->GetItemPositions().GetAt(0));
  EXPECT_NE(*project.GetPanel(1)->GetItemPositions().GetAt(0), *project.GetPanel(0)->GetItemPositions().GetAt(0));
}

// Three panels on a tall sheet sit left, middle and right.
TEST_F(RProjectTest, ThreePanelsSitSideBySide) {
  RProjInfo info = RProjInfo::GetSignDefault();
  info.fDisplayName = "Tre";
  info.fPanelCount = 3;
  info.fScaleKind = 0;
  RProject& project = m_Document.CreateProject(RProjectParams(0, 0, 0, info));
  ASSERT_EQ(project.GetPanelCount(), 3);
  EXPECT_LT(project.GetPanel(0)->GetItemPositions().GetAt(0)->x, project.GetPanel(1)->GetItemPositions().GetAt(0)->x);
  EXPECT_LT(project.GetPanel(1)->GetItemPositions().GetAt(0)->x, project.GetPanel(2)->GetItemPositions().GetAt(0)->x);
}

// A label sheet has a panel per label; the base layout cannot divide 30, so each
// panel is given the whole sheet rather than a rectangle that is not there.
TEST_F(RProjectTest, UndividableCountGetsTheWholeSheet) {
  RProject& project = m_Document.CreateProject(43, 0, 0);
  EXPECT_EQ(project.GetPanelCount(), 30);
  EXPECT_EQ(project.GetPaperRect().Width(),
            InchesToLocalUnitsRounded(0.1875f + 2.625f) + InchesToLocalUnitsRounded(2.75f) * 2);
}

TEST_F(RProjectTest, PageCommandsFollowThePanels) {
  RProject& sign = m_Document.CreateProject(0, 0, 0);
  for (UINT id = kCmdPageFront; id <= kCmdPage6; ++id) EXPECT_EQ(UpdateCommand(sign, id).enabled, 0) << id;
  RTestProjectDocument document;
  RProject& card = document.CreateProject(11, 0, 0);
  ASSERT_EQ(card.GetPanelCount(), 4);
  card.SetCurrentPanel(2);
  EXPECT_EQ(UpdateCommand(card, kCmdPageInside).enabled, 1);
  EXPECT_EQ(UpdateCommand(card, kCmdPageInside).checked, 1);
  EXPECT_EQ(UpdateCommand(card, kCmdPageFront).checked, 0);
  EXPECT_EQ(UpdateCommand(card, kCmdPage4).enabled, 1);
  EXPECT_EQ(UpdateCommand(card, kCmdPage5).enabled, 0);
  EXPECT_EQ(UpdateCommand(card, 8280).enabled, -1);
}

// Going to a page is one undoable step; undo puts the first page back.
TEST_F(RProjectTest, SwitchToPanelIsUndoable) {
  RProject& card = m_Document.CreateProject(11, 0, 0);
  ASSERT_TRUE(project_test::RunCommand(card, kCmdPageInside));
  EXPECT_EQ(card.GetCurrentPanelIndex(), 2);
  m_Document.GetUndoManager().UndoAction();
  EXPECT_EQ(card.GetCurrentPanelIndex(), 0);
  m_Document.GetUndoManager().RedoAction();
  EXPECT_EQ(card.GetCurrentPanelIndex(), 2);
}

TEST_F(RProjectTest, DumpCommandOnlyAlerts) {
  RProject& project = m_Document.CreateProject(0, 0, 0);
  project_test::AlertCounter alerts;
  ASSERT_TRUE(project_test::RunCommand(project, kCmdDebugDumpProjectTable));
  EXPECT_EQ(alerts.Count(), 1);
  EXPECT_EQ(alerts.LastText(), "Error dumping the project table contents!");
}

TEST_F(RProjectTest, ExclusionMaskDecidesInsertion) {
  RProjInfo info = RProjInfo::GetSignDefault();
  info.fDisplayName = "Prova";
  info.fExclusionMask = 0x400000 | 0x20000;
  RProject& project = m_Document.CreateProject(RProjectParams(0, 0, 0, info));
  EXPECT_FALSE(project.CanInsertComponent("Monthly Calendar"));
  EXPECT_FALSE(project.CanInsertComponent("Border"));
  EXPECT_TRUE(project.CanInsertComponent("Backdrop"));
  EXPECT_TRUE(project.CanInsertComponent("Text"));
}

// A type outside the built-in list names itself from the project's own record.
TEST_F(RProjectTest, LabelFileTypeKeepsItsOwnName) {
  RProjInfo info = GetProjectTypeList().FindByType(43);
  info.fProjectType = 170;
  info.fDisplayName = "Etichetta mia";
  RProject& project = m_Document.CreateProject(RProjectParams(170, 0, 0, info));
  EXPECT_EQ(project.GetProjectTypeName(), "Etichetta mia");
}

// Changing to A4 rescales the panel contents; the same paper again changes nothing.
TEST_F(RProjectTest, PaperChangeRelaysTheProject) {
  RProject& project = m_Document.CreateProject(0, 0, 0);
  const RIntSize letter = project.GetPanel(0)->GetPanelSize();
  project.ChangePaperSize(2);
  EXPECT_EQ(project.GetPaperSize(), 2);
  const RIntSize a4 = project.GetPanel(0)->GetPanelSize();
  EXPECT_NE(letter.height, a4.height);
  const RRealSize scale = project.GetPanel(0)->GetScale();
  project.SetPaperSize(2);
  EXPECT_EQ(project.GetPanel(0)->GetScale().width, scale.width);
}

// Every panel goes into a chunk of its own and comes back in order.
TEST_F(RProjectTest, PanelsRoundTripThroughChunks) {
  RProject& project = m_Document.CreateProject(11, 0, 0);
  project.GetPanel(3)->SetScale(RRealSize(0.25f, 0.5f));
  RChunkStorage storage;
  project.Write(storage);
  RTestProjectDocument other;
  RProject& copy = other.CreateProject(11, 0, 0);
  copy.Read(storage, kReadDocument, 0);
  EXPECT_EQ(copy.GetPanel(3)->GetScale().height, 0.5f);
  EXPECT_NE(copy.GetPanel(2)->GetScale().height, 0.5f);
}

namespace {

// A project that records the order of type and paper changes.
class ROrderRecordingProject : public RProject {
 public:
  using RProject::RProject;
  void SetProjectType(int32_t type) override {
    m_Order.push_back("type");
    RProject::SetProjectType(type);
  }
  void SetPaperSize(int32_t paperSize) override {
    m_Order.push_back("paper");
    RProject::SetPaperSize(paperSize);
  }
  std::vector<std::string> m_Order;
};

}  // namespace

// The smaller paper goes first: A4 to Letter sets the type first, Letter to A4 the paper.
TEST_F(RProjectTest, PaperChangeOrderFollowsTheRank) {
  ROrderRecordingProject project(&m_Document, RProjectParams(0, 0, 2, GetProjectTypeList().FindByType(0)));
  project.Initialize(m_Document.GetPrinter(), false, false);
  project.ChangePaperSize(0);
  EXPECT_EQ(project.m_Order, (std::vector<std::string>{"type", "paper"}));
  project.m_Order.clear();
  project.ChangePaperSize(2);
  EXPECT_EQ(project.m_Order, (std::vector<std::string>{"paper", "type"}));
  project.m_Order.clear();
  project.ChangeProjectTypeAndPaperSize(0, 2, 3);
  EXPECT_TRUE(project.m_Order.empty());
}

// The print-dialog test command puts the list's record back over the project's edits.
TEST_F(RProjectTest, PrintDialogTestRestoresTheListRecord) {
  RProject& project = m_Document.CreateProject(0, 0, 0);
  project.GetProjInfo().fExclusionMask = 0;
  ASSERT_TRUE(project_test::RunCommand(project, kCmdDebugPrintDialogTest));
  EXPECT_EQ(project.GetProjInfo().fExclusionMask, GetProjectTypeList().FindByType(0).fExclusionMask);
}
