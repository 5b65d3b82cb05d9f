/*
 * Holds the program's one application object and starts it. The constructor publishes the object
 * in g_app, where AfxGetApp finds it, so it has to exist before AfxWinMain runs. AfxWinMain then
 * stores the start parameters, calls the two initialisers and enters the message loop, or goes
 * straight to ExitInstance if either fails.
 */
#include "mfc/CWinApp.h"

#include <atomic>

#include "mfc/CDocTemplate.h"
#include "mfc/CRecentFileList.h"
#include "mfc/CWnd.h"
#include "mfc/ModuleState.h"
#include "win/module.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

std::atomic<CWinApp*> g_app{nullptr};

CString ProgramName() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  CString name = path;
  name = name.Mid(name.ReverseFind('/') + 1);
  int dot = name.ReverseFind('.');
  // "tool.exe" gives "tool". A name whose single dot comes first is kept whole, as cutting it
  // would leave nothing.
  return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

CWinApp::CWinApp(LPCSTR appName) {
  g_app.store(this);
  m_nThreadID = ::GetCurrentThreadId();
  m_bAutoDelete = FALSE;
  m_exeName = ProgramName();
  m_appName = appName != nullptr ? CString(appName) : m_exeName;
  // The public pointers refer to the text of the CString members, which have to stay unchanged
  // while the pointers are in use.
  m_pszAppName = m_appName;
  m_pszExeName = m_exeName;
  m_hInstance = AfxGetInstanceHandle();
}

CWinApp::~CWinApp() {
  CWinApp* self = this;
  // Clears the global just when it still names this object, so a later application object stays
  // registered.
  g_app.compare_exchange_strong(self, nullptr);
}

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

int CWinApp::Run() {
  if (m_pMainWnd == nullptr) PostQuitMessage(0);  // nothing would ever end the loop
  return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG count) { return CWinThread::OnIdle(count); }

void CWinApp::WinHelp(DWORD_PTR, UINT) {}

CWinApp* AfxGetApp() { return g_app.load(); }

CWnd* AfxGetMainWnd() {
  CWinThread* thread = AfxGetThread();
  return thread != nullptr ? thread->GetMainWnd() : nullptr;
}

LPCSTR AfxGetAppName() {
  CWinApp* app = AfxGetApp();
  return app != nullptr ? app->m_pszAppName : "";
}

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return -1;
  if (instance != nullptr) {
    zyl::mfc::SetInstanceHandle(instance);
    app->m_hInstance = instance;
  }
  app->m_lpCmdLine = commandLine;
  app->m_nCmdShow = showCommand;
  if (!app->InitApplication() || !app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
