/*
 * Runs the launcher from section name to started program, first in process and then as a real
 * executable. In process, a LauncherRun supplies two folders as CD drives and a function in place
 * of the dialog, so a test decides when the disc appears. The placed program is an argv writer
 * whose output file shows whether, where and with what arguments it was started. A test therefore
 * writes the INI file and the disc's files first, runs the launcher, and reads that output last.
 */
#include "launcher.h"

#include <gtest/gtest.h>

#include "test_tree.h"
#include "win/system/files.h"
#include "win/system/handles.h"
#include "win/system/process.h"
#include "win/system/sync.h"

namespace ostrel {
namespace {

using testing::TestTree;

// Gives each test an app folder for the launcher and two empty drives, E and F. The callbacks made
// by runFor capture the fixture, so a LauncherRun must not outlive its test.
class LauncherTest : public TestTree {
 protected:
  void SetUp() override {
    // The base class creates the root folder that path() builds on, so it has to run first.
    TestTree::SetUp();
    std::filesystem::create_directories(path("app"));
    std::filesystem::create_directories(path("E"));
    std::filesystem::create_directories(path("F"));
  }

  LauncherRun runFor(const std::string& section) {
    LauncherRun run;
    run.programPath = path("app/Ostrel");
    run.commandLine = section;
    // The disc's files go on F, the second drive, so a search that stopped at the first one would
    // fail the tests.
    run.drives = [this] { return std::vector<Drive>{{path("E") + "/", DRIVE_CDROM}, {path("F") + "/", DRIVE_CDROM}}; };
    run.dialog = [this](HINSTANCE, const std::string& title, const std::string& message,
                        const std::function<bool()>& searchDisc) {
      // Each call adds one entry, so the list shows how often the dialog was asked for as well as
      // its texts.
      dialogTitles.push_back(title + "|" + message);
      return dialogAnswer(searchDisc);
    };
    return run;
  }

  // Cancels unless a test replaces it. It is looked up when the dialog is called, so replacing it
  // after runFor works too.
  std::function<InsertDiscAnswer(const std::function<bool()>&)> dialogAnswer =
      [](const std::function<bool()>&) { return InsertDiscAnswer::cancelled; };
  std::vector<std::string> dialogTitles;

  // Arte has only an Exe and takes the rest from Product. Fuori has two ".." steps after one
  // folder, which lead one level above the drive's root.
  static constexpr const char* kIni =
      "[Product]\nName=Zyl\nFileCheck=D:\\ZYL\\DISC.CHK\nMessage=Inserisci il disco di Zyl\n"
      "[Arte]\nExe=D:\\ZYL\\SETUP.EXE\n"
      "[Fuori]\nExe=D:\\ZYL\\..\\..\\SETUP.EXE\n";
};

TEST_F(LauncherTest, StartsTheProgramFromTheDriveThatHoldsTheDisc) {
  writeFile("app/Ostrel.INI", kIni);
  writeFile("F/ZYL/DISC.CHK", "");
  // The INI file names SETUP.EXE, yet the file on the disc is plain SETUP: the launcher has to
  // find it without the extension.
  placeProgram("F/ZYL/SETUP");
  EXPECT_EQ(runLauncher(runFor("Arte")), kExitSearched);
  const std::vector<std::string> started = startedProgram();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0], path("F/ZYL"));        // its own folder
  EXPECT_EQ(started[1], path("F/ZYL/SETUP"));  // no arguments after the program
  EXPECT_TRUE(dialogTitles.empty());
}

TEST_F(LauncherTest, MissingDiscAsksAndCancelStartsNothing) {
  writeFile("app/Ostrel.INI", kIni);
  // The program is there but DISC.CHK is not, so this shows that the check file decides whether a
  // drive holds the disc.
  placeProgram("F/ZYL/SETUP");
  EXPECT_EQ(runLauncher(runFor("Arte")), kExitSearched);
  EXPECT_EQ(dialogTitles, std::vector<std::string>{"Zyl|Inserisci il disco di Zyl"});
  // Nothing is expected, so the wait runs to its end; 200 ms replaces the default of 30 seconds.
  EXPECT_TRUE(startedProgram(200).empty());
}

TEST_F(LauncherTest, DiscInsertedWhileTheDialogIsOpenStartsTheProgram) {
  writeFile("app/Ostrel.INI", kIni);
  placeProgram("F/ZYL/SETUP");
  // Plays the user's part: one search before the check file exists and one after, the second being
  // the one that reports the disc as found.
  dialogAnswer = [this](const std::function<bool()>& searchDisc) {
    EXPECT_FALSE(searchDisc());  // OK before the disc is in: the dialog stays
    writeFile("F/ZYL/DISC.CHK", "");
    return searchDisc() ? InsertDiscAnswer::discFound : InsertDiscAnswer::cancelled;
  };
  EXPECT_EQ(runLauncher(runFor("Arte")), kExitSearched);
  const std::vector<std::string> started = startedProgram();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1], path("F/ZYL/SETUP"));
}

TEST_F(LauncherTest, EmptyMessageEndsWithoutTheDialog) {
  // Neither a Message here nor a [Product] section to borrow one from. The drives are still
  // searched, hence kExitSearched.
  writeFile("app/Ostrel.INI",
            "[Muto]\nName=Muto\nFileCheck=D:\\ZYL\\DISC.CHK\nExe=D:\\ZYL\\SETUP.EXE\n");
  EXPECT_EQ(runLauncher(runFor("Muto")), kExitSearched);
  EXPECT_TRUE(dialogTitles.empty());
}

TEST_F(LauncherTest, EndsSilentlyWithoutSectionCommandLineOrIniFile) {
  writeFile("app/Ostrel.INI", kIni);
  EXPECT_EQ(runLauncher(runFor("")), kExitNothingSearched);
  EXPECT_EQ(runLauncher(runFor("Nessuna")), kExitNothingSearched);  // no Exe, Product's is not used
  LauncherRun elsewhere = runFor("Arte");
  // The INI file is looked for beside the program, and folder E has none.
  elsewhere.programPath = path("E/Ostrel");
  EXPECT_EQ(runLauncher(elsewhere), kExitNothingSearched);
  EXPECT_TRUE(dialogTitles.empty());
}

TEST_F(LauncherTest, ProgramThatClimbsOffTheDiscIsNeverStarted) {
  writeFile("app/Ostrel.INI", kIni);
  writeFile("F/ZYL/DISC.CHK", "");
  // From F/ZYL the two ".." steps lead to the tree's root, so a launcher that followed them would
  // find and start this file.
  placeProgram("SETUP");  // what the ".." would reach from a drive under the tree
  EXPECT_EQ(runLauncher(runFor("Fuori")), kExitSearched);
  EXPECT_TRUE(startedProgram(200).empty());
}

// The program itself, copied beside its INI file, over the real mount list.
class OstrelProgramTest : public TestTree {
 protected:
  // Returns the exit code of a launcher copied into the app folder. Write app/Ostrel.INI before
  // calling, as the copy reads the INI file beside itself.
  DWORD runOstrel(const std::string& commandLine) {
    std::filesystem::create_directories(path("app"));
    std::filesystem::copy_file(ZYL_OSTREL, path("app/Ostrel"), std::filesystem::copy_options::overwrite_existing);
    // The copy finds the system's libraries where the build put them.
    setenv("LD_LIBRARY_PATH", std::filesystem::path(ZYL_OSTREL).parent_path().c_str(), 1);
    // The quotes keep the program's path in one piece; the section name follows unquoted, spaces
    // included.
    std::string line = "\"" + path("app/Ostrel") + "\" " + commandLine;
    PROCESS_INFORMATION info{};
    EXPECT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    // Neither expected code is 99, so a failed GetExitCodeProcess cannot pass for a result.
    DWORD code = 99;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    unsetenv("LD_LIBRARY_PATH");
    return code;
  }
};

TEST_F(OstrelProgramTest, NoDiscOnAnyMountedDriveEndsAfterTheDialogsCancel) {
  writeFile("app/Ostrel.INI",
            "[Product]\nName=Zyl\nFileCheck=D:\\ZYL-TEST-DISC-MISSING\\DISC.CHK\nMessage=Inserisci il disco\n"
            "[Arte]\nExe=D:\\ZYL-TEST-DISC-MISSING\\SETUP.EXE\n");
  EXPECT_EQ(runOstrel("Arte"), 1u);
  EXPECT_TRUE(startedProgram(200).empty());
  // An empty command line names no section, so the exit code differs from that of a search without
  // success.
  EXPECT_EQ(runOstrel(""), 0u);
}

TEST_F(OstrelProgramTest, CheckFileAsWrittenStartsTheProgramBesideIt) {
  writeFile("disc/DISC.CHK", "");
  placeProgram("disc/bin/setup");
  // FileCheck and Exe are full paths without a drive letter, used as written. The two-word section
  // shows that the whole command line is the section name, not just its first word.
  writeFile("app/Ostrel.INI", "[Product]\nName=Zyl\nFileCheck=" + path("disc/DISC.CHK") + "\n[Arte Grafica]\nExe=" +
                                  path("disc/bin/setup.exe") + "\n");
  EXPECT_EQ(runOstrel("Arte Grafica"), 1u);
  const std::vector<std::string> started = startedProgram();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0], path("disc/bin"));
}

}  // namespace
}  // namespace ostrel
