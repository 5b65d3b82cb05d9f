#include "mfc/CWinApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "mfc/CWnd.h"
#include "mfc/MessageBox.h"
#include "mfc/ModuleState.h"
#include "win/detail/headless.h"

namespace {

std::vector<std::string> g_events;

class CLoopWnd : public CWnd {
 public:
  afx_msg LRESULT OnPing(WPARAM wParam, LPARAM) {
    g_events.push_back("ping " + std::to_string(wParam));
    return 0;
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_USER + 2) {
      g_events.push_back("pretranslated");
      return TRUE;
    }
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoopWnd, CWnd)
  ON_MESSAGE(WM_USER + 1, &CLoopWnd::OnPing)
  ON_MESSAGE(WM_USER + 2, &CLoopWnd::OnPing)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
 public:
  CTestApp() : CWinApp("Prova") {}
  CLoopWnd window;
  int idleCalls = 0;

  BOOL InitInstance() override {
    if (!window.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr)) return FALSE;
    m_pMainWnd = &window;
    window.PostMessage(WM_USER + 1, 1);
    window.PostMessage(WM_USER + 2, 2);
    window.PostMessage(WM_USER + 1, 3);
    PostQuitMessage(7);
    return TRUE;
  }
  BOOL OnIdle(LONG count) override {
    ++idleCalls;
    return CWinApp::OnIdle(count);
  }
  int ExitInstance() override {
    g_events.push_back("exit");
    window.DestroyWindow();
    return CWinApp::ExitInstance();
  }
};

// Catches a loop that skips PreTranslateMessage, loses messages or the quit code,
// or an application object the globals do not find.
TEST(CWinAppTest, RunsTheMessageLoopToQuit) {
  g_events.clear();
  CTestApp app;
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_STREQ(AfxGetAppName(), "Prova");
  EXPECT_EQ(AfxGetThread(), &app);
  EXPECT_EQ(AfxWinMain(nullptr, nullptr, nullptr, 1), 7);
  EXPECT_EQ(g_events, (std::vector<std::string>{"ping 1", "pretranslated", "ping 3", "exit"}));
  EXPECT_EQ(AfxGetMainWnd(), &app.window);
  EXPECT_EQ(app.m_nCmdShow, 1);
}

// Catches an application that leaves the globals pointing at it after it is gone.
TEST(CWinAppTest, GlobalsFollowTheApplicationObject) {
  {
    CWinApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_STRNE(app.m_pszAppName, "");
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(AfxGetThread(), nullptr);
}

// Catches resource handles that do not fall back to the instance.
TEST(CWinAppTest, ResourceHandle) {
  HINSTANCE program = AfxGetInstanceHandle();
  EXPECT_NE(program, nullptr);
  EXPECT_EQ(AfxGetResourceHandle(), program);
  HINSTANCE other = reinterpret_cast<HINSTANCE>(0x1234);
  AfxSetResourceHandle(other);
  EXPECT_EQ(AfxGetResourceHandle(), other);
  AfxSetResourceHandle(nullptr);
  EXPECT_EQ(AfxGetResourceHandle(), program);
}

std::atomic<CWinThread*> g_seenThread{nullptr};

UINT CALLBACK Worker(LPVOID parameter) {
  g_seenThread = AfxGetThread();
  return *static_cast<UINT*>(parameter) * 2;
}

// Catches a worker that does not run its function, loses the result, or does not
// know its own thread object.
TEST(CWinThreadTest, WorkerThreadResult) {
  UINT input = 21;
  CWinThread* thread = AfxBeginThread(Worker, &input, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  thread->m_bAutoDelete = FALSE;
  thread->ResumeThread();
  ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread->m_hThread, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(g_seenThread.load(), thread);
  delete thread;
  EXPECT_EQ(AfxBeginThread(static_cast<AFX_THREADPROC>(nullptr), nullptr), nullptr);
}

std::atomic<int> g_threadMessages{0};

class CUiThread : public CWinThread {
  DECLARE_DYNCREATE(CUiThread)
 public:
  BOOL InitInstance() override { return TRUE; }
  afx_msg void OnWork(WPARAM wParam, LPARAM) {
    g_threadMessages += static_cast<int>(wParam);
    if (wParam == 0) PostQuitMessage(5);
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CUiThread, CWinThread)

BEGIN_MESSAGE_MAP(CUiThread, CWinThread)
  ON_THREAD_MESSAGE(WM_APP + 1, &CUiThread::OnWork)
END_MESSAGE_MAP()

// Catches thread messages that miss the thread's message map.
TEST(CWinThreadTest, UserInterfaceThreadTakesThreadMessages) {
  CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CUiThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  thread->m_bAutoDelete = FALSE;
  thread->ResumeThread();
  // The queue exists once the thread pumps; retry until the post is accepted.
  for (int i = 0; i < 500 && !thread->PostThreadMessage(WM_APP + 1, 3, 0); ++i) Sleep(2);
  thread->PostThreadMessage(WM_APP + 1, 4, 0);
  thread->PostThreadMessage(WM_APP + 1, 0, 0);
  ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(thread->m_hThread, &code);
  EXPECT_EQ(code, 5u);
  EXPECT_EQ(g_threadMessages.load(), 7);
  delete thread;
  EXPECT_EQ(AfxBeginThread(RUNTIME_CLASS(CWnd)), nullptr);  // not a thread class
}

}  // namespace

namespace {

// Catches message boxes shown without the application's caption and main window.
TEST(CWinAppTest, MessageBoxCaptionAndOwner) {
  CWinApp app("Titolo");
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  app.m_pMainWnd = &main;
  win::headless::ClearModalAnswers();
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest&) -> INT_PTR { return IDYES; });
  EXPECT_EQ(AfxMessageBox("Salvare?", MB_YESNO | MB_ICONQUESTION), IDYES);
  EXPECT_EQ(AfxMessageBox("Di nuovo?", MB_YESNO), IDNO);  // nobody answers: declined
  auto seen = win::headless::ModalRequests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].caption, "Titolo");
  EXPECT_EQ(seen[0].text, "Salvare?");
  EXPECT_EQ(seen[0].owner, main.m_hWnd);
  EXPECT_EQ(seen[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  app.m_pMainWnd = nullptr;
}

}  // namespace
