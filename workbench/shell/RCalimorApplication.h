// The program's one application object: start-up (libraries, system checks, start-up
// window, main frame, document kind, plug-ins) and shut-down in reverse, the commands
// that need no document, and the command line.
#pragma once

#include <cstdint>
#include <memory>

#include "RProjectParams.h"
#include "RStandaloneApplication.h"
#include "win/base.h"

class RCalimorDocument;

class RCalimorApplication : public RStandaloneApplication {
 public:
  RCalimorApplication();
  ~RCalimorApplication() override;

  RCommandMapBase* GetRCommandMap() override;
  bool Initialize(RApplicationGlobals* globals) override;
  void Shutdown() override;
  // Non-zero when start-up stopped.
  int ExitInstance() override;

  // The file-new action of a script; other names go to the framework.
  RAction* CreateScriptAction(const RMBCString& actionName, RScript& script) override;
  RStandaloneDocument* CreateDocumentObject() override;
  // The project file format alone: only files it knows reach a reader.
  void AddFileFormats(RFileFormatCollection& formats) override;
  void PositionAndShowMainWindow() override;
  void OnFileNew() override;
  void ParseParam(CCommandLineInfo& info, const char* param, BOOL isFlag) override;
  bool HandleShellCommand(CCommandLineInfo& info, BOOL flag) override;
  RMBCString GetApplicationKeyName() override;

  // A new document holding a project of the record, with its default title; the new
  // project is recorded as an undoable step. Null when none could be made.
  RCalimorDocument* CreateProjectDocument(const RProjectParams& params, bool keepOrientation);
  // The new-project commands 9001 to 9099.
  void OnNewProjectCommand(YCommandID command);

  bool IsOldSelectDialog() const { return m_fOldSelectDialog; }
  bool IsPickerShown() const { return m_fPickerShown; }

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

  bool m_fOldSelectDialog = false;
  bool m_fStartFailed = false;
  HMODULE m_hPicker = nullptr;
  HMODULE m_hResources = nullptr;
  bool m_fPickerShown = false;
  // The slash arguments' record while the command line is parsed.
  std::unique_ptr<RProjectParams> m_pCommandLineParams;
};
