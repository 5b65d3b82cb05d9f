// The wizard's browser page over a real temporary folder: the browsers it lists,
// the checks on "Next", and a program picked through the file dialog.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "connection_timeout.h"
#include "zyl_testing/scoped_user_data.h"
#include "win/commctrl.h"
#include "win/controls.h"
#include "win/system.h"
#include "win/window.h"
#include "wizard.h"
#include "wizard_test_support.h"

namespace netweave {
namespace {

using namespace wizardtest;
namespace fs = std::filesystem;

constexpr int kBrowse = 210;
constexpr int kPathText = 211;
constexpr int kBrowserList = 1010;
constexpr int kProgramIcon = 1011;
constexpr char kNetscapeKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Netscape.exe";
constexpr char kExplorerKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE";

void registerProgram(const char* key, const std::string& program) {
  HKEY opened = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(program.c_str()),
                 static_cast<DWORD>(program.size() + 1));
  RegCloseKey(opened);
}

void writeFile(const fs::path& path, const std::string& text, bool executable) {
  std::ofstream(path) << text;
  chmod(path.c_str(), executable ? 0755 : 0644);
}

std::vector<std::string> listRows(HWND page) {
  std::vector<std::string> rows;
  const LRESULT count = SendDlgItemMessageA(page, kBrowserList, LB_GETCOUNT, 0, 0);
  for (LRESULT row = 0; row < count; ++row) {
    char text[MAX_PATH] = {};
    SendDlgItemMessageA(page, kBrowserList, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    rows.push_back(text);
  }
  return rows;
}

void selectRow(HWND page, int row) {
  HWND list = GetDlgItem(page, kBrowserList);
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessageA(page, WM_COMMAND, MAKEWPARAM(kBrowserList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// Answers the next message dialog with OK.
void answerNotice() {
  answer([](HWND notice) {
    press(notice, IDOK);
    return 0;
  });
}

// A folder with a browser, a text file, a temporary folder, and a PATH of only its
// own "bin" folder, so that nothing from the machine is found; a registry of its own.
class BrowserPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetScript();
    forgetRememberedTimeout();
    char pattern[] = "/tmp/netweave_browser_XXXXXX";
    folder = mkdtemp(pattern);
    fs::create_directory(folder / "bin");
    fs::create_directory(folder / "tmp");
    writeFile(folder / "navigatore", "#!/bin/sh\n", true);
    writeFile(folder / "appunti.txt", "note\n", false);
    const char* path = getenv("PATH");
    oldPath = path ? path : "";
    setenv("PATH", (folder / "bin").c_str(), 1);
    const char* temporary = getenv("TMPDIR");
    oldTemporary = temporary ? temporary : "";
    setenv("TMPDIR", (folder / "tmp").c_str(), 1);
  }

  void TearDown() override {
    resetScript();
    setenv("PATH", oldPath.c_str(), 1);
    if (oldTemporary.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", oldTemporary.c_str(), 1);
    }
    fs::remove_all(folder);
  }

  // Web pages now open with a stand-in "xdg-open" in the bin folder.
  std::string installOpener() {
    const fs::path opener = folder / "bin" / "xdg-open";
    writeFile(opener, "#!/bin/sh\n", true);
    return opener.string();
  }

  int run() { return runWizard(resources(), nullptr, record, params, kCommCfgBrowser); }

  zyl::testing::ScopedUserData userData;
  fs::path folder;
  std::string oldPath;
  std::string oldTemporary;
  CommCfgRecord record = emptyRecord();
  ConnectionParams params = defaultParams();
};

// Catches "Next" taken without a selection or with a file that is no program, a
// list or path text that does not follow the selection, a missing program icon,
// and the default web page not written on "Next".
TEST_F(BrowserPageTest, NextNeedsASelectedProgram) {
  const std::string browser = (folder / "navigatore").string();
  const std::string notes = (folder / "appunti.txt").string();
  registerProgram(kNetscapeKey, browser);
  registerProgram(kExplorerKey, notes);
  std::vector<std::string> rows;
  std::string shownPath;
  bool iconShown = false;
  answer([&](HWND page) {
    rows = listRows(page);
    answerNotice();
    press(page, IDOK);  // nothing selected yet
    selectRow(page, 1);
    answerNotice();
    press(page, IDOK);  // a text file
    selectRow(page, 0);
    shownPath = itemText(page, kPathText);
    iconShown = SendDlgItemMessageA(page, kProgramIcon, STM_GETICON, 0, 0) != 0;
    savePicture(page, "wizard_browser_page");
    press(page, IDOK);
    return 0;
  });
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(captionsSeen(), (std::vector<std::string>{"Choose Web Browser Program", "Selection Required",
                                                      "Executable File Required"}));
  EXPECT_EQ(rows, (std::vector<std::string>{browser, notes}));
  EXPECT_EQ(shownPath, browser);
  EXPECT_TRUE(iconShown);
  EXPECT_EQ(std::string(record.browserApplication), browser);
  EXPECT_STREQ(record.browserURL, "http://www.inkwold.example/");
}

// Catches the system's web-page program not listed and selected by default, and a
// picked file that is no program kept unquoted or without the program that opens it.
TEST_F(BrowserPageTest, FileDialogPicksADocumentThatItsOpenerRuns) {
  const std::string opener = installOpener();
  const std::string notes = (folder / "appunti.txt").string();
  std::vector<std::string> rows;
  std::string selectedAtStart;
  std::string dialogTitle;
  answer([&](HWND page) {
    rows = listRows(page);
    selectedAtStart = itemText(page, kPathText);
    answer([&](HWND files) {
      char title[256] = {};
      GetWindowTextA(files, title, sizeof title);
      dialogTitle = title;
      savePicture(files, "wizard_browser_file_dialog");
      SetDlgItemTextA(files, edt1, notes.c_str());
      SendMessageA(files, WM_COMMAND, IDOK, 0);
      return 0;
    });
    press(page, kBrowse);
    press(page, IDOK);
    return 0;
  });
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(rows, std::vector<std::string>{opener});
  EXPECT_EQ(selectedAtStart, opener);
  EXPECT_EQ(dialogTitle, "Find and Select the Browser Program");
  EXPECT_EQ(std::string(record.browserApplication), "\"" + opener + "\" \"" + notes + "\"");
  EXPECT_FALSE(fs::exists(folder / "tmp" / "tempoid.htm"));
}

// Catches dialog 10 shown with an empty list: with no browser found the page is the
// locate dialog, and "Cancel" there writes nothing.
TEST_F(BrowserPageTest, NoBrowserFoundShowsTheLocateDialog) {
  std::string pathText;
  answer([&](HWND page) {
    pathText = itemText(page, kPathText);
    savePicture(page, "wizard_locate_browser");
    press(page, IDCANCEL);
    return 0;
  });
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(captionsSeen(), std::vector<std::string>{"Locate Web Browser Program"});
  EXPECT_EQ(pathText, "[Please locate the program.]");
  EXPECT_STREQ(record.browserURL, "");
}

}  // namespace
}  // namespace netweave
