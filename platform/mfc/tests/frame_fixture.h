// A small multiple-document program for the frame, document and view tests: an
// application, a main frame with a status bar, a document of text files, its view
// and document frame. Each level records the routed command it sees.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/CControlBar.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CDocument.h"
#include "mfc/CMDIFrameWnd.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "zyl_testing/scoped_user_data.h"
#include "test_resource_ids.h"
#include "win/detail/headless.h"

namespace frame_test {

inline std::vector<std::string>& Routed() {
  static std::vector<std::string> seen;
  return seen;
}

class CNoteDoc : public CDocument {
  DECLARE_DYNCREATE(CNoteDoc)
 public:
  CString m_text;
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCSTR path) override;
  BOOL OnSaveDocument(LPCSTR path) override;
  void DeleteContents() override { m_text.Empty(); }
  afx_msg BOOL OnRouted(UINT) {
    Routed().push_back("document");
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};

class CNoteView : public CView {
  DECLARE_DYNCREATE(CNoteView)
 public:
  void OnDraw(CDC* dc) override;
  afx_msg void OnFilePrintDirect();
  afx_msg BOOL OnRouted(UINT) {
    Routed().push_back("view");
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};

class CNoteChild : public CMDIChildWnd {
  DECLARE_DYNCREATE(CNoteChild)
 public:
  afx_msg BOOL OnRouted(UINT) {
    Routed().push_back("child");
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};

class CNoteMainFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CNoteMainFrame)
 public:
  CStatusBar m_statusBar;
  int m_page = 1;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg BOOL OnRouted(UINT) {
    Routed().push_back("main frame");
    return FALSE;
  }
  afx_msg void OnUpdatePage(CCmdUI* ui);
  afx_msg void OnPrompted() { Routed().push_back("prompted"); }
  DECLARE_MESSAGE_MAP()
};

class CNoteApp : public CWinApp {
 public:
  CNoteApp() : CWinApp("Quaderno") {}
  afx_msg BOOL OnRouted(UINT) {
    Routed().push_back("application");
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};

// The program running: main frame shown, one template registered, no document.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Pumps until idle, then runs the idle command-UI as the message loop would.
  void Idle();
  // Takes the waiting messages through the application's own loop step
  // (PreTranslateMessage included).
  void PumpThroughApplication();
  CNoteDoc* NewDocument();
  std::string WriteFile(const char* name, const char* text);
  std::string ReadFile(const std::string& path);
  // Answers the next message box with `answer` and keeps its text.
  void AnswerMessageBox(int answer);

  zyl::testing::ScopedUserData userData;
  CNoteApp app;
  CNoteMainFrame* frame = nullptr;
  CMultiDocTemplate* docTemplate = nullptr;
  std::vector<std::string> messageBoxTexts;
};

}  // namespace frame_test
