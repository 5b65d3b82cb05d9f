// A standalone program for the window tests: an application with its main frame, one
// document kind shown in a view with the six zoom steps, and the TestBox plug-in.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CommandIds.h"
#include "RAlert.h"
#include "RComponentActions.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RMainframe.h"
#include "RStandaloneApplication.h"
#include "RStandaloneDocument.h"
#include "RStandaloneView.h"
#include "mfc/CCmdUI.h"
#include "plugins/TestBoxData.h"
#include "win/detail/headless.h"
#include "zyl_testing/temporary_folder.h"

namespace standalone_test {

// A page of 8 by 6 inches with the zoom steps of the program's view.
class RTestView : public RStandaloneView {
  DECLARE_DYNCREATE(RTestView)

 public:
  RTestView() {
    const std::pair<uint32_t, float> steps[] = {{kCmdViewZoom25, 0.25f},        {kCmdViewZoom50, 0.5f},
                                                {kCmdViewZoomActualSize, 1.0f}, {kCmdViewZoom150, 1.5f},
                                                {kCmdViewZoom200, 2.0f},        {kCmdViewZoom400, 4.0f}};
    for (const auto& [command, zoom] : steps) AddZoomEntry(command, zoom);
  }
  RRealSize GetContentSize() const override { return RRealSize(8 * 1440.0f, 6 * 1440.0f); }
  RColor GetBackgroundColor() const override { return RColor(RSolidColor(255, 255, 255)); }
};

class RTestApplication : public RStandaloneApplication {
 public:
  explicit RTestApplication(std::string componentsFolder)
      : RStandaloneApplication(3, 210, "Disegni"), m_ComponentsFolder(std::move(componentsFolder)) {}

  bool Initialize(RApplicationGlobals* globals) override {
    if (!RStandaloneApplication::Initialize(globals)) return false;
    InitializeSystemColorSettings();
    auto* frame = new RMainframe;
    m_pMainWnd = frame;
    if (!frame->LoadFrame(200, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return false;
    frame->MoveWindow(0, 0, 800, 600);
    RegisterDocument(210, RUNTIME_CLASS(RStandaloneDocument), RUNTIME_CLASS(RMdiChildFrame), RUNTIME_CLASS(RTestView));
    GetComponentManager().LoadComponentServers(m_ComponentsFolder.c_str(), RComponentManager::kInitializeServers);
    PositionAndShowMainWindow();
    return true;
  }

  void Shutdown() override {
    GetComponentManager().UnloadComponentServers();
    RStandaloneApplication::Shutdown();
  }

  // The command line asks for nothing: the tests make their documents.
  bool HandleShellCommand(CCommandLineInfo&, BOOL) override { return true; }

 private:
  std::string m_ComponentsFolder;
};

// Records what a command's update says.
class RRecordingCmdUI : public CCmdUI {
 public:
  explicit RRecordingCmdUI(UINT id) { m_nID = id; }
  void Enable(BOOL on = TRUE) override { enabled = on != FALSE; }
  void SetCheck(int check = 1) override { checked = check; }
  void SetText(LPCSTR text) override { this->text = text; }
  bool enabled = false;
  int checked = -1;
  std::string text;
};

class StandaloneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  RStandaloneDocument* NewDocument();
  RTestView* ViewOf(RStandaloneDocument* document);
  // A new box of that value on the document's view, sent as an undoable action.
  RComponentDocument* AddBox(RStandaloneDocument* document, uint32_t value);
  // The command as the menu sends it to the main frame.
  void Command(UINT id);
  RRecordingCmdUI Update(UINT id);
  void AnswerMessageBox(int answer);
  static std::vector<uint32_t> Values(RStandaloneDocument* document);

  zyl::testing::TemporaryFolder temporary;
  std::unique_ptr<RTestApplication> app;
  std::vector<std::string> messageBoxTexts;
  static std::vector<std::string>& Alerts();
};

}  // namespace standalone_test
