#include "RCalimorDocument.h"

#include <string>

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCalimorApplication.h"
#include "RExceptionGuard.h"
#include "RPrintManager.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RProjectKinds.h"
#include "RProjectParams.h"
#include "RResourceManager.h"
#include "RZyl5FileFormat.h"
#include "RZyl5ReadyMadeFileFormat.h"
#include "mfc/CWinApp.h"
#include "mfc/FrameIds.h"

namespace {

constexpr uint32_t kUntitledString = 7943;
constexpr int32_t kLabelCategory = 6;
constexpr int32_t kRoundLabelCategory = 16;

// The number the framework appended to its untitled name.
std::string UntitledNumber(const std::string& title) {
  size_t start = title.size();
  while (start > 0 && title[start - 1] >= '0' && title[start - 1] <= '9') --start;
  return title.substr(start);
}

}  // namespace

IMPLEMENT_DYNCREATE(RCalimorDocument, RStandaloneDocument)

RCalimorDocument::RCalimorDocument() = default;

RCalimorDocument::~RCalimorDocument() = default;

// The project class of the record's category.
RProject& RCalimorDocument::CreateProject(const RProjectParams& params, bool keepOrientation, bool initialize) {
  if (IsActive() && m_pProject != nullptr) m_pProject->Deactivate();
  m_pProject.reset(CreateProjectOfKind(this, params, keepOrientation));
  m_pProject->Initialize(GetPrinter(), !initialize, false);
  if (IsActive()) m_pProject->Activate();
  InvalidateAllViews(true);
  return *m_pProject;
}

RProject& RCalimorDocument::CreateProject(const RProjectParams& params, bool initialize) {
  return CreateProject(params, true, initialize);
}

void RCalimorDocument::DeleteContents() {
  if (IsActive() && m_pProject != nullptr) m_pProject->Deactivate();
  m_pProject.reset();
  m_pMergeData.reset();
  m_MergeListKind = 0;
  RStandaloneDocument::DeleteContents();
}

void RCalimorDocument::OnXActivate(bool activate) {
  const bool changed = IsActive() != activate;
  RStandaloneDocument::OnXActivate(activate);
  if (changed && m_pProject != nullptr) m_pProject->SetActive(activate);
}

// MFC's print-at-once of the command line prints on the default printer; a print
// that fails or prints nothing makes the program end with a failure.
BOOL RCalimorDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  if (id == ID_FILE_PRINT_DIRECT && code == CN_COMMAND) {
    if (handlerInfo != nullptr) return TRUE;
    const bool printed = CanPrint() && PreparePrinting(true) && m_pProject->Print(nullptr);
    if (auto* application = dynamic_cast<RCalimorApplication*>(AfxGetApp())) application->NotePrintResult(printed);
    return TRUE;
  }
  return RStandaloneDocument::OnCmdMsg(id, code, extra, handlerInfo);
}

RFileFormatCollection& RCalimorDocument::GetSaveFileFormats() {
  if (!m_pSaveFormats) {
    m_pSaveFormats = std::make_unique<RFileFormatCollection>();
    m_pSaveFormats->InsertAtEnd(new RZyl5FileFormat(this));
    const RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
    if (globals != nullptr && globals->m_fAuthoring) m_pSaveFormats->InsertAtEnd(new RZyl5ReadyMadeFileFormat(this));
  }
  return *m_pSaveFormats;
}

bool RCalimorDocument::CanPrint() { return m_pProject != nullptr && m_pProject->CanPrint(); }

// Printing at once skips the print dialog, except for labels: their sheet needs the
// dialog's choices.
bool RCalimorDocument::PreparePrinting(bool printAtOnce) {
  if (m_pProject == nullptr) return false;
  const int32_t category = m_pProject->GetCategory();
  if (printAtOnce && category != kLabelCategory && category != kRoundLabelCategory) return true;
  return m_pProject->ShowPrintDialog();
}

void RCalimorDocument::Print(RCancelPrintingSignal* cancelSignal) {
  if (m_pProject != nullptr) m_pProject->Print(cancelSignal);
}

void RCalimorDocument::SetDefaultTitle() {
  if (m_pProject == nullptr) return;
  const RMBCString untitled = RResourceManager::GetResourceManager().GetResourceString(kUntitledString);
  const std::string number = UntitledNumber(static_cast<LPCSTR>(GetTitle()));
  const RMBCString title = m_pProject->GetProjectTypeName() + " " + number.c_str() + "- " + untitled;
  SetTitle(title.GetBuffer());
}

RPrinter* RCalimorDocument::GetPrinter() {
  RPrinter* own = RStandaloneDocument::GetPrinter();
  return own != nullptr ? own : RPrintManager::GetPrintManager().GetDefaultPrinter();
}

RPrinter* RCalimorDocument::SetPrinter(RPrinter* printer) {
  RPrinter* previous = RStandaloneDocument::GetPrinter();
  RStandaloneDocument::SetPrinter(printer);
  return previous;
}
