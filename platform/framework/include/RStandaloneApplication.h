// The application of a program with windows: MFC's application and the framework's.
// InitInstance runs the start-up sequence:
//   1. the globals are filled (resource manager, component manager, caret, cursor);
//   2. Initialize(globals), the program's start-up: false ends the program;
//   3. AddFileFormats fills the formats the application opens;
//   4. the recent-file list is read;
//   5. the command line goes through ParseParam, then HandleShellCommand.
// ExitInstance calls Shutdown. The program registers its documents (RegisterDocument)
// and makes its main frame inside Initialize.
#pragma once

#include <memory>

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCaret.h"
#include "RCommandMap.h"
#include "RComponentManager.h"
#include "RCursor.h"
#include "RFileFormatCollection.h"
#include "mfc/CCommandLineInfo.h"
#include "mfc/CWinApp.h"

class RMenu;
class RStandaloneDocument;

class RStandaloneApplication : public CWinApp, public RApplication {
 public:
  // `flags` bit 0: load the plug-ins' servers with initialisation (the component
  // manager's flags); `templateId`: the resources of the main document kind.
  explicit RStandaloneApplication(uint32_t flags = 3, UINT templateId = 201, LPCSTR appName = nullptr);
  ~RStandaloneApplication() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
  RCommandMapBase* GetRCommandMap() override;

  bool Initialize(RApplicationGlobals* globals) override;
  void Shutdown() override;

  // A document kind: the template of `templateId` with these runtime classes.
  void RegisterDocument(UINT templateId, CRuntimeClass* documentClass, CRuntimeClass* frameClass,
                        CRuntimeClass* viewClass);
  // A new untitled document of the registered kind `kind` (0: the first), already in
  // its frame with its view; `path`, when not empty, names it. Null when it cannot be
  // made (the failure was shown). `flags` is kept for the program and unused here.
  RStandaloneDocument* CreateNewDocument(uint32_t kind, uint32_t flags, const RMBCString& path);
  // Opens (or shows, when open already) the document of the file; null when it could
  // not be read (the failure was shown).
  RStandaloneDocument* OpenFile(const RMBCString& path);

  // The program's folder, with a separator at the end.
  static RMBCString GetApplicationPath();
  // The main window's menu; the caller deletes the object (not the menu). Null without
  // a main window or menu.
  RMenu* GetApplicationMenu();
  RFileFormatCollection& GetFileFormats() { return m_FileFormats; }
  RComponentManager& GetComponentManager() { return m_ComponentManager; }
  RApplicationGlobals& GetGlobals() { return m_Globals; }
  uint32_t GetFlags() const { return m_Flags; }
  UINT GetTemplateId() const { return m_TemplateId; }

  // The system's colours are read once; the application's colours are set while it is
  // active and the system's put back when it is not.
  void InitializeSystemColorSettings();
  void SetAppColors();
  void RestoreSystemColors();
  bool HasSetAppColors() const { return m_fAppColorsSet; }
  // The system colour as read at start-up (the present one before that).
  DWORD GetSavedSystemColor(int index) const;

  // --- The program's hooks.
  // A new document of the first registered kind's class.
  virtual RStandaloneDocument* CreateDocumentObject();
  // Appends the formats the application opens: the native format here.
  virtual void AddFileFormats(RFileFormatCollection& formats);
  virtual void DoPrinterCalibration();
  // The open dialog with the formats' types; false when cancelled.
  virtual bool PromptOpenFileName(RFileFormatCollection& formats, RMBCString& path);
  virtual void OnFileNew();
  virtual void OnFileOpen();
  virtual void PositionAndShowMainWindow();
  virtual void PositionAndHideMainWindow();
  // Each argument of the command line; here MFC's meaning.
  virtual void ParseParam(CCommandLineInfo& info, const char* param, BOOL isFlag);
  // Carries out the command line; false ends the program. Here MFC's
  // ProcessShellCommand. `flag` is passed through for the program.
  virtual bool HandleShellCommand(CCommandLineInfo& info, BOOL flag);
  // The registry key word of the program's configuration.
  virtual RMBCString GetApplicationKeyName();

  static RCommandMap<RStandaloneApplication, RCommandTarget> m_CommandMap;

 private:
  class RCommandLineInfo;
  static void BuildCommandMap(RCommandMap<RStandaloneApplication, RCommandTarget>& map);
  void OnNewCommand() { OnFileNew(); }
  void OnOpenCommand() { OnFileOpen(); }
  void OnExitCommand() { OnAppExit(); }
  void OnPrinterCalibrationCommand() { DoPrinterCalibration(); }

  uint32_t m_Flags;
  UINT m_TemplateId;
  RApplicationGlobals m_Globals;
  RComponentManager m_ComponentManager;
  RCaret m_Caret;
  RCursor m_Cursor;
  RFileFormatCollection m_FileFormats;
  std::vector<DWORD> m_SystemColors;
  bool m_fAppColorsSet = false;
  CDocTemplate* m_pFirstTemplate = nullptr;
};
