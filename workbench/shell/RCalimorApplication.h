// The program's one application object: start-up (libraries, system checks, start-up
// window, main frame, document kind, plug-ins) and shut-down in reverse, the commands
// that need no document, and the command line.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RArtCategoryOwner.h"
#include "ROnlineSession.h"
#include "RProjectParams.h"
#include "RStandaloneApplication.h"
#include "win/base.h"

class RCalimorDocument;
class RMFCCommandUI;

// It also keeps the art browsers' last art category (RArtCategoryOwner).
class RCalimorApplication : public RStandaloneApplication, public RArtCategoryOwner {
 public:
  RCalimorApplication();
  ~RCalimorApplication() override;

  RCommandMapBase* GetRCommandMap() override;
  bool Initialize(RApplicationGlobals* globals) override;
  void Shutdown() override;
  // Non-zero when start-up stopped or the command line's print failed.
  int ExitInstance() override;
  // The command line's print: a print verb fails until a document printed.
  void NotePrintResult(bool printed) { m_fPrintFailed = !printed; }

  // The file-new action of a script; other names go to the framework.
  RAction* CreateScriptAction(const RMBCString& actionName, RScript& script) override;
  RStandaloneDocument* CreateDocumentObject() override;
  // The project file format alone: only files it knows reach a reader.
  void AddFileFormats(RFileFormatCollection& formats) override;
  void PositionAndShowMainWindow() override;
  // The open-project dialog; after the picker's open choice a cancel brings the
  // picker back.
  bool PromptOpenFileName(RFileFormatCollection& formats, RMBCString& path) override;
  void OnFileNew() override;
  // The printer calibration wizard, run modally.
  void DoPrinterCalibration() override;
  void ParseParam(CCommandLineInfo& info, const char* param, BOOL isFlag) override;
  bool HandleShellCommand(CCommandLineInfo& info, BOOL flag) override;
  RMBCString GetApplicationKeyName() override;

  // A new document holding a project of the record, with its default title; the new
  // project is recorded as an undoable step. Null when none could be made.
  RCalimorDocument* CreateProjectDocument(const RProjectParams& params, bool keepOrientation);
  // The new-project commands 9001 to 9099.
  void OnNewProjectCommand(YCommandID command);

  // --- Printers (RCalimorApplicationPrinters.cpp).
  // The system's "devices" or "windows" section changed: the print manager reads the
  // printers again and the documents adapt to what changed.
  void OnXPreferencesChanged(const RMBCString& sectionName) override;
  void OnXPrinterChanged(const RMBCString& printerName) override;
  // Every open project document adapts to the printer of that name.
  void PrinterChanged(const RMBCString& printerName, int changes);
  std::vector<RCalimorDocument*> GetProjectDocuments();

  // The program's one online session, open from start-up to shut-down.
  ROnlineSession& GetOnlineSession() { return m_OnlineSession; }

  bool IsOldSelectDialog() const { return m_fOldSelectDialog; }
  bool IsPickerShown() const { return m_fPickerShown; }
  // The picker's choice to open a file.
  void SetStartupOpenPending(bool pending) { m_fOpenFromPicker = pending; }
  bool IsStartupOpenPending() const { return m_fOpenFromPicker; }

  static RCommandMap<RCalimorApplication, RStandaloneApplication> m_CommandMap;

 private:
  static void BuildCommandMap(RCommandMap<RCalimorApplication, RStandaloneApplication>& map);
  // The start-up sequence; false when it stopped (its alert was shown).
  bool Start(RApplicationGlobals* globals);
  bool LoadLibraries();
  bool CreateMainWindow();
  void WarnAboutDefaultFont();
  void ApplyAuthoringSelectDialogSetting();
  void FreeLibraries();
  void OnUseOldPathToProject();
  void OnUseOldHeadlineDialog();
  // The banner commands need the special headline's plug-in.
  void UpdateBannerCommand(RMFCCommandUI& commandUI);
  // RCalimorApplicationBatch.cpp.
  void OnBatchProcessTemplates();
  // Writes a label definition file from the new label dialog.
  void OnCreateStickerFile();
  void NewProjectFromPicker();
  void NewProjectFromSelectDialog();
  void OnOnlineConnection();
  void OnSelectBrowser();

  bool m_fOldSelectDialog = false;
  bool m_fStartFailed = false;
  bool m_fPrintFailed = false;
  HMODULE m_hResources = nullptr;
  bool m_fPickerShown = false;
  bool m_fOpenFromPicker = false;
  // The slash arguments' record while the command line is parsed.
  std::unique_ptr<RProjectParams> m_pCommandLineParams;
  ROnlineSession m_OnlineSession;
};
