// Start-up and shut-down of the application: the libraries, the system checks with
// their own messages, the main frame and what shut-down gives back.
#include <algorithm>
#include <filesystem>
#include <string>

#include "ApplicationFixture.h"
#include "IColorDialogImp.h"
#include "RConfiguration.h"
#include "RCalimorMainframe.h"
#include "RConfiguration.h"
#include "StartupChecks.h"
#include "StringIds.h"
#include "mfc/ModuleState.h"
#include "win/detail/headless.h"
#include "win/window.h"

namespace shell_test {
namespace {

constexpr UINT kMissingFontMessage = kStrMissingFontMessage;

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Catches a start that goes on after a failed check, or one that shows another
// check's message.
TEST_F(ApplicationTest, EachFailedScreenCheckStopsWithItsOwnMessage) {
  struct Case {
    int width, height, bits;
    UINT message;
  };
  const Case cases[] = {
      {640, 480, 32, shell::kScreenSizeMessage},
      {800, 599, 32, shell::kScreenSizeMessage},
      {799, 600, 32, shell::kScreenSizeMessage},
      {1024, 768, 8, shell::kColorDepthMessage},
  };
  MakeProgramFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.bits));
    Alerts().clear();
    win::headless::SetScreen(c.width, c.height, c.bits);
    EXPECT_FALSE(Start());
    ASSERT_FALSE(ResourceString(c.message).empty());
    EXPECT_TRUE(Contains(Alerts(), ResourceString(c.message)));
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    Stop();
  }
}

// Catches a smallest screen refused, or a start that leaves the frame hidden or the
// document kind unregistered.
TEST_F(ApplicationTest, ASmallestScreenStartsWithTheMainFrameShown) {
  MakeProgramFolder();
  win::headless::SetScreen(800, 600, 16);
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Contains(Alerts(), ResourceString(shell::kScreenSizeMessage)));
  EXPECT_FALSE(Contains(Alerts(), ResourceString(shell::kColorDepthMessage)));
  auto* frame = dynamic_cast<RCalimorMainframe*>(app->m_pMainWnd);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(::IsWindowVisible(frame->GetSafeHwnd()));
  EXPECT_NE(frame->GetStatusBar().GetSafeHwnd(), nullptr);
  EXPECT_NE(app->GetFirstDocTemplatePosition(), nullptr);
  // The framework and the plug-ins show the program's colour dialog.
  EXPECT_EQ(app->GetGlobals().m_pColorDialogFactory, &CreateColorDialogInterface);
  // The resource library is the resource module until shut-down gives it back.
  EXPECT_NE(AfxGetResourceHandle(), AfxGetInstanceHandle());
  Stop();
  EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

// Catches the notice about the default font at a normal start, where the program's
// own faces give "Techno" and the grids' "Gilliam 2", and no notice for a face that is
// not there at all.
TEST_F(ApplicationTest, TheDefaultFontNoticeShowsOnlyForAMissingFace) {
  MakeProgramFolder();
  struct Case {
    const char* preference;
    const char* notice;
  };
  const Case cases[] = {{"", nullptr},
                        {"Techno", nullptr},
                        {"Gilliam 2", nullptr},
                        {"Carattere Perduto \xE8", "Carattere Perduto \xE8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preference);
    RCalimorUserPreferences().SetStringValue(RCalimorUserPreferences::kDefaultFont, c.preference);
    Alerts().clear();
    ASSERT_TRUE(Start());
    const std::string notice = ResourceString(kMissingFontMessage);
    const std::string shown = notice.substr(0, notice.find("%s"));
    const auto found = std::find_if(Alerts().begin(), Alerts().end(),
                                    [&](const std::string& text) { return text.rfind(shown, 0) == 0; });
    if (c.notice == nullptr) {
      EXPECT_EQ(found, Alerts().end()) << *found;
    } else {
      ASSERT_NE(found, Alerts().end());
      EXPECT_NE(found->find(c.notice), std::string::npos) << *found;
    }
    Stop();
  }
  RCalimorUserPreferences().SetStringValue(RCalimorUserPreferences::kDefaultFont, "");
}

// Catches a missing picker library that lets the start go on, or a message other
// than the program's own.
TEST_F(ApplicationTest, AMissingPickerLibraryStopsWithTheMissingFileMessage) {
  MakeProgramFolder(false);
  EXPECT_FALSE(Start());
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0].rfind("Un file necessario", 0), 0u) << Alerts()[0];
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  EXPECT_EQ(app->ExitInstance(), 1);
}

// Catches a project file named on the command line that is missing and is reported
// as a file of an unsupported format.
TEST_F(ApplicationTest, AMissingFileOnTheCommandLineIsReportedMissing) {
  MakeProgramFolder();
  const std::string missing = (std::filesystem::temp_directory_path() / "nessun-progetto-qui.zyl").string();
  Start(missing.c_str());
  ASSERT_FALSE(Alerts().empty());
  EXPECT_EQ(Alerts()[0], "Percorso specificato non valido o non trovato.");
}

TEST(StartupChecks, FifteenMegabytesAreEnoughAndOneByteLessIsNot) {
  EXPECT_TRUE(shell::IsTemporarySpaceEnough(15728640));
  EXPECT_FALSE(shell::IsTemporarySpaceEnough(15728639));
}

// Catches the saved old-dialog setting applied outside authoring, or ignored in it.
TEST_F(ApplicationTest, SavedOldSelectDialogSettingCountsOnlyWhenAuthoring) {
  MakeProgramFolder();
  ASSERT_TRUE(RMainframeConfiguration().SetLongValue(RMainframeConfiguration::kPath2Project, 1));
  ASSERT_TRUE(Start("/Sign"));
  EXPECT_FALSE(app->IsOldSelectDialog());
  Stop();
  authoring = true;
  ASSERT_TRUE(Start("/Sign"));
  EXPECT_TRUE(app->IsOldSelectDialog());
  Stop();
  RMainframeConfiguration().RemoveValue(RMainframeConfiguration::kPath2Project);
}

}  // namespace
}  // namespace shell_test
