// The insert-disc dialog on the headless display, through the launcher's whole course.
#include "insert_disc_dialog.h"

#include <gtest/gtest.h>

#include "launcher.h"
#include "launcher_resources.h"
#include "test_tree.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "win/system/files.h"
#include "win/window.h"

namespace ostrel {
namespace {

using testing::TestTree;

class InsertDiscDialogTest : public TestTree {
 protected:
  void SetUp() override {
    TestTree::SetUp();
    win::headless::ClearModalAnswers();
    win::headless::SetModalHandler(nullptr);
    writeFile("app/Ostrel.INI",
              "[Product]\nName=Zyl\nFileCheck=D:\\ZYL\\DISC.CHK\nMessage=Inserisci il disco di Zyl & premi OK\n"
              "[Arte]\nTitle=Arte Zyl\nExe=D:\\ZYL\\SETUP.EXE\n");
    std::filesystem::create_directories(path("E"));
    placeProgram("E/ZYL/SETUP");
  }
  void TearDown() override {
    win::headless::ClearModalAnswers();
    win::headless::PumpMessages();
    TestTree::TearDown();
  }

  int launch() {
    LauncherRun run;
    run.instance = GetModuleHandleA(nullptr);
    run.programPath = path("app/Ostrel");
    run.commandLine = "Arte";
    run.drives = [this] { return std::vector<Drive>{{path("E") + "/", DRIVE_CDROM}}; };
    run.dialog = showInsertDiscDialog;
    return runLauncher(run);
  }

  // Runs `drive` on the dialog as its modal loop starts; the loop then goes on with
  // whatever input `drive` queued.
  static void driveDialog(std::function<void(HWND)> drive) {
    win::headless::QueueModalAnswer([drive](const win::detail::ModalRequest& request) -> INT_PTR {
      drive(request.window);
      return 0;
    });
  }

  static void clickButton(HWND dialog, int id) { win::headless::Click(GetDlgItem(dialog, id), 5, 5); }
};

// Catches a dialog without the section's texts, off centre, or one whose cancel
// still starts the program.
TEST_F(InsertDiscDialogTest, ShowsTheTextsCentredAndCancelStartsNothing) {
  driveDialog([](HWND dialog) {
    char text[128] = {};
    GetWindowTextA(dialog, text, sizeof text);
    EXPECT_STREQ(text, "Arte Zyl");
    GetDlgItemTextA(dialog, IDC_DISC_MESSAGE, text, sizeof text);
    EXPECT_STREQ(text, "Inserisci il disco di Zyl & premi OK");
    RECT frame{};
    GetWindowRect(dialog, &frame);
    EXPECT_NEAR(frame.left + frame.right, GetSystemMetrics(SM_CXSCREEN), 1);
    EXPECT_NEAR(frame.top + frame.bottom, GetSystemMetrics(SM_CYSCREEN), 1);
    clickButton(dialog, IDCANCEL);
  });
  EXPECT_EQ(launch(), kExitSearched);
  ASSERT_EQ(win::headless::ModalRequests().size(), 1u);
  EXPECT_EQ(win::headless::ModalRequests()[0].kind, win::detail::ModalKind::Dialog);
  EXPECT_TRUE(startedProgram(200).empty());
}

// Catches OK closing the dialog without a disc, or a disc inserted later not being
// looked for again.
TEST_F(InsertDiscDialogTest, OkWithoutTheDiscBeepsAndOkAfterInsertingStarts) {
  driveDialog([this](HWND dialog) {
    const int beeps = win::headless::BeepCount();
    clickButton(dialog, IDOK);
    win::headless::PumpMessages();
    EXPECT_EQ(win::headless::BeepCount(), beeps + 1);
    EXPECT_TRUE(IsWindowVisible(dialog));
    writeFile("E/ZYL/DISC.CHK", "");
    clickButton(dialog, IDOK);
  });
  EXPECT_EQ(launch(), kExitSearched);
  const std::vector<std::string> started = startedProgram();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1], path("E/ZYL/SETUP"));
}

// Catches Escape not cancelling: the dialog's keys go through its own navigation.
TEST_F(InsertDiscDialogTest, EscapeCancels) {
  driveDialog([](HWND) { win::headless::Key(VK_ESCAPE); });
  EXPECT_EQ(launch(), kExitSearched);
  EXPECT_TRUE(startedProgram(200).empty());
}

// Catches a disc found while another window takes the focus (the disc's own start-up
// program) leaving the dialog open.
TEST_F(InsertDiscDialogTest, DiscFoundWhenAnotherWindowTakesTheFocusCloses) {
  HWND other = nullptr;
  driveDialog([this, &other](HWND dialog) {
    writeFile("E/ZYL/DISC.CHK", "");
    EXPECT_EQ(GetActiveWindow(), dialog);
    other = CreateWindowExA(0, "Static", "Avvio del disco", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50, nullptr, nullptr,
                            nullptr, nullptr);
    SetActiveWindow(other);
  });
  EXPECT_EQ(launch(), kExitSearched);
  if (other) DestroyWindow(other);
  const std::vector<std::string> started = startedProgram();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1], path("E/ZYL/SETUP"));
}

}  // namespace
}  // namespace ostrel
