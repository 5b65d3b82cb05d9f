/*
 * Keeps one project as the content of a framework document and passes view lookup, drawing,
 * printing and the title on to it. CreateProject replaces m_pProject and initialises it for the
 * printer; before that, and after DeleteContents, the project is null and the methods fall back on
 * RStandaloneDocument or return an empty result. Project and document share their active state, so
 * a project is deactivated before it is dropped and a new one activated once initialised.
 * Command-line printing enters through OnCmdMsg, which reports the result to the application.
 */
#include "RCalimorDocument.h"

#include <string>

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCalimorApplication.h"
#include "RCalimorMainframe.h"
#include "RDrawingSurface.h"
#include "RAlert.h"
#include "ErrorCodes.h"
#include "FrameworkErrors.h"
#include "RExceptionGuard.h"
#include "RLabelProject.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RPrintManager.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RProjectKinds.h"
#include "RProjectParams.h"
#include "RResourceManager.h"
#include "RUndoManager.h"
#include "RZyl5FileFormat.h"
#include "RZyl5ReadyMadeFileFormat.h"
#include "StringIds.h"
#include "mfc/CWinApp.h"
#include "mfc/FrameIds.h"

namespace {

constexpr uint32_t kUntitledString = kStrUntitled;
constexpr uint32_t kPaperNotSupportedAlert = kStrPaperNotSupportedAlert;
constexpr uint32_t kNothingToPrintAlert = kStrNothingPrintedAlert;

// The number the framework appended to its untitled name.
std::string UntitledNumber(const std::string& title) {
  // Walks back over the trailing digits: for "Name12" start goes from 6 to 4 and the result is
  // "12". A title without digits at its end gives an empty string.
  size_t start = title.size();
  while (start > 0 && title[start - 1] >= '0' && title[start - 1] <= '9') --start;
  return title.substr(start);
}

// The printer test page (13) and the categories from 18 up have no project class.
bool CreatesProject(int32_t category) { return category >= 0 && category != 13 && category < 18; }

// The command line prints without a dialog: a label sheet its chosen labels, or
// every free one when none is chosen.
bool PreparedWithoutDialog(RProject& project) {
  // A count of 0 means no label was chosen and none was free, so there is nothing to print.
  if (auto* labels = dynamic_cast<RLabelProject*>(&project)) return labels->ChooseFreeLabelsIfNone() > 0;
  return true;
}

}  // namespace

IMPLEMENT_DYNCREATE(RCalimorDocument, RStandaloneDocument)

RCalimorDocument::RCalimorDocument() = default;

RCalimorDocument::~RCalimorDocument() = default;

// The project class of the record's category, laid out with the orientation kept as
// the panels' loading flag; a new project whose paper the printer lacks says so.
RProject* RCalimorDocument::CreateProject(const RProjectParams& params, bool keepOrientation, bool initialize) {
  if (IsActive() && m_pProject != nullptr) m_pProject->Deactivate();
  // The new project is built before reset deletes the old one, so both exist for a moment.
  // Category 17 gets a project; 13 and 18 give null, and the old project is gone then too.
  m_pProject.reset(CreatesProject(params.fProjInfo.fCategory) ? CreateProjectOfKind(this, params, keepOrientation)
                                                               : nullptr);
  if (m_pProject == nullptr) return nullptr;
  // Initialize comes before Activate, so a project is not activated until it has its printer and
  // layout.
  m_pProject->Initialize(GetPrinter(), keepOrientation, initialize);
  if (IsActive()) m_pProject->Activate();
  InvalidateAllViews(true);
  return m_pProject.get();
}

RProject& RCalimorDocument::CreateProject(const RProjectParams& params, bool initialize) {
  RProject* project = CreateProject(params, true, initialize);
  // This overload returns a reference and cannot report failure as null, so a record without a
  // project class becomes a damaged-file error.
  if (project == nullptr) throw YException(kErrDamagedFile);
  return *project;
}

RView* RCalimorDocument::GetActiveView() {
  RPanel* panel = m_pProject ? m_pProject->GetCurrentPanel() : nullptr;
  // Without a project, a current panel or a panel view, the framework's choice of view is used.
  if (RPanelView* view = panel ? panel->GetPanelView() : nullptr) return view;
  return RStandaloneDocument::GetActiveView();
}

void RCalimorDocument::DeleteContents() {
  // The project is told while it still exists; the merge data goes after it, and the framework
  // clears its own part last.
  if (IsActive() && m_pProject != nullptr) m_pProject->Deactivate();
  m_pProject.reset();
  m_pMergeData.reset();
  m_MergeListKind = 0;
  RStandaloneDocument::DeleteContents();
}

void RCalimorDocument::OnXActivate(bool activate) {
  // Compared before the framework's call, which may change what IsActive returns. A repeated
  // activation does not reach the project, but the status bar is laid out again each time.
  const bool changed = IsActive() != activate;
  RStandaloneDocument::OnXActivate(activate);
  if (changed && m_pProject != nullptr) m_pProject->SetActive(activate);
  if (auto* frame = dynamic_cast<RCalimorMainframe*>(AfxGetMainWnd())) frame->UpdateStatusBarLayout();
}

// MFC's print-at-once of the command line prints on the default printer; a print
// that fails or prints nothing makes the program end with a failure.
BOOL RCalimorDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  if (id == ID_FILE_PRINT_DIRECT && code == CN_COMMAND) {
    // MFC passes handler information when it only asks whether the command has a handler, so
    // nothing may be printed here.
    if (handlerInfo != nullptr) return TRUE;
    bool printed = false;
    // CanPrint is false without a project, so the branches below can use m_pProject freely. The
    // alert about the paper is shown only when there is a project.
    if (!CanPrint()) {
      if (m_pProject != nullptr) RAlert().AlertUser(kPaperNotSupportedAlert);
    } else if (!PreparedWithoutDialog(*m_pProject)) {
      RAlert().AlertUser(kNothingToPrintAlert);
    } else {
      printed = m_pProject->Print(nullptr);
    }
    // Reached from each branch, so a refused print is reported as false just like a failed one.
    if (auto* application = dynamic_cast<RCalimorApplication*>(AfxGetApp())) application->NotePrintResult(printed);
    return TRUE;
  }
  return RStandaloneDocument::OnCmdMsg(id, code, extra, handlerInfo);
}

const RFontSizeInfo* RCalimorDocument::GetFontSizeInfo() {
  // The pointer leads into the project and is valid only until the project is replaced or deleted.
  return m_pProject ? &m_pProject->GetProjInfo().fFontSizes : nullptr;
}

RFileFormatCollection& RCalimorDocument::GetSaveFileFormats() {
  // Built on the first call and then kept, so a change of the authoring flag after that does not
  // alter the list.
  if (!m_pSaveFormats) {
    m_pSaveFormats = std::make_unique<RFileFormatCollection>();
    m_pSaveFormats->InsertAtEnd(new RZyl5FileFormat(this));
    const RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
    if (globals != nullptr && globals->m_fAuthoring) m_pSaveFormats->InsertAtEnd(new RZyl5ReadyMadeFileFormat(this));
  }
  return *m_pSaveFormats;
}

void RCalimorDocument::OnSave() {
  RUndoManager& undo = GetUndoManager();
  const RMBCString path = GetDocumentFilename();
  // A clean document loaded from a ready-made file is marked dirty before the framework's save
  // sees it. Documents without a file name and those already dirty go on unchanged.
  if (!undo.IsDocDirty() && !path.IsEmpty() && RZyl5ReadyMadeFileFormat().CheckFile(path)) undo.ForceDocDirty();
  RStandaloneDocument::OnSave();
}

RStandaloneDocument* RCalimorDocument::CreateCopy() { return new RCalimorDocument; }

RBitmapImage* RCalimorDocument::GetPreviewBitmap(const RIntSize& size, const RSolidColor& background, int bitDepth) {
  return m_pProject ? m_pProject->CreatePreviewBitmap(size, RColor(background), bitDepth) : nullptr;
}

bool RCalimorDocument::CanPrint() { return m_pProject != nullptr && m_pProject->CanPrint(); }

// Printing at once skips the print dialog; labels print the saved choice of labels,
// every free one when none is chosen.
bool RCalimorDocument::PreparePrinting(bool printAtOnce) {
  if (m_pProject == nullptr) return false;
  // Labels and round labels choose the labels to print in their dialog.
  const int32_t category = m_pProject->GetCategory();
  // Categories 6 and 16 go to the dialog even when printing at once: category 5 with printAtOnce
  // returns true here, category 6 returns what the dialog says.
  if (printAtOnce && category != 6 && category != 16) return true;
  return m_pProject->ShowPrintDialog();
}

void RCalimorDocument::Print(RCancelPrintingSignal* cancelSignal) {
  if (m_pProject != nullptr) m_pProject->Print(cancelSignal);
}

void RCalimorDocument::SetDefaultTitle() {
  if (m_pProject == nullptr) return;
  const RMBCString untitled = RResourceManager::GetResourceManager().GetResourceString(kUntitledString);
  const std::string number = UntitledNumber(static_cast<LPCSTR>(GetTitle()));
  // With the type name "Banner", a framework title ending in 3 and the string "Untitled", the
  // title becomes "Banner 3- Untitled". The number is taken from the end of the old title, so a
  // second call would normally no longer find it.
  const RMBCString title = m_pProject->GetProjectTypeName() + " " + number.c_str() + "- " + untitled;
  SetTitle(title.GetBuffer());
}

RPrinter* RCalimorDocument::GetPrinter() {
  RPrinter* own = RStandaloneDocument::GetPrinter();
  // A document without a printer of its own follows the default printer as it is at each call.
  return own != nullptr ? own : RPrintManager::GetPrintManager().GetDefaultPrinter();
}

RPrinter* RCalimorDocument::SetPrinter(RPrinter* printer) {
  // Asks the framework directly, not the override above, so a document without its own printer
  // returns null and not the default printer.
  RPrinter* previous = RStandaloneDocument::GetPrinter();
  RStandaloneDocument::SetPrinter(printer);
  return previous;
}

RDocument::YViewIndex RCalimorDocument::GetViewIndex(const RView* view) {
  const auto* panelView = dynamic_cast<const RPanelView*>(view);
  if (m_pProject == nullptr || panelView == nullptr) return RStandaloneDocument::GetViewIndex(view);
  for (int32_t index = 0; index < m_pProject->GetPanelCount(); ++index)
    if (m_pProject->GetPanel(index)->GetPanelView() == panelView) return index;
  // A panel view that belongs to none of this project's panels gives -1; it is not passed on to
  // the framework.
  return -1;
}

RView* RCalimorDocument::GetViewByIndex(YViewIndex index) {
  if (m_pProject == nullptr) return RStandaloneDocument::GetViewByIndex(index);
  RPanel* panel = m_pProject->GetPanel(index);
  return panel != nullptr ? panel->GetPanelView() : nullptr;
}

void RCalimorDocument::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                              const RRealSize& size) {
  // The framework draws first, so the project's output lies on top of it.
  RStandaloneDocument::Render(surface, transform, clip, size);
  if (m_pProject == nullptr) return;
  if (surface.IsPrinting()) {
    RPrinter printer;
    m_pProject->PrintToSurface(&surface, transform, &printer, clip, nullptr);
  } else {
    m_pProject->Render(surface, transform, clip);
  }
}
