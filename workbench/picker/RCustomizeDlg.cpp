/*
 * Searches the ready-made collections, keeps the grid, preview and kit controls on the same
 * result, and has the chosen item or its kit opened. Group, types, theme and orientation must be
 * set before Search, which opens the collections on first use and keeps them for later searches.
 * ShowKit fills fKitPositions and fKitNames in step, and OnOK decides from them between a single
 * project and OpenKit. The result pointers are borrowed from the searchers, so they are dropped
 * before the searchers go.
 */
#include "RCustomizeDlg.h"

#include "FrameworkErrors.h"
#include "PageKeyboard.h"
#include "PickerRules.h"
#include "RAlert.h"
#include "RCollectionManager.h"
#include "RProjectListInfo.h"
#include "RWaitCursor.h"
#include "ReadyMadeStorage.h"
#include "mfc/CWinApp.h"

namespace {

constexpr int kGrid = 1099, kPreview = 1100, kKitBox = 1148, kKitLabel = 1146, kMembers = 1217;
constexpr UINT kTileVertically = 0xE134;
constexpr int kNothingFoundString = 27861;

bool ShowsKit(int group) { return group == 1 || group == 3 || group == 6; }

}  // namespace

BEGIN_MESSAGE_MAP(RCustomizeDlg, RBitmapPPage)
  ON_LBN_SELCHANGE(1099, &RCustomizeDlg::OnGridSelectionChange)
  ON_LBN_DBLCLK(1099, &RCustomizeDlg::OnGridDoubleClick)
  ON_WM_CTLCOLOR()
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

RCustomizeDlg::~RCustomizeDlg() {
  ReleaseCollections();
  if (fWindowBrush) ::DeleteObject(fWindowBrush);
}

// Lets go in order of dependence: the controls drop the results, then the searchers built on
// fCollections go, then the array, and last the manager closes the collections. It returns at once
// when nothing is open, so the destructor can call it after a fruitless search has already done
// so.
void RCustomizeDlg::ReleaseCollections() {
  if (!fCollections) return;
  fGrid.SetSearchResults(nullptr);
  fPreview.SetResults(nullptr);
  fResults = fKitResults = nullptr;
  fKits.reset();
  fReadyMades.reset();
  fCollections.reset();
  RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kReadymadeCollection);
}

BOOL RCustomizeDlg::OnInitDialog() {
  RWaitCursor wait;
  RBitmapPPage::OnInitDialog();
  fWindowBrush = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
  fSecondFont.CreatePointFont(110, "Gilliam 2");
  fKitLabel.SubclassDlgItem(kKitLabel, this);
  fMembers.SubclassDlgItem(kMembers, this);
  fKitBox.SubclassDlgItem(kKitBox, this);
  fPreview.SubclassDlgItem(kPreview, this);
  CString text;
  text.LoadString(27859);
  if (fKitLabel.m_hWnd) fKitLabel.SetText(text);
  if (fMembers.m_hWnd) {
    fMembers.SetFont(&fSecondFont);
    fMembers.SetText(text);
  }
  if (fGrid.SubclassDlgItem(kGrid, this)) fGrid.SizeCellsToClient(2, 2);
  OnGridSelectionChange();
  SetOkBack(fOk, fBack, true);
  return TRUE;
}

void RCustomizeDlg::ResetKitDisplay() {
  if (fKitBox.m_hWnd) fKitBox.SetCheck(BST_UNCHECKED);
  fKitPositions.clear();
  fKitNames.clear();
  if (m_hWnd) SetOkBack(fOk, fBack, true);
}

void RCustomizeDlg::SetSearch(EProjType type, const std::vector<EProjType>& types) {
  fProjectType = type;
  fTypes.Empty();
  for (EProjType t : types) fTypes.InsertAtEnd(t);
}

int RCustomizeDlg::Search() {
  // The array and both searchers are made and released together, so one test covers all three.
  if (!fReadyMades) {
    fCollections = std::make_unique<RArray<RChunkStorage*>>(
        RCollectionManager::TheCollectionManager().OpenCollectionsOfType(kReadymadeCollection));
    fReadyMades = std::make_unique<RCollectionSearcher<RReadymadeSearchCollection>>(fCollections.get());
    fKits = std::make_unique<RCollectionSearcher<RReadymadeKitSearchCollection>>(fCollections.get());
  }
  int count = 0;
  if (fCollections->Count() > 0) {
    RReadymadeSearchCriteria criteria;
    criteria.projectType = static_cast<uint16_t>(fProjectType);
    // Group 9 turns orientation 1 or 2 into 0 or 1. Other groups pass -1, which becomes 65535 in
    // the unsigned field, as a theme of -1 does below.
    criteria.secondFilter = static_cast<uint16_t>(fGroup == 9 ? fCalendarOrientation - 1 : -1);
    criteria.theme = static_cast<uint16_t>(fTheme);
    criteria.projectTypes = &fTypes;
    fReadyMades->SetCriteria(&criteria);
    fResults = fReadyMades->Search(false);
    fGrid.SetSearchResults(fResults);
    fPreview.SetResults(fResults);
    count = fResults->Count();
  }
  if (count > 0) {
    fSelected = 0;
    fGrid.SetCurSel(0);
    if (fGrid.m_hWnd) fGrid.SetFocus();
    // OnGridSelectionChange ignores a cell equal to fSelected, which is already 0, so the first
    // cell's preview and kit are brought up here.
    RenderPreview();
    ShowKit(0);
  } else {
    // Everything is closed before the message and the step back; the next Search opens the
    // collections afresh.
    ReleaseCollections();
    CString text;
    text.LoadString(kNothingFoundString);
    RAlert().AlertUser(RMBCString(static_cast<LPCSTR>(text)));
    fSelected = -1;
    const picker::StepRequest back = picker::NothingFoundStep(fGroup);
    SendStep(back.step, back.argument);
  }
  const int shown = ShowsKit(fGroup) ? SW_SHOW : SW_HIDE;
  if (fKitBox.m_hWnd) fKitBox.ShowWindow(shown);
  if (fKitLabel.m_hWnd) fKitLabel.ShowWindow(shown);
  return count;
}

void RCustomizeDlg::RenderPreview() { fPreview.Render(fSelected, fGroup == 4 ? 0.5 : 1.0); }

void RCustomizeDlg::OnGridSelectionChange() {
  if (!fGrid.m_hWnd) return;
  const int current = fGrid.GetCurSel();
  // Besides an empty or out-of-range selection, this drops a repeat of the current cell, which
  // would otherwise clear the user's tick in the kit box through ShowKit.
  if (current < 0 || current >= fGrid.GetItemCount() || current == fSelected) return;
  fSelected = current;
  RenderPreview();
  ShowKit(current);
}

// Uses the display name of the member's project type, and the name stored with the member when
// there is no list or the type is not in it.
CString RCustomizeDlg::MemberName(const SearchResult& member) const {
  if (fProjectList)
    if (const RProjInfo* info = fProjectList->Find(static_cast<EProjType>(member.itemId)))
      return CString(static_cast<const char*>(info->fDisplayName));
  return CString(member.name);
}

// Finds the kit of grid item `index` and rebuilds the two parallel lists. Groups 1, 3 and 6 also
// show the kit controls; group 11 needs the lists alone, because OnOK opens its kit without a
// tick. Other groups return early and leave the lists as they were, so ResetKitDisplay has to
// empty them when the group changes.
void RCustomizeDlg::ShowKit(int index) {
  if (!ShowsKit(fGroup) && fMembers.m_hWnd) fMembers.ShowWindow(SW_HIDE);
  if (!ShowsKit(fGroup) && fGroup != 11) return;
  fKitResults = nullptr;
  // The kit is the one the ready-made's header names; 0 names none.
  const int32_t kit = fGrid.GetItemPrimaryId(index);
  if (kit > 0 && fKits) {
    RReadymadeKitSearchCriteria criteria;
    criteria.kitId = static_cast<uint32_t>(kit);
    fKits->SetCriteria(&criteria);
    fKitResults = fKits->Search(false);
  }
  if (fKitBox.m_hWnd) fKitBox.SetCheck(BST_UNCHECKED);
  fKitPositions.clear();
  fKitNames.clear();
  const int count = fKitResults ? fKitResults->Count() : 0;
  // A single member does not count as a kit. The lists stay empty, which makes OnOK open just the
  // chosen item.
  if (count < 2) {
    if (fKitBox.m_hWnd) fKitBox.EnableWindow(FALSE);
    if (fMembers.m_hWnd) fMembers.ShowWindow(SW_HIDE);
    return;
  }
  if (fKitBox.m_hWnd) {
    if (fGroup == 3) fKitBox.SetCheck(BST_CHECKED);
    fKitBox.EnableWindow(TRUE);
  }
  // The member of the chosen project type opens first.
  bool primaryFound = false;
  for (int i = 0; i < count; ++i) {
    const SearchResult& member = (*fKitResults)[i];
    const CString name = MemberName(member);
    // Only the first match moves to the front, the rest keep their order: members of types 5, 8
    // and 3 with 8 chosen give the positions 1, 0, 2.
    if (!primaryFound && static_cast<EProjType>(member.itemId) == fProjectType) {
      primaryFound = true;
      fKitNames.insert(fKitNames.begin(), name);
      fKitPositions.insert(fKitPositions.begin(), static_cast<size_t>(i));
    } else {
      fKitNames.push_back(name);
      fKitPositions.push_back(static_cast<size_t>(i));
    }
  }
  if (fGroup == 11 || !fMembers.m_hWnd) return;
  // Kinds 1 and 2 have fixed captions, so the text is set only when the kind changes. Kind 3, left
  // for group 6, lists the members' names and is rewritten for each kit. The conditions must match
  // those in GetKitCaption.
  const int kind = fGroup == 3 || (fGroup == 1 && count == 6) ? 1 : fGroup == 1 ? 2 : 3;
  const CString caption = GetKitCaption();
  if (kind != fCaptionKind || kind == 3) {
    fMembers.SetText(caption);
    fMembers.Invalidate();
    fCaptionKind = kind;
  }
  fMembers.ShowWindow(SW_SHOW);
}

CString RCustomizeDlg::GetKitCaption() const {
  CString caption;
  const int count = fKitResults ? fKitResults->Count() : 0;
  if (fGroup == 3 || (fGroup == 1 && count == 6)) {
    caption.LoadString(27931);
  } else if (fGroup == 1) {
    caption.LoadString(27932);
  } else {
    for (size_t i = 0; i < fKitNames.size(); ++i) {
      if (i > 0) caption += ", ";
      caption += fKitNames[i];
    }
  }
  return caption;
}

void RCustomizeDlg::OnOK() {
  const bool kitChecked = fKitBox.m_hWnd && fKitBox.GetCheck() == BST_CHECKED;
  // Group 11 opens the whole kit without asking; elsewhere the box must be ticked.
  if (fKitPositions.size() >= 2 && (kitChecked || fGroup == 11)) {
    OpenKit();
    return;
  }
  if (fGrid.m_hWnd && fGrid.GetCurSel() >= 0 && fGrid.GetCurSel() < fGrid.GetItemCount()) {
    try {
      RWaitCursor wait;
      std::unique_ptr<RChunkStorage> storage(fGrid.OpenItemStorage(fGrid.GetCurSel()));
      if (storage && fOpener) {
        ReadyMadeOpenRequest request;
        // Group 10 ignores the size handed to the page and takes the region's: region 1 gives 0,
        // region 6 gives 2.
        request.paperSize = fGroup == 10 ? picker::DefaultPaperSize(fPaperRegion) : fPaperSize;
        request.applyCalendarStart = fGroup == 9;
        request.refreshReturnAddress = fGroup == 6 || fGroup == 7 || fGroup == 8;
        fOpener->OpenReadyMade(*storage, request);
      }
    } catch (YException code) {
      ReportException(code);
    }
  }
  // Reached after a failed opening or with no item selected too, so the picker finishes in each
  // case.
  SendStep(picker::kStepFinish, 0);
}

void RCustomizeDlg::OpenKit() {
  {
    RWaitCursor wait;
    for (size_t i = 0; i < fKitPositions.size(); ++i) {
      try {
        std::unique_ptr<RChunkStorage> storage = picker::OpenReadyMadeStorage((*fKitResults)[fKitPositions[i]]);
        if (!storage || !fOpener) continue;
        ReadyMadeOpenRequest request;
        request.paperSize = fPaperSize;
        request.refreshReturnAddress = true;
        // `i` is the opening order, while fKitPositions[i] is the place in the search result; the
        // name list follows the opening order.
        request.title = fKitNames[i];
        fOpener->OpenReadyMade(*storage, request);
      } catch (YException code) {
        // A member that does not open leaves the others to open.
        ReportException(code);
      }
    }
  }
  SendStep(picker::kStepFinish, 0);
  // Sent once, after each member has been tried and the picker has handled the finish step. No
  // member of the page is used after that step.
  if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd) main->SendMessage(WM_COMMAND, kTileVertically, 0);
}

void RCustomizeDlg::OnCancel() {
  const picker::StepRequest back = picker::CustomizeBackStep(fGroup);
  SendStep(back.step, back.argument);
}

BOOL RCustomizeDlg::PreTranslateMessage(MSG* msg) {
  std::vector<int> ring = {IDOK, IDCANCEL, kGrid};
  // ShowKit shows the caption and enables the kit box together, so a visible caption means the box
  // can take the focus.
  if (fMembers.m_hWnd && fMembers.IsWindowVisible()) ring.push_back(kKitBox);
  if (picker::MoveFocusInRing(*this, *msg, ring, {kGrid})) return TRUE;
  return RBitmapPPage::PreTranslateMessage(msg);
}

void RCustomizeDlg::OnShowWindow(BOOL show, UINT status) {
  RBitmapPPage::OnShowWindow(show, status);
  // A status of 0 means the page was shown by a ShowWindow call, not because its parent was
  // restored.
  if (show && status == 0 && fOk.m_hWnd) fOk.SetFocus();
}

// The controls share one brush that stays owned by the page, so it must live until the destructor.
HBRUSH RCustomizeDlg::OnCtlColor(CDC*, CWnd*, UINT) { return fWindowBrush; }
