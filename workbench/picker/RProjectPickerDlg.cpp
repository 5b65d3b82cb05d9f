/*
 * Drives the project picker as a sequence of steps, each shown by a child page inside one dialog.
 * Pages report through kStepMessage, and OnStep prepares the page for the requested step, shows it
 * and records the step. The pages keep their selections while hidden; Choices gathers them
 * whenever a search or the final result needs them. Finish copies the chosen record and closes
 * with IDOK, after which GetProjectParams and ApplyToNewDocument hand the result to the caller.
 */
#include "RProjectPickerDlg.h"

#include "CommandIds.h"
#include "InterfaceIds.h"
#include "PickerModule.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RDateTimeInterface.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RStartupWnd.h"
#include "RWaitCursor.h"
#include "mfc/CWinApp.h"
#include "mfc/ModuleState.h"

using namespace picker;

namespace {

constexpr int kCalendarGroup = 9;

uint32_t ApplicationPaperRegion() {
  const RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  // Without application globals, the region of a default-constructed set is used.
  return globals ? globals->m_PaperRegion : RApplicationGlobals().m_PaperRegion;
}

}  // namespace

BEGIN_MESSAGE_MAP(RProjectPickerDlg, CDialog)
  ON_MESSAGE(RProjectPickerDlg::kStepMessage, &RProjectPickerDlg::OnStep)
  ON_WM_CLOSE()
  ON_WM_NCLBUTTONDOWN()
  ON_WM_PALETTECHANGED()
  ON_WM_ACTIVATE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

RProjectPickerDlg::RProjectPickerDlg(CWnd* parent, uint8_t startupOver)
    : CDialog(1705, parent),
      fChosenInfo(GetProjectTypeList().FindByType(0)),
      fStartupOver(startupOver),
      fPaperRegion(ApplicationPaperRegion()),
      fLabelFolders(LabelFolders()) {
  fProjectPage.SetStartupOver(startupOver != 0);
  // Templates, bitmaps and strings loaded by id come from the picker's library until
  // the destructor.
  fPreviousResources = AfxGetResourceHandle();
  if (HMODULE picker = PickerModule()) AfxSetResourceHandle(picker);
}

RProjectPickerDlg::~RProjectPickerDlg() {
  fProjectList.Empty();
  AfxSetResourceHandle(fPreviousResources);
}

// Without the picker's library there are no templates to show, so the call counts as cancelled.
INT_PTR RProjectPickerDlg::DoModal() {
  if (!PickerModule()) return IDCANCEL;
  return CDialog::DoModal();
}

BOOL RProjectPickerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow(CWnd::FromHandle(::GetDesktopWindow()));
  // The region is tested as a bit mask: 2 and 3 both select paper size 2, while 1 keeps the
  // initial size.
  if (fPaperRegion & 2) fPaperSize = 2;
  fFormatsPage.SetPaperRegion(fPaperRegion);
  fThemePage.SetPaperRegion(fPaperRegion);
  fCustomizePage.SetPaperRegion(fPaperRegion);
  fCustomizePage.SetProjectList(&fProjectList);
  fProjectList.Empty();
  // Built-in records go in before the label files, so a lookup by type meets the built-in one
  // first.
  fProjectList.AddBuiltIns(GetProjectTypeList());
  for (const std::string& folder : fLabelFolders) fProjectList.AddLabelFiles(folder);
  fCurrentStep = kStepGroups;
  fBackground = 25001;
  ShowPage(fProjectPage, 27844, fBackground);
  if (!fStartupOver) {
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd) main->ShowWindow(SW_MAXIMIZE);
  }
  return TRUE;
}

// Page windows are made on first need. The page learns its picker before Create, because its
// OnInitDialog already runs inside that call.
void RProjectPickerDlg::EnsurePage(RBitmapPPage& page) {
  if (page.m_hWnd) return;
  page.SetPicker(this);
  page.Create(page.m_lpszTemplateName, this);
}

// The background is set before the page appears, and the old page is hidden before the new one
// shows. A caption that fails to load leaves the previous title.
void RProjectPickerDlg::ShowPage(RBitmapPPage& page, int captionId, int background) {
  EnsurePage(page);
  CString caption;
  if (caption.LoadString(captionId)) SetWindowText(caption);
  page.SetBackgroundBitmap(background);
  if (fShownPage && fShownPage != &page) fShownPage->ShowWindow(SW_HIDE);
  page.ShowWindow(SW_SHOW);
  fShownPage = &page;
}

// Clears what earlier runs through the steps left on the later pages, so choices made for one
// group do not carry over to another. It also takes the group's background, for example 25075 for
// group 4; an unknown group keeps the last one.
void RProjectPickerDlg::ResetLaterPages(int defaultFormat) {
  const int group = fProjectPage.GetChosenGroup();
  const RProjectEntry* entry = FindProjectEntry(group);
  fBackground = entry ? entry->fConstructionBitmap : fBackground;
  fFormatsPage.Reset(group, defaultFormat);
  fFormatsPage.SelectFormat(defaultFormat);
  fThemePage.ResetSelection();
  fPhotoThemePage.ResetSelection();
  fCustomizePage.ResetSelection();
}

LRESULT RProjectPickerDlg::OnStep(WPARAM stepCode, LPARAM argument) {
  const int step = static_cast<int>(stepCode);
  const int group = fProjectPage.GetChosenGroup();
  switch (step) {
    case kStepCancelOrBack:
      // OnCancel may call OnStep again for the step before. That inner call records its own step,
      // so this one returns without touching fCurrentStep.
      OnCancel();
      return 0;
    case kStepGroups:
      ShowPage(fProjectPage, 27844, 25001);
      break;
    case kStepCalendarType:
      fTypePage.SetConstruction(fConstructionPage.GetSelection());
      ShowPage(fTypePage, 27846, 25078);
      fTypePage.SetGroup(group);
      break;
    case kStepConstruction:
      fConstructionPage.SetGroup(group);
      // Argument 0 means arriving afresh and starts the later choices over; OnCancel passes 1 when
      // going back, which keeps them.
      if (argument == 0) {
        fConstructionPage.SelectOption(kReadyMade);
        ResetLaterPages(DefaultFormat(group));
      }
      ShowPage(fConstructionPage, 27845, ConstructionBackground(group));
      break;
    case kStepFormat: {
      // Group 15 starts over with format 1 each time it gets here; other groups keep the format
      // they have.
      if (group == 15) ResetLaterPages(1);
      fFormatsPage.SetConstruction(fConstructionPage.GetSelection());
      EnsurePage(fFormatsPage);
      fFormatsPage.LayOut();
      MSG pending;
      // Drops left-button messages still in the queue, so the second click of a double click does
      // not land on the page about to appear.
      while (::PeekMessageA(&pending, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_REMOVE)) {
      }
      ShowPage(fFormatsPage, 27847, group == 15 ? 25076 : fBackground);
      break;
    }
    case kStepTheme:
      if (group == 11) ResetLaterPages(1);
      fFormatsPage.SetConstruction(fConstructionPage.GetSelection());
      EnsurePage(fThemePage);
      fThemePage.FillForGroup(group);
      fThemePage.FillGrid();
      ShowPage(fThemePage, 27850, group == 11 ? 25077 : fBackground);
      break;
    case kStepPhotoTheme:
      ResetLaterPages(1);
      fFormatsPage.SetConstruction(fConstructionPage.GetSelection());
      EnsurePage(fPhotoThemePage);
      fPhotoThemePage.FillGrid();
      ShowPage(fPhotoThemePage, 27930, 25306);
      break;
    case kStepCustomize:
      // With nothing found the page has sent the picker back already.
      if (!ShowCustomizePage()) return 0;
      break;
    case kStepFinish:
      Finish();
      break;
    case kStepClose:
      CloseCancelled();
      break;
    default:
      return 0;
  }
  // Reached only by steps carried out here. OnCancel relies on this value to find the way back.
  fCurrentStep = step;
  return 0;
}

// Everything the search depends on is set before Search runs, and the page is shown only if
// something was found. The paper size worked out here stays in fPaperSize, where Finish picks it
// up.
bool RProjectPickerDlg::ShowCustomizePage() {
  const PickerChoices choices = Choices();
  const int group = choices.group;
  EnsurePage(fCustomizePage);
  fCustomizePage.SetGroup(group);
  const ReadyMadeSearch search = ReadyMadeSearchFor(choices, fPhotoThemePage.GetThemeValue());
  fCustomizePage.ResetKitDisplay();
  fCustomizePage.SetSearch(search.type, search.types);
  fPaperSize = CustomizePaperSize(choices, fPaperSize, fThemePage.GetPaperSize());
  if (group == 9) fCustomizePage.SetCalendarOrientation(choices.calendarOrientation);
  fCustomizePage.SetPaperSize(fPaperSize);
  fCustomizePage.SetThemeValue(CustomizeTheme(group, fThemePage.GetThemeValue()));
  int found = 0;
  {
    RWaitCursor wait;
    found = fCustomizePage.Search();
  }
  if (found == 0) return false;
  ShowPage(fCustomizePage, 27851, group == 3 ? 25074 : fBackground);
  return true;
}

picker::PickerChoices RProjectPickerDlg::Choices() const {
  PickerChoices choices;
  choices.group = fProjectPage.GetChosenGroup();
  choices.construction = fConstructionPage.GetSelection();
  choices.format = fFormatsPage.GetSelection();
  choices.formatPaperSize = fFormatsPage.GetPaperSize();
  choices.stickerIndex = fFormatsPage.GetStickerIndex();
  choices.calendarType = fTypePage.GetSelection();
  choices.calendarOrientation = fTypePage.GetOrientation();
  choices.paperRegion = fPaperRegion;
  return choices;
}

void RProjectPickerDlg::Finish() {
  const PickerChoices choices = Choices();
  if (FinishConstruction(choices) == kReadyMade) {
    // This path fills in no project record, so the dialog result is IDCANCEL and fHasProject stays
    // as it was.
    CloseCancelled();
    RStartupWnd::CloseStartupWindow();
    return;
  }
  const BlankProject project = FinishBlank(choices, fOrientation, fPaperSize);
  // A hidden type has no entry: the first visible type of the group stands in.
  const RProjInfo* info =
      fProjectList.FindOrFirstOf(project.type, GroupBlankTypes(choices.group, choices.paperRegion));
  if (!info) {
    CloseCancelled();
    return;
  }
  // The record is copied before the list is emptied, since `info` points into the list and a label
  // file's record is destroyed with it.
  fChosenInfo = *info;
  fProjectType = info->fProjectType;
  fOrientation = project.orientation;
  fPaperSize = project.paperSize;
  fProjectList.Empty();
  fHasProject = 1;
  Close(IDOK);
  RStartupWnd::CloseStartupWindow();
}

void RProjectPickerDlg::CloseCancelled() {
  fProjectList.Empty();
  Close(IDCANCEL);
}

void RProjectPickerDlg::Close(int result) {
  fClosed = true;
  EndDialog(result);
}

// Carries the user's choice only after Finish has accepted one; until then the record is that of
// type 0.
void RProjectPickerDlg::GetProjectParams(RProjectParams& params) const {
  params.fProjectType = fChosenInfo.fProjectType;
  params.fProjInfo = fChosenInfo;
  params.fOrientation = fOrientation;
  params.fPaperSize = fPaperSize;
}

// Puts the start date chosen on the type page into the date interfaces of each panel. Projects of
// other groups are left unchanged.
void RProjectPickerDlg::ApplyToNewDocument(RProject* project) const {
  if (project == nullptr || fProjectPage.GetChosenGroup() != kCalendarGroup) return;
  const RDateTime start = fTypePage.GetStartDate().ToDateTime();
  for (int32_t i = 0; i < project->GetPanelCount(); ++i) {
    RPanel* panel = project->GetPanel(i);
    RPanelView* view = panel ? panel->GetPanelView() : nullptr;
    if (view == nullptr) continue;
    RArray<RInterface*> interfaces;
    view->CreateInterfaceCollection(kDateTimeInterfaceId, interfaces, true, false);
    for (RInterface* found : interfaces) {
      if (auto* dateTime = dynamic_cast<RDateTimeInterface*>(found)) dateTime->SetDateTime(start, false);
      // The collection is handed over to this loop, so each interface is deleted, whether or not
      // it takes a date.
      delete found;
    }
  }
}

void RProjectPickerDlg::OnCancel() {
  if (!fBackAllowed) {
    // Back is switched off by the title bar's close box, and then the whole picker closes from
    // whatever step it is on. OnClose posts the exit command itself on that route.
    CloseCancelled();
    return;
  }
  const int next = BackStep(fCurrentStep, fProjectPage.GetChosenGroup());
  if (next == kStepClose) {
    CloseCancelled();
    // Leaving the picker during startup also ends the program.
    if (!fStartupOver) PostExitToMainWindow();
    return;
  }
  OnStep(next, next == kStepConstruction ? 1 : 0);
}

void RProjectPickerDlg::OnOK() {
  // Enter belongs to the page on view, which decides the next step itself.
  if (fShownPage) fShownPage->OnOK();
}

void RProjectPickerDlg::OnClose() {
  // Posted ahead of the exit command, so the step is queued first.
  PostMessage(kStepMessage, kStepCancelOrBack, 0);
  if (!fStartupOver) PostExitToMainWindow();
}

void RProjectPickerDlg::OnNcLButtonDown(UINT hitTest, CPoint point) {
  // The button press arrives before WM_CLOSE, so OnCancel already finds going back switched off
  // when the posted step reaches it.
  if (hitTest == HTCLOSE) fBackAllowed = 0;
  CDialog::OnNcLButtonDown(hitTest, point);
}

RBitmapPPage* RProjectPickerDlg::CurrentStepPage() const {
  // The test needs the step codes from kStepGroups to kStepCustomize to stay in one unbroken range
  // that leaves out closing and finishing.
  return fCurrentStep >= kStepGroups && fCurrentStep <= kStepCustomize ? fShownPage : nullptr;
}

// Windows sends this message to top-level windows only, so the child page gets it from here.
void RProjectPickerDlg::OnPaletteChanged(CWnd* focusWnd) {
  if (RBitmapPPage* page = CurrentStepPage(); page && page->m_hWnd)
    page->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(focusWnd ? focusWnd->m_hWnd : nullptr), 0);
}

void RProjectPickerDlg::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CDialog::OnActivate(state, other, minimized);
  // Only gaining activation is passed on to the page; losing it is not.
  if (state != WA_ACTIVE && state != WA_CLICKACTIVE) return;
  if (RBitmapPPage* page = CurrentStepPage(); page && page->m_hWnd)
    page->SendMessage(WM_ACTIVATE, MAKEWPARAM(state, minimized), reinterpret_cast<LPARAM>(other ? other->m_hWnd : nullptr));
}

void RProjectPickerDlg::PostExitToMainWindow() {
  if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd) main->PostMessage(WM_COMMAND, kCmdFileExit, 0);
}
