/*
 * Starts and stops the program and turns menu commands and the command line into open projects.
 * Start builds up in order: libraries, framework, main window, then the services that need that
 * window; Shutdown detaches the services before the libraries are freed. Whether the choice comes
 * from a command row, the select dialog, the picker or slash arguments, a new project goes through
 * CreateProjectDocument, and the caller then runs InitialUpdate. Flags link calls that lie far
 * apart: m_fOpenFromPicker takes the picker's open choice to PromptOpenFileName, and the start and
 * print failures set the exit code.
 */
#include "RCalimorApplication.h"

#include <string>

#include "CSelectProjectDialog.h"
#include "CommandIds.h"
#include "IColorDialogImp.h"
#include "LabelDefinitionFile.h"
#include "PickerModule.h"
#include "PrintCalibrationWizard.h"
#include "ProjectCommandTables.h"
#include "RAlert.h"
#include "CSaveAsReadyMadeDialog.h"
#include "RBannerLengthDialog.h"
#include "RGreetingCardProject.h"
#include "RSpreadDialog.h"
#include "RZyl5ReadyMadeFileFormat.h"
#include "RBannerPanel.h"
#include "RCalendarPickerDialogs.h"
#include "RCalimorDocument.h"
#include "RCalimorMainframe.h"
#include "RCalimorView.h"
#include "RCollectionManager.h"
#include "RConfiguration.h"
#include "REGreetingProject.h"
#include "RFileNewAction.h"
#include "RFont.h"
#include "RMFCCommandUI.h"
#include "RMainframe.h"
#include "RNewLabelDlg.h"
#include "RReadyMadeDocumentOpener.h"
#include "ROpenProjectDialog.h"
#include "RProjectParams.h"
#include "RProjectPickerDlg.h"
#include "RProjectPrintService.h"
#include "RProjectTypeList.h"
#include "RResourceManager.h"
#include "RStartupWnd.h"
#include "RWaitCursor.h"
#include "RZyl5FileFormat.h"
#include "StartupChecks.h"
#include "StringIds.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CFileDialog.h"
#include "mfc/ModuleState.h"
#include "mfc/Ole.h"
#include "win/module.h"
#include "win/resource.h"

namespace {

constexpr UINT kResourceLibraryString = 7821;
constexpr uint32_t kMissingFileMessage = kStrMissingFileMessage;
constexpr uint32_t kCannotStartMessage = kStrCannotStartMessage;
constexpr uint32_t kDefaultFontString = kStrDefaultFace;
constexpr uint32_t kMissingFontMessage = kStrMissingFontMessage;
constexpr UINT kMainFrameResource = 200;
constexpr DWORD kMainFrameStyle = 0xCF8000;
constexpr UINT kDocumentTemplate = 201;
constexpr size_t kRegistryPrefixLength = 9;  // "Software\"
constexpr int kBrowserConfiguration = 6;
constexpr UINT kCalibrationCaption = kStrCalibrationCaption;
constexpr const char* kSpecialHeadline = "SpecialHeadline";

// Built on the first call and kept until the process ends, so the pointer given to SetDialogs
// stays valid until Shutdown clears it.
RCalendarPickerDialogs& CalendarPickers() {
  static RCalendarPickerDialogs pickers;
  return pickers;
}

// The message of a missing or damaged file: the program's own string, since the
// resource library may be the missing file.
void AlertMissingFile() {
  char text[512] = {};
  // LoadStringA returns 0 when the string is absent; the start still stops then, only without an
  // alert.
  if (::LoadStringA(nullptr, kMissingFileMessage, text, sizeof text) == 0) return;
  RAlert().AlertUser(RMBCString(text));
}

// The program's folder with a separator at the end: where its libraries, plug-ins and
// data files lie.
RMBCString ApplicationFolder() { return RMBCString((zyl::win::program_folder() + "/").c_str()); }

RProjectParams MakeParams(int32_t type, int32_t orientation, int32_t paperSize) {
  // The type's list entry is looked up here because the document decides from fProjInfo.fCategory,
  // not from fProjectType, whether a project can be made.
  return RProjectParams(static_cast<EProjType>(type), orientation, paperSize,
                        GetProjectTypeList().FindByType(static_cast<EProjType>(type)));
}

}  // namespace

RCommandMap<RCalimorApplication, RStandaloneApplication> RCalimorApplication::m_CommandMap(
    RCalimorApplication::BuildCommandMap);

void RCalimorApplication::BuildCommandMap(RCommandMap<RCalimorApplication, RStandaloneApplication>& map) {
  // One handler serves the whole range: it gets the command id and finds the matching row in a
  // table.
  map.AddRangeHandler(kCmdNewProjectFirst, kCmdNewProjectLast, &RCalimorApplication::OnNewProjectCommand);
  map.AddHandler(kCmdDebugCreateStickerFile, &RCalimorApplication::OnCreateStickerFile);
  map.AddHandler(kCmdDebugUseOldHeadlineDialog, &RCalimorApplication::OnUseOldHeadlineDialog);
  map.AddHandler(kCmdDebugUseOldPathToProject, &RCalimorApplication::OnUseOldPathToProject);
  map.AddRangeUpdater(kCmdNewWideBanner, kCmdNewTallBanner, &RCalimorApplication::UpdateBannerCommand);
  map.AddHandler(kCmdBatchProcessTemplates, &RCalimorApplication::OnBatchProcessTemplates);
  map.AddHandler(kCmdOnlineConnection, &RCalimorApplication::OnOnlineConnection);
  map.AddHandler(kCmdSelectInternetBrowser, &RCalimorApplication::OnSelectBrowser);
}

RCalimorApplication::RCalimorApplication() : RStandaloneApplication(3, kDocumentTemplate, "Calimor") {}

RCalimorApplication::~RCalimorApplication() = default;

RCommandMapBase* RCalimorApplication::GetRCommandMap() { return &m_CommandMap; }

bool RCalimorApplication::Initialize(RApplicationGlobals* globals) {
  // ExitInstance reads this flag later, so a stopped start gives the process a non-zero exit code.
  m_fStartFailed = !Start(globals);
  return !m_fStartFailed;
}

int RCalimorApplication::ExitInstance() {
  // The framework's own exit work runs first whatever the flags say; they replace only the
  // returned code, so a 0 becomes 1 after a failed start or print.
  const int code = RStandaloneApplication::ExitInstance();
  return m_fStartFailed || m_fPrintFailed ? 1 : code;
}

bool RCalimorApplication::Start(RApplicationGlobals* globals) {
  try {
    RCollectionCDLockManager::TheCollectionCDLockManager().UnlockAllDrives();
    // LoadLibraries redirects MFC's resource lookups to the resource library, so it has to come
    // before the steps that load strings, menus or the main frame.
    if (!LoadLibraries()) return false;
    if (!shell::CheckSystem()) return false;
    if (!RStandaloneApplication::Initialize(globals)) return false;
    InitializeSystemColorSettings();
    RegisterProjectPrinting();
    RegisterOnlineCards();
    // The online session opened below needs the window handle made here, and m_pMainWnd is used
    // there without another test.
    if (!CreateMainWindow()) return false;
    ROnlineSession::SetApplicationSession(&m_OnlineSession);
    m_OnlineSession.Open(m_pMainWnd->GetSafeHwnd());
    globals->m_pColorDialogFactory = CreateColorDialogInterface;
    // The length editor, the info asker, the inside question and the calendar dialogs are set up
    // before the user can reach a command; Shutdown sets each back to null.
    RBannerLengthDialog::RegisterAsLengthEditor();
    CSaveAsReadyMadeDialog::RegisterAsInfoAsker();
    RSpreadDialog::RegisterAsInsideQuestion();
    RCalendarDateDialogs::SetDialogs(&CalendarPickers());
    auto* frame = dynamic_cast<RMainframe*>(m_pMainWnd);
    if (frame != nullptr && frame->m_hWndMDIClient != nullptr) ::SetForegroundWindow(frame->m_hWndMDIClient);
    // UpdateBannerCommand asks this manager for the headline component, so the servers are loaded
    // before the window and its menus appear.
    GetComponentManager().LoadComponentServers(ApplicationFolder() + "Components", GetFlags());
    PositionAndShowMainWindow();
    // The main window stands: nothing the user sees next (a notice, the picker) lies
    // under the start-up window.
    RStartupWnd::CloseStartupWindow();
    WarnAboutDefaultFont();
    COleObjectFactory::RegisterAll();
    COleObjectFactory::UpdateRegistryAll(TRUE);
    // Needs the main window: the toggle it may call also sets a check mark in that window's menu.
    ApplyAuthoringSelectDialogSetting();
    return true;
  } catch (...) {
    // A program that cannot register its document types does not start.
    return false;
  }
}

// Both libraries by absolute path from the program's folder (the module layer maps
// "Name.dll" to Name.so there).
bool RCalimorApplication::LoadLibraries() {
  char name[MAX_PATH] = {};
  // A missing name is no failure: the resource handle stays as it was, m_hResources stays null,
  // and the start goes on to the picker module.
  if (::LoadStringA(nullptr, kResourceLibraryString, name, sizeof name) != 0) {
    m_hResources = ::LoadLibraryA((ApplicationFolder() + name).GetBuffer());
    if (m_hResources == nullptr) {
      AlertMissingFile();
      return false;
    }
    // From here MFC looks in the library for resources. FreeLibraries gets the handle back through
    // AfxGetResourceHandle, not through m_hResources.
    AfxSetResourceHandle(m_hResources);
    RResourceManager::GetResourceManager().AddResourceFile(m_hResources);
  }
  if (LoadPickerModule() == nullptr) {
    AlertMissingFile();
    return false;
  }
  return true;
}

bool RCalimorApplication::CreateMainWindow() {
  RStartupWnd::RenderStartupWindow();
  AfxOleInit();
  auto* frame = new RCalimorMainframe;
  // Set before LoadFrame so that code running during the frame's creation already finds a main
  // window; a failed load sets it back to null.
  m_pMainWnd = frame;
  if (!frame->LoadFrame(kMainFrameResource, kMainFrameStyle, nullptr, nullptr)) {
    m_pMainWnd = nullptr;
    RAlert().AlertUser(kCannotStartMessage);
    return false;
  }
  RStartupWnd::RenderStartupWindow();
  RegisterDocument(kDocumentTemplate, RUNTIME_CLASS(RCalimorDocument), RUNTIME_CLASS(RMdiChildFrame),
                   RUNTIME_CLASS(RCalimorView));
  // The key name has to start with the nine-character prefix, which is cut off: "Software\Name"
  // becomes "Software\Name\" and then "Name\". If the name with its added backslash has fewer than
  // nine characters, substr throws and Start returns false.
  const std::string key = std::string(RCalimorConfiguration::kKeyName) + "\\";
  SetRegistryKey(key.substr(kRegistryPrefixLength).c_str());
  return true;
}

// Authoring keeps the old select-project dialog as the main frame's settings say.
void RCalimorApplication::ApplyAuthoringSelectDialogSetting() {
  if (!GetGlobals().m_fAuthoring) return;
  int32_t value = 0;
  // A setting that cannot be read leaves the flag as it is.
  if (!RMainframeConfiguration(RMainframeConfiguration::kReadOnly).GetLongValue(RMainframeConfiguration::kPath2Project, value))
    return;
  // OnUseOldPathToProject flips the flag, so it is called only on a difference: a stored 1 with
  // the flag false turns it true, while a stored 1 with the flag true changes nothing.
  if ((value != 0) != m_fOldSelectDialog) OnUseOldPathToProject();
}

void RCalimorApplication::WarnAboutDefaultFont() {
  RMBCString font;
  RCalimorUserPreferences preferences(RCalimorUserPreferences::kReadOnly);
  // An unset preference and an empty one both fall back on the default face from the resources, so
  // the check below has a name from one source or the other.
  if (!preferences.GetStringValue(RCalimorUserPreferences::kDefaultFont, font) || font.IsEmpty()) {
    font = RResourceManager::GetResourceManager().GetResourceString(kDefaultFontString);
  }
  if (!RFont::IsFontOnSystem(font.GetBuffer())) {
    RAlert().InformUser(RAlert::FormatAlertString(kMissingFontMessage, font));
  }
}

void RCalimorApplication::Shutdown() {
  RCollectionCDLockManager::TheCollectionCDLockManager().UnlockAllDrives();
  GetComponentManager().UnloadComponentServers();
  RBannerPanel::SetLengthEditor(nullptr);
  RZyl5ReadyMadeFileFormat::SetInfoAsker(nullptr);
  RGreetingCardProject::SetInsideQuestion(nullptr);
  RCalendarDateDialogs::SetDialogs(nullptr);
  m_OnlineSession.Close();
  // Cleared after Close, so code that Close reaches can still find the application's session.
  ROnlineSession::SetApplicationSession(nullptr);
  RStandaloneApplication::Shutdown();
  // Stays last: the framework's shut-down above runs while the resource library and the picker
  // module are still loaded.
  FreeLibraries();
}

void RCalimorApplication::FreeLibraries() {
  HINSTANCE resources = AfxGetResourceHandle();
  // The resource manager and MFC both let go of the handle before FreeLibrary unmaps the library;
  // a lookup through it afterwards would read unloaded memory.
  RResourceManager::GetResourceManager().RemoveResourceFile(resources);
  AfxSetResourceHandle(nullptr);
  // When LoadLibraries found no library name, the handle can be the program's own module, which
  // must not be freed here.
  if (resources != nullptr && resources != AfxGetInstanceHandle()) ::FreeLibrary(resources);
  m_hResources = nullptr;
  FreePickerModule();
}

RStandaloneDocument* RCalimorApplication::CreateDocumentObject() { return new RCalimorDocument; }

void RCalimorApplication::AddFileFormats(RFileFormatCollection& formats) { formats.InsertAtEnd(new RZyl5FileFormat()); }

void RCalimorApplication::PositionAndShowMainWindow() { RStandaloneApplication::PositionAndShowMainWindow(); }

bool RCalimorApplication::PromptOpenFileName(RFileFormatCollection& formats, RMBCString& path) {
  const bool chosen = ROpenProjectDialog(formats).Run(path) != FALSE;
  // Applies only to an open dialog reached through the picker. Cancelling posts the file-new
  // command instead of running it here, so this call returns before the picker opens again; the
  // flag is cleared either way and does not affect the next ordinary open.
  if (m_fOpenFromPicker) {
    if (!chosen && m_pMainWnd != nullptr) {
      ::PostMessageA(m_pMainWnd->GetSafeHwnd(), WM_COMMAND, kCmdFileNew, 0);
    } else if (chosen) {
      m_fPickerShown = true;
    }
    m_fOpenFromPicker = false;
  }
  return chosen;
}

RCalimorDocument* RCalimorApplication::CreateProjectDocument(const RProjectParams& params, bool keepOrientation) {
  // A failed creation and a document of another class both end as null here, and callers skip
  // InitialUpdate for null.
  auto* document = dynamic_cast<RCalimorDocument*>(CreateNewDocument(0, 0, RMBCString()));
  if (document != nullptr) {
    try {
      document->CreateProject(params, keepOrientation, true);
    } catch (...) {
      // A project that could not be made leaves no empty document behind.
      document->OnCloseDocument();
      throw;
    }
    // The title contains the project's type name, so it can be set only after CreateProject.
    document->SetDefaultTitle();
  }
  // An exception from CreateProject leaves before this point, so a project that could not be built
  // is not recorded.
  SendAction(new RFileNewAction(params));
  return document;
}

void RCalimorApplication::OnNewProjectCommand(YCommandID command) {
  // Each row gives the type, orientation and paper size for one command; a command of the range
  // without a row does nothing.
  for (const shell::NewProjectRow& row : shell::NewProjectRows()) {
    if (row.command != command) continue;
    if (RCalimorDocument* document =
            CreateProjectDocument(MakeParams(row.projectType, row.orientation, row.paperSize), false)) {
      document->InitialUpdate();
    }
  }
}

void RCalimorApplication::DoPrinterCalibration() {
  PrintCalibrationWizard wizard(kCalibrationCaption, nullptr, 0);
  wizard.DoModal();
}

void RCalimorApplication::OnFileNew() {
  if (m_fOldSelectDialog)
    NewProjectFromSelectDialog();
  else
    NewProjectFromPicker();
  // Set after a cancel too: the next picker is constructed with 1 instead of 0 and no longer
  // counts as the start-up picker.
  m_fPickerShown = true;
}

void RCalimorApplication::NewProjectFromSelectDialog() {
  CSelectProjectDialog dialog;
  dialog.DoModal();
  // The result of DoModal is not used; HasProject alone tells whether the user chose something.
  if (!dialog.HasProject()) return;
  RProjectParams params;
  dialog.GetProjectParams(params);
  if (RCalimorDocument* document = CreateProjectDocument(params, false)) document->InitialUpdate();
}

void RCalimorApplication::NewProjectFromPicker() {
  RProjectPickerDlg picker(m_pMainWnd, m_fPickerShown ? 1 : 0);
  // The handler only sets a flag, which PromptOpenFileName reads and clears when the open dialog
  // has run.
  picker.SetOpenChoiceHandler([this] { SetStartupOpenPending(true); });
  // Kept in a named local so that the returned object lasts through DoModal.
  const auto opener = InstallReadyMadeOpener(picker);
  const INT_PTR result = picker.DoModal();
  if (result == IDOK) {
    RWaitCursor wait;
    if (!picker.HasProject()) return;
    RProjectParams params;
    picker.GetProjectParams(params);
    if (RCalimorDocument* document = CreateProjectDocument(params, false)) {
      // The picker's choices go into the project before InitialUpdate, so the first update of the
      // views already sees them. This is why CreateProjectDocument leaves InitialUpdate to its
      // callers.
      picker.ApplyToNewDocument(document->GetProject());
      document->InitialUpdate();
    }
    return;
  }
  // A pending command of 0 means the picker was simply left. Another value is posted, not sent, so
  // that it runs from the message loop after this function has returned.
  if (const UINT pending = picker.GetPendingCommand(); pending != 0) {
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr) m_pMainWnd->PostMessage(WM_COMMAND, pending, 0);
    RStartupWnd::CloseStartupWindow();
  }
}

void RCalimorApplication::OnCreateStickerFile() {
  RNewLabelDlg label(m_pMainWnd);
  if (label.DoModal() != IDOK) return;
  // New label files go where the picker reads them back; a name without an extension
  // gets the one it offers.
  const std::string folder = UserLabelFolder();
  CFileDialog save(FALSE, "LBL", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, m_pMainWnd);
  // The structure keeps only the pointer, so folder has to outlive DoModal.
  save.m_ofn.lpstrInitialDir = folder.c_str();
  if (save.DoModal() != IDOK || save.GetPathName().IsEmpty()) return;
  try {
    WriteLabelDefinitionFile(label.GetLabelDefinition(), RMBCString(save.GetPathName().GetString()).ToUtf8());
  } catch (YException code) {
    ReportException(code);
  } catch (...) {
    // Any other failure is reported; the label stays unsaved.
    ReportException(kErrUnknownException);
  }
}

void RCalimorApplication::ParseParam(CCommandLineInfo& info, const char* param, BOOL isFlag) {
  if (isFlag) {
    if (const shell::CommandLineName* row = shell::FindCommandLineName(param)) {
      // The first recognised flag creates the record and later ones add to it: a type flag and a
      // paper flag fill one record, and of two type flags the last wins. A record still null tells
      // HandleShellCommand that no such flag was given.
      if (!m_pCommandLineParams) m_pCommandLineParams = std::make_unique<RProjectParams>();
      switch (static_cast<shell::CommandLineKind>(row->kind)) {
        case shell::CommandLineKind::kProjectType:
          m_pCommandLineParams->fProjectType = static_cast<EProjType>(row->value);
          break;
        case shell::CommandLineKind::kOrientation:
          m_pCommandLineParams->fOrientation = row->value;
          break;
        case shell::CommandLineKind::kPaperSize:
          m_pCommandLineParams->fPaperSize = row->value;
          break;
      }
    }
  }
  // Recognised flags are passed on as well, so the framework's parser sees the complete command
  // line.
  RStandaloneApplication::ParseParam(info, param, isFlag);
}

bool RCalimorApplication::HandleShellCommand(CCommandLineInfo& info, BOOL flag) {
  // Moving the record out empties the member, so the flags serve one shell command only.
  std::unique_ptr<RProjectParams> params = std::move(m_pCommandLineParams);
  bool handled = false;
  if (info.m_nShellCommand == CCommandLineInfo::FileNew) {
    try {
      if (params) {
        // Looked up only now because the flags may come in any order, and the type may be set
        // after the record was created.
        params->fProjInfo = GetProjectTypeList().FindByType(params->fProjectType);
        if (RCalimorDocument* document = CreateProjectDocument(*params, false)) document->InitialUpdate();
      } else {
        OnFileNew();
      }
      handled = true;
    } catch (...) {
      // A command that cannot open its project is left to the next handler.
      handled = false;
    }
  }
  // Failure is assumed until the document's OnCmdMsg reports through NotePrintResult, so a file
  // that never opens also ends in exit code 1.
  if (info.m_nShellCommand == CCommandLineInfo::FilePrint || info.m_nShellCommand == CCommandLineInfo::FilePrintTo)
    m_fPrintFailed = true;
  if (!handled) handled = RStandaloneApplication::HandleShellCommand(info, flag);
  // Whatever the start made of the command line, the start-up window goes now, and a
  // picker opened later is no start-up picker (it neither maximises the frame nor
  // ends the program when left).
  RStartupWnd::CloseStartupWindow();
  m_fPickerShown = true;
  // A handled command is not enough: without a main window the result is false.
  return handled && m_pMainWnd != nullptr;
}

RAction* RCalimorApplication::CreateScriptAction(const RMBCString& actionName, RScript& script) {
  if (actionName == RFileNewAction::kActionName) return new RFileNewAction(script);
  return RStandaloneApplication::CreateScriptAction(actionName, script);
}

RMBCString RCalimorApplication::GetApplicationKeyName() { return "Calimor"; }

// The check mark is the setting.
void RCalimorApplication::OnUseOldHeadlineDialog() {
  if (m_pMainWnd == nullptr) return;
  HMENU menu = ::GetMenu(m_pMainWnd->GetSafeHwnd());
  if (menu == nullptr) return;
  // No member holds this setting, so the present mark is read from the menu and its opposite is
  // set.
  const UINT state = ::GetMenuState(menu, kCmdDebugUseOldHeadlineDialog, MF_BYCOMMAND);
  ::CheckMenuItem(menu, kCmdDebugUseOldHeadlineDialog,
                  MF_BYCOMMAND | ((state & MF_CHECKED) ? MF_UNCHECKED : MF_CHECKED));
}

void RCalimorApplication::OnUseOldPathToProject() {
  // The flag changes even when there is no window or menu; only the mark is skipped then. Two
  // calls restore the first state, so a caller that wants a certain value has to compare first.
  m_fOldSelectDialog = !m_fOldSelectDialog;
  if (m_pMainWnd == nullptr) return;
  if (HMENU menu = ::GetMenu(m_pMainWnd->GetSafeHwnd())) {
    ::CheckMenuItem(menu, kCmdDebugUseOldPathToProject,
                    MF_BYCOMMAND | (m_fOldSelectDialog ? MF_CHECKED : MF_UNCHECKED));
  }
}

// Runs for the range from the wide to the tall banner command and disables them while the
// component is absent.
void RCalimorApplication::UpdateBannerCommand(RMFCCommandUI& commandUI) {
  commandUI.Enable(GetComponentManager().IsComponentAvailable(kSpecialHeadline));
}

void RCalimorApplication::OnOnlineConnection() {
  m_OnlineSession.LaunchBrowser(nullptr, m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr);
}

void RCalimorApplication::OnSelectBrowser() {
  m_OnlineSession.EnsureConfiguration(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr,
                                      kBrowserConfiguration, false);
}
