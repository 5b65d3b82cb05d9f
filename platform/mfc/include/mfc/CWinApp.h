// The application: one object per program, made as a static object. AfxWinMain
// runs it: InitApplication, InitInstance, then Run's message loop when InitInstance
// succeeds (else ExitInstance at once).
#pragma once

#include <memory>

#include "mfc/CList.h"
#include "mfc/CString.h"
#include "mfc/CWinThread.h"
#include "win/system.h"  // its A-macros rename the profile members below alike everywhere

class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;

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

  // Documents (through the document manager, made on first use).
  void AddDocTemplate(CDocTemplate* docTemplate);
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& position) const;
  virtual CDocument* OpenDocumentFile(LPCSTR path);
  virtual BOOL SaveAllModified();
  void CloseAllDocuments(BOOL endSession);
  int GetOpenDocumentCount() const;
  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  // Asks each document (SaveAllModified), then closes the main window.
  afx_msg void OnAppExit();

  // The command line: each argument of m_lpCmdLine (quotes group words) to
  // `info.ParseParam`.
  void ParseCommandLine(CCommandLineInfo& info);
  // Carries out what the command line asked: a new document (ID_FILE_NEW through
  // the command map, else OnFileNew), a file opened, or a file printed with
  // ID_FILE_PRINT_DIRECT sent to the main window. FALSE when the program should
  // end: it failed, or it printed.
  virtual BOOL ProcessShellCommand(CCommandLineInfo& info);

  // The profile: under HKEY_CURRENT_USER\Software\<key>\<application name>
  // once SetRegistryKey named a key, else in the INI file m_pszProfileName.
  void SetRegistryKey(LPCSTR key);
  void SetRegistryKey(UINT keyId);
  HKEY GetAppRegistryKey();
  // The section's key, made when missing; the caller closes it. Null on failure.
  HKEY GetSectionKey(LPCSTR section);
  virtual UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue);
  virtual BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value);
  virtual CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue = nullptr);
  // A null value removes the entry; a null entry removes the section.
  virtual BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);
  // The bytes come back in a new[] block the caller deletes; FALSE when missing.
  BOOL GetProfileBinary(LPCSTR section, LPCSTR entry, LPBYTE* data, UINT* bytes);
  BOOL WriteProfileBinary(LPCSTR section, LPCSTR entry, LPBYTE data, UINT bytes);

  // The recent-file list of `maxMru` entries read from the profile ("Recent File
  // List"); 0 keeps none.
  void LoadStdProfileSettings(UINT maxMru = 4);
  virtual void AddToRecentFileList(LPCSTR path);
  afx_msg BOOL OnOpenRecentFile(UINT id);
  afx_msg void OnUpdateRecentFileMenu(CCmdUI* ui);

  LPCSTR m_pszAppName = nullptr;
  LPCSTR m_pszExeName = nullptr;
  HINSTANCE m_hInstance = nullptr;
  LPSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = 10;  // SW_SHOWDEFAULT
  LPCSTR m_pszRegistryKey = nullptr;
  LPCSTR m_pszProfileName = nullptr;
  CDocManager* m_pDocManager = nullptr;
  CRecentFileList* m_pRecentFileList = nullptr;
  // While ProcessShellCommand prints: the command line (printer, driver, port).
  CCommandLineInfo* m_pCmdInfo = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CDocManager& DocManager();

  CString m_appName;
  CString m_exeName;
  CString m_registryKey;
  CString m_profileName;
  std::unique_ptr<CDocManager> m_docManager;
  std::unique_ptr<CRecentFileList> m_recentFiles;
};

CWinApp* AfxGetApp();
// The main window of the calling thread's thread object (the application's on its
// thread); null when there is none.
CWnd* AfxGetMainWnd();
LPCSTR AfxGetAppName();

// Runs the application object; returns its exit code (-1 without one).
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
