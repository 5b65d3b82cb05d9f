// The application: one object per program, made as a static object. AfxWinMain
// runs it: InitApplication, InitInstance, then Run's message loop when InitInstance
// succeeds (else ExitInstance at once).
#pragma once

#include "mfc/CString.h"
#include "mfc/CWinThread.h"

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
 public:
  // `appName` becomes m_pszAppName (copied); null takes the program's file name
  // without its folder and extension.
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitApplication();
  BOOL InitInstance() override;
  int ExitInstance() override;
  int Run() override;
  BOOL OnIdle(LONG count) override;
  // There is no help viewer here: a derived application that shows help overrides it.
  virtual void WinHelp(DWORD_PTR data, UINT command = 0x0001);

  LPCSTR m_pszAppName = nullptr;
  LPCSTR m_pszExeName = nullptr;
  HINSTANCE m_hInstance = nullptr;
  LPSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = 10;  // SW_SHOWDEFAULT

 private:
  CString m_appName;
  CString m_exeName;
};

CWinApp* AfxGetApp();
// The main window of the calling thread's thread object (the application's on its
// thread); null when there is none.
CWnd* AfxGetMainWnd();
LPCSTR AfxGetAppName();

// Runs the application object; returns its exit code (-1 without one).
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
