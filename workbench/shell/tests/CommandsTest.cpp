// The application's commands and command line: new projects from the command table
// and the slash names, the file-new action, the old-dialog switches.
#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "RCalimorDocument.h"
#include "RFileNewAction.h"
#include "RProject.h"
#include "RScript.h"
#include "win/window.h"

namespace shell_test {
namespace {

class CommandsTest : public ApplicationTest {
 protected:
  RProject* OnlyProject() {
    const auto documents = Documents();
    if (documents.size() != 1 || documents[0] == nullptr) return nullptr;
    return documents[0]->GetProject();
  }
};

// Catches a slash name that is missed, matched by case, or whose later duplicate wins,
// and slash arguments that do not combine.
TEST_F(CommandsTest, SlashNamesOfTheCommandLineMakeThatProject) {
  struct Case {
    const char* line;
    int32_t type, orientation, paperSize;
  };
  const Case cases[] = {
      {"/SIGN", 0, 0, 0},
      {"/Banner /Wide", 21, 1, 0},
      {"/A4PostCard", 81, 0, 0},
      {"/Sign /Wide /Legal", 0, 1, 1},
  };
  MakeProgramFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(Start(c.line));
    RProject* project = OnlyProject();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetProjectType(), c.type);
    EXPECT_EQ(project->GetOrientation(), c.orientation);
    EXPECT_EQ(project->GetPaperSize(), c.paperSize);
    EXPECT_GT(project->GetPanelCount(), 0);
    Stop();
  }
}

// Catches the command table walked wrongly, or a command without a row that makes a
// document.
TEST_F(CommandsTest, NewProjectCommandsMakeTheirRowsProject) {
  MakeProgramFolder();
  AddHeadlinePlugin();
  ASSERT_TRUE(Start("/Sign"));
  Command(kCmdNewWideBanner);
  Command(kCmdNewTallBanner);
  Command(9071);
  Command(kCmdNewProjectFirst);  // no row
  const auto documents = Documents();
  ASSERT_EQ(documents.size(), 4u);
  EXPECT_EQ(documents[1]->GetProject()->GetProjectType(), 21);
  EXPECT_EQ(documents[1]->GetProject()->GetOrientation(), 1);
  EXPECT_EQ(documents[2]->GetProject()->GetOrientation(), 0);
  EXPECT_EQ(documents[3]->GetProject()->GetProjectType(), 31);
}

// Catches a recorded file-new action that makes its project a second time, and a
// played-back one that does not make it, or makes another.
TEST_F(CommandsTest, TheFileNewActionIsRecordedOnceAndPlaysBackTheSameProject) {
  MakeProgramFolder();
  AddHeadlinePlugin();
  ASSERT_TRUE(Start("/Sign"));
  RScript script;
  app->GetGlobals().m_pScript = &script;
  script.StartRecording();
  Command(kCmdNewWideBanner);
  script.StopRecording();
  app->GetGlobals().m_pScript = nullptr;
  ASSERT_EQ(Documents().size(), 2u);
  script.Rewind();
  EXPECT_EQ(script.PlayBack(*app), 1u);
  const auto documents = Documents();
  ASSERT_EQ(documents.size(), 3u);
  EXPECT_EQ(documents[2]->GetProject()->GetProjectType(), 21);
  EXPECT_EQ(documents[2]->GetProject()->GetOrientation(), 1);
}

// Catches a switch whose check mark and setting part ways.
TEST_F(CommandsTest, TheOldPathSwitchFlipsItsFlag) {
  MakeProgramFolder();
  ASSERT_TRUE(Start("/Sign"));
  EXPECT_FALSE(app->IsOldSelectDialog());
  Command(kCmdDebugUseOldPathToProject);
  EXPECT_TRUE(app->IsOldSelectDialog());
  Command(kCmdDebugUseOldPathToProject);
  EXPECT_FALSE(app->IsOldSelectDialog());
}

// Catches close-all that stops early or goes on past a document the user kept.
TEST_F(CommandsTest, CloseAllClosesEveryUnchangedDocument) {
  MakeProgramFolder();
  AddHeadlinePlugin();
  ASSERT_TRUE(Start("/Sign"));
  Command(kCmdNewWideBanner);
  Command(kCmdNewTallBanner);
  ASSERT_EQ(Documents().size(), 3u);
  Command(kCmdFileCloseAll);
  EXPECT_TRUE(Documents().empty());
}

}  // namespace
}  // namespace shell_test
