#include "RPostCardProject.h"

#include <gtest/gtest.h>

#include "ProjectKindFixtures.h"
#include "ProjectTestSupport.h"
#include "RProjectTypeList.h"

namespace {

using project_test::RKindTestDocument;

RProjectParams ParamsOf(EProjType type, int32_t orientation) {
  return RProjectParams(type, orientation, 0, GetProjectTypeList().FindByType(type));
}

class RPostCardProjectTest : public ::testing::Test {
 protected:
  void SetUp() override { project_test::UseResourceLibrary(); }
  RKindTestDocument m_Document;
};

}  // namespace

// Cut-mark cards keep the orientation they are given; other cards built new get the
// other one; stored cards keep theirs.
TEST_F(RPostCardProjectTest, Orientation) {
  struct Case {
    EProjType type;
    bool keep;
    int32_t expected;
  } cases[] = {{20, false, 0}, {81, false, 0}, {76, false, 1}, {76, true, 0}, {82, false, 1}};
  for (const Case& c : cases) {
    RPostCardProject project(&m_Document, ParamsOf(c.type, 0), c.keep);
    EXPECT_EQ(project.GetOrientation(), c.expected) << c.type << (c.keep ? " kept" : " new");
  }
}

// A two-up card on wide paper whose record asks for a turned back prints the back at
// 90 degrees, after creation and after its type was changed to it.
TEST_F(RPostCardProjectTest, TwoUpBackTurnsOnWidePaper) {
  RProjectParams params = ParamsOf(76, 0);
  params.fProjInfo.fFlags |= 0x100;
  RPostCardProject project(&m_Document, params, false);
  ASSERT_EQ(project.GetOrientation(), 1);
  EXPECT_EQ(project.GetProjInfo().fPanel1Rotation, 90.0f);
  RProjInfo single = GetProjectTypeList().FindByType(20);
  project.SetProjInfo(single);
  RProjInfo twoUp = GetProjectTypeList().FindByType(76);
  twoUp.fFlags |= 0x80;
  project.SetProjInfo(twoUp);
  EXPECT_EQ(project.GetProjInfo().fPanel1Rotation, 90.0f);
}

// Turned printing: only the back, on the formats and orientations that turn it.
TEST_F(RPostCardProjectTest, RotatedForPrinting) {
  struct Case {
    EProjType type;
    int32_t orientation;
    bool flag;
    bool back;
  } cases[] = {{20, 0, true, true}, {20, 1, true, false}, {76, 1, true, true}, {76, 0, true, false},
               {20, 0, false, false}, {161, 0, true, false}};
  for (const Case& c : cases) {
    RProjectParams params = ParamsOf(c.type, c.orientation);
    if (c.flag)
      params.fProjInfo.fFlags |= 0x80;
    else
      params.fProjInfo.fFlags &= ~0x180u;
    RPostCardProject project(&m_Document, params, true);
    project.Initialize(m_Document.GetPrinter(), false, false);
    if (project.GetOrientation() != c.orientation) continue;
    auto& panel = dynamic_cast<RPostCardPanel&>(*project.GetPanel(0));
    EXPECT_EQ(panel.IsRotatedForPrinting(1), c.back) << c.type << " orientation " << c.orientation;
    EXPECT_FALSE(panel.IsRotatedForPrinting(0)) << c.type;
  }
}

// A turned back is transposed only for its layout: width and height come back.
TEST_F(RPostCardProjectTest, TransposedPanelIsRestored) {
  RProjectParams params = ParamsOf(20, 0);
  params.fProjInfo.fFlags |= 0x80;
  RPostCardProject project(&m_Document, params, true);
  project.Initialize(m_Document.GetPrinter(), false, false);
  RPanel& back = *project.GetPanel(1);
  const RIntSize before = back.GetPanelSize();
  project.PrinterChanged(m_Document.GetPrinter(), 4);
  EXPECT_EQ(back.GetPanelSize(), before);
}
