/*
 * Runs the program as an MFC application while serving the framework's own globals and commands.
 * InitInstance prepares the globals and file formats, then hands the command line to MFC, which
 * may open or create a document. Documents come from templates given to RegisterDocument, the
 * first of which has its documents built by CreateDocumentObject. Commands go to the framework's
 * command map first and to MFC when the map does not take them.
 */
#include "RStandaloneApplication.h"

#include <climits>
#include <cstring>
#include <string>

#include "CommandIds.h"
#include "RCommandDispatch.h"
#include "RExceptionGuard.h"
#include "RMenu.h"
#include "RNativeFileFormat.h"
#include "RResourceManager.h"
#include "RStandaloneDocument.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CFileDialog.h"
#include "win/gdi.h"
#include "win/module.h"

namespace {

// The system colours a program may change while it is active (COLOR_SCROLLBAR to
// COLOR_BTNHIGHLIGHT).
constexpr int kSystemColorCount = 21;

// Documents of a template are made by the application, so that the program's
// CreateDocumentObject decides their class.
class RStandaloneDocTemplate : public CMultiDocTemplate {
 public:
  RStandaloneDocTemplate(RStandaloneApplication& application, UINT id, CRuntimeClass* documentClass,
                         CRuntimeClass* frameClass, CRuntimeClass* viewClass, bool first)
      : CMultiDocTemplate(id, documentClass, frameClass, viewClass), m_Application(application), m_fFirst(first) {}

  CDocument* CreateNewDocument() override {
    if (!m_fFirst) return CMultiDocTemplate::CreateNewDocument();
    RStandaloneDocument* document = m_Application.CreateDocumentObject();
    if (document == nullptr) return nullptr;
    // MFC's own version adds the document to the template; this path has to do the same, or the
    // template would not know its document.
    AddDocument(document);
    return document;
  }

 private:
  RStandaloneApplication& m_Application;
  bool m_fFirst;
};

}  // namespace

// Sends each parameter to the application before MFC reads it: ParseCommandLine calls ParseParam
// here, that calls the application's ParseParam, and this one comes back through ParseAsMFC. The
// last-parameter flag is kept in m_fLast because the application's method has no argument for it.
class RStandaloneApplication::RCommandLineInfo : public CCommandLineInfo {
 public:
  explicit RCommandLineInfo(RStandaloneApplication& application) : m_Application(application) {}
  void ParseParam(const char* param, BOOL flag, BOOL last) override {
    m_fLast = last;
    m_Application.ParseParam(*this, param, flag);
  }
  // The qualified call goes to MFC's parser directly; a virtual call would start the round again.
  void ParseAsMFC(const char* param, BOOL flag) { CCommandLineInfo::ParseParam(param, flag, m_fLast); }

 private:
  RStandaloneApplication& m_Application;
  BOOL m_fLast = FALSE;
};

RCommandMap<RStandaloneApplication, RCommandTarget> RStandaloneApplication::m_CommandMap(
    RStandaloneApplication::BuildCommandMap);

void RStandaloneApplication::BuildCommandMap(RCommandMap<RStandaloneApplication, RCommandTarget>& map) {
  map.AddHandlerAndUpdater(kCmdFileNew, &RStandaloneApplication::OnNewCommand, &RCommandTarget::AlwaysEnableCommand);
  map.AddHandlerAndUpdater(kCmdFileOpen, &RStandaloneApplication::OnOpenCommand,
                           &RCommandTarget::AlwaysEnableCommand);
  map.AddHandlerAndUpdater(kCmdFileExit, &RStandaloneApplication::OnExitCommand,
                           &RCommandTarget::AlwaysEnableCommand);
  map.AddHandlerAndUpdater(kCmdFilePrinterAlignment, &RStandaloneApplication::OnPrinterCalibrationCommand,
                           &RCommandTarget::AlwaysEnableCommand);
}

// m_Globals holds addresses of this object and its members, so it must not be used after the
// application is gone.
RStandaloneApplication::RStandaloneApplication(uint32_t flags, UINT templateId, LPCSTR appName)
    : CWinApp(appName), m_Flags(flags), m_TemplateId(templateId), m_ComponentManager(&m_Globals) {
  m_Globals.m_pResourceManager = &RResourceManager::GetResourceManager();
  m_Globals.m_pComponentManager = &m_ComponentManager;
  m_Globals.m_pCaret = &m_Caret;
  m_Globals.m_pCursor = &m_Cursor;
  m_Globals.m_pApplication = this;
}

RStandaloneApplication::~RStandaloneApplication() {
  if (RApplication::m_gsApplicationGlobals == &m_Globals) RApplication::m_gsApplicationGlobals = nullptr;
}

RCommandMapBase* RStandaloneApplication::GetRCommandMap() { return &m_CommandMap; }

BOOL RStandaloneApplication::InitInstance() {
  // The face boxes of the program and its plug-ins are filled from this list.
  m_Globals.BuildFontList();
  // started stays false if Initialize throws, so an exception and a plain failure end the same
  // way.
  bool started = false;
  framework::RunGuarded([&] { started = Initialize(&m_Globals); });
  if (!started) return FALSE;
  // The formats must be in place before the shell command, which may open a file named on the
  // command line.
  AddFileFormats(m_FileFormats);
  LoadStdProfileSettings();
  RCommandLineInfo info(*this);
  ParseCommandLine(info);
  return HandleShellCommand(info, TRUE) ? TRUE : FALSE;
}

int RStandaloneApplication::ExitInstance() {
  Shutdown();
  return CWinApp::ExitInstance();
}

bool RStandaloneApplication::Initialize(RApplicationGlobals* globals) { return RApplication::Initialize(globals); }

void RStandaloneApplication::Shutdown() {
  if (m_fAppColorsSet) RestoreSystemColors();
  RApplication::Shutdown();
}

BOOL RStandaloneApplication::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  BOOL handled = FALSE;
  // A failure inside the map ends the command here with FALSE; a command that the map merely does
  // not take goes on to MFC.
  if (!framework::RunGuarded([&] { handled = framework::DispatchCommandMap(*this, id, code, extra, handlerInfo); }))
    return FALSE;
  if (handled) return TRUE;
  return CWinApp::OnCmdMsg(id, code, extra, handlerInfo);
}

// The order of calls matters: the first template is the one CreateDocumentObject uses, and kind in
// CreateNewDocument counts templates in this order.
void RStandaloneApplication::RegisterDocument(UINT templateId, CRuntimeClass* documentClass,
                                              CRuntimeClass* frameClass, CRuntimeClass* viewClass) {
  auto* docTemplate = new RStandaloneDocTemplate(*this, templateId, documentClass, frameClass, viewClass,
                                                 m_pFirstTemplate == nullptr);
  if (m_pFirstTemplate == nullptr) m_pFirstTemplate = docTemplate;
  AddDocTemplate(docTemplate);
}

// Returns a document that no template knows yet; the template's CreateNewDocument adds it. An
// object of another class is deleted and null comes back.
RStandaloneDocument* RStandaloneApplication::CreateDocumentObject() {
  if (m_pFirstTemplate == nullptr || m_pFirstTemplate->m_pDocClass == nullptr) return nullptr;
  CObject* object = m_pFirstTemplate->m_pDocClass->CreateObject();
  auto* document = dynamic_cast<RStandaloneDocument*>(object);
  if (document == nullptr) delete object;
  return document;
}

RStandaloneDocument* RStandaloneApplication::CreateNewDocument(uint32_t kind, uint32_t, const RMBCString& path) {
  POSITION position = GetFirstDocTemplatePosition();
  CDocTemplate* docTemplate = nullptr;
  // kind 0 takes one step and gives the first template, kind 1 takes two. A kind past the end
  // gives the last template: with two templates, 5 stops after the second.
  for (uint32_t index = 0; position != nullptr && index <= kind; ++index) docTemplate = GetNextDocTemplate(position);
  if (docTemplate == nullptr) return nullptr;
  auto* document = dynamic_cast<RStandaloneDocument*>(docTemplate->OpenDocumentFile(nullptr));
  // The path just names the new document; no file is read here, and FALSE keeps the name out of
  // the recent file list.
  if (document != nullptr && !path.IsEmpty()) document->SetPathName(path.GetBuffer(), FALSE);
  return document;
}

RStandaloneDocument* RStandaloneApplication::OpenFile(const RMBCString& path) {
  return dynamic_cast<RStandaloneDocument*>(OpenDocumentFile(path.GetBuffer()));
}

RMBCString RStandaloneApplication::GetApplicationPath() {
  char buffer[PATH_MAX] = {};
  // A length equal to the buffer size means that the name was cut off, so it is not used.
  const DWORD length = ::GetModuleFileNameA(nullptr, buffer, sizeof(buffer));
  RMBCString path(length > 0 && length < sizeof(buffer) ? buffer : "");
  const char* text = path.GetBuffer();
  const char* slash = strrchr(text, '/');
  if (slash == nullptr) return "./";
  // The + 1 keeps the slash: /opt/app/run has its last slash at 8, and the first 9 characters are
  // /opt/app/.
  return RMBCString(std::string(text, static_cast<size_t>(slash - text) + 1).c_str());
}

RMenu* RStandaloneApplication::GetApplicationMenu() {
  if (m_pMainWnd == nullptr || m_pMainWnd->GetSafeHwnd() == nullptr) return nullptr;
  HMENU menu = ::GetMenu(m_pMainWnd->GetSafeHwnd());
  // Each call makes a new RMenu, which passes to the caller.
  return menu != nullptr ? new RMenu(menu) : nullptr;
}

void RStandaloneApplication::InitializeSystemColorSettings() {
  m_SystemColors.clear();
  for (int index = 0; index < kSystemColorCount; ++index) m_SystemColors.push_back(::GetSysColor(index));
}

// The window layer keeps one fixed scheme, so the application's colours are the
// system's; what stays is the state the frames ask about.
void RStandaloneApplication::SetAppColors() { m_fAppColorsSet = true; }

void RStandaloneApplication::RestoreSystemColors() { m_fAppColorsSet = false; }

// An index outside the saved list, or one asked for before the colours were saved, gives the
// current system colour.
DWORD RStandaloneApplication::GetSavedSystemColor(int index) const {
  if (index >= 0 && index < static_cast<int>(m_SystemColors.size())) return m_SystemColors[static_cast<size_t>(index)];
  return ::GetSysColor(index);
}

void RStandaloneApplication::AddFileFormats(RFileFormatCollection& formats) {
  formats.InsertAtEnd(new RNativeFileFormat());
}

void RStandaloneApplication::DoPrinterCalibration() {}

bool RStandaloneApplication::PromptOpenFileName(RFileFormatCollection& formats, RMBCString& path) {
  RFileTypeCollection types;
  formats.GetLoadFileTypes(types);
  const RMBCString filter = types.GetFileDialogFilterString();
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     filter.IsEmpty() ? nullptr : filter.GetBuffer(), m_pMainWnd);
  // path stays as it was when the user cancels.
  if (dialog.DoModal() != IDOK) return false;
  path = static_cast<LPCSTR>(dialog.GetPathName());
  return true;
}

void RStandaloneApplication::OnFileNew() { CreateNewDocument(0, 0, RMBCString()); }

void RStandaloneApplication::OnFileOpen() {
  RMBCString path;
  if (PromptOpenFileName(m_FileFormats, path)) OpenFile(path);
}

void RStandaloneApplication::PositionAndShowMainWindow() {
  if (m_pMainWnd == nullptr) return;
  m_pMainWnd->ShowWindow(m_nCmdShow);
  // Paints at once instead of waiting for the message loop.
  m_pMainWnd->UpdateWindow();
}

void RStandaloneApplication::PositionAndHideMainWindow() {
  if (m_pMainWnd != nullptr) m_pMainWnd->ShowWindow(SW_HIDE);
}

void RStandaloneApplication::ParseParam(CCommandLineInfo& info, const char* param, BOOL isFlag) {
  // Calling ParseParam on the application's own info would lead straight back here without end, so
  // that type is sent to MFC's parser instead.
  if (auto* own = dynamic_cast<RCommandLineInfo*>(&info)) {
    own->ParseAsMFC(param, isFlag);
  } else {
    info.ParseParam(param, isFlag, FALSE);
  }
}

bool RStandaloneApplication::HandleShellCommand(CCommandLineInfo& info, BOOL) {
  return ProcessShellCommand(info) != FALSE;
}

RMBCString RStandaloneApplication::GetApplicationKeyName() { return m_pszAppName != nullptr ? m_pszAppName : ""; }
