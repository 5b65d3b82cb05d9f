// Tests of the program run in this process: drawing in memory, a user-data folder of
// the test's own, every alert answered OK.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RAlert.h"
#include "RCalimorApplication.h"
#include "mfc/CFrameWnd.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "win/window.h"
#include "zyl_testing/program_run.h"
#include "zyl_testing/temporary_folder.h"

class HeadlessProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_Temporary.Path().empty());
    m_Folder = m_Temporary.Path();
    ::setenv("ZYL_DISPLAY", "headless", 1);
    ::setenv("ZYL_USER_DATA", m_Folder.c_str(), 1);
    zyl::win::set_program_folder_for_testing(ZYL_TEST_APP_DIR);
    RAlert::SetPresenter([](const char*, const char*, UINT) { return IDOK; });
  }
  void TearDown() override { RAlert::SetPresenter(nullptr); }

  // Starts `application` as a plain start does, with no document left open.
  static void Start(RCalimorApplication& application) {
    std::string noCommand = "/Sign";
    application.m_lpCmdLine = noCommand.data();
    ASSERT_TRUE(application.InitInstance());
    application.CloseAllDocuments(TRUE);
  }
  // Ends it as a close does; the quit its end posts is dropped, so that later pumping
  // in this process goes on.
  static void Stop(RCalimorApplication& application) {
    application.CloseAllDocuments(TRUE);
    if (application.m_pMainWnd != nullptr) application.m_pMainWnd->DestroyWindow();
    application.ExitInstance();
    MSG quit;
    while (::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  // Prints the project file through `program`'s print verb, drawing in memory, into a
  // documents folder of the test's own; the PDF it wrote, or empty.
  std::string PrintWithProgram(const std::string& program, const std::string& path) const {
    const std::string documents = m_Folder + "/Documenti";
    std::filesystem::create_directories(documents);
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string leaks = std::string("ASAN_OPTIONS=") + (options != nullptr ? std::string(options) + ":" : "") +
                              "detect_leaks=0";
    if (zyl_testing::RunProgram({program, "/p", path},
                                {"DISPLAY=", "WAYLAND_DISPLAY=", "ZYL_DISPLAY=headless", "ZYL_USER_DATA=" + m_Folder,
                                 "XDG_DOCUMENTS_DIR=" + documents, leaks}) != 0)
      return "";
    std::string pdf;
    for (const auto& entry : std::filesystem::directory_iterator(documents)) pdf = entry.path().string();
    return pdf;
  }

  std::string m_Folder;

 private:
  zyl::testing::TemporaryFolder m_Temporary;
};

// The program started in SetUp (a plain start, no document open) and ended in TearDown.
class StartedProgramTest : public HeadlessProgramTest {
 protected:
  void SetUp() override {
    HeadlessProgramTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Start(m_Application));
  }
  void TearDown() override {
    ::win::headless::SetModalHandler(nullptr);
    Stop(m_Application);
    HeadlessProgramTest::TearDown();
  }

  RCalimorApplication m_Application;
};
