/*
 * Lets the user pick a category in a tree, shows the lines found for it in a grid and a name list,
 * and records the one chosen. A tree selection runs the item searcher; both lists show its result
 * array, and the grid's selection is the index into it for OK and for the preview. The display
 * mode (0 overview, 1 enlarged, 2 names with preview) is held by the grid, the direction by
 * m_Vertical. Start-up has two steps: OnInitDialog opens the collections and measures the
 * controls, then a posted message builds the searchers and fills the tree.
 */
#include "RLinesBrowser.h"

#include "BrowserRules.h"
#include "CategoryBrowsing.h"
#include "CommandIds.h"
#include "ComponentFromSearchResult.h"
#include "RBordersBrowser.h"
#include "RCollectionManager.h"
#include "RComponentDocument.h"
#include "StringIds.h"
#include "mfc/DataExchange.h"

namespace {

constexpr uint32_t kTreeRootString = kStrAllCategories;

}  // namespace

// The label range runs from kHorizontalLabelId to kEnlargeLabelId, 1244 to 1247, so ids put
// between them would be caught too; the preview label, 1194, lies outside it. A double click in
// the grid counts as OK.
BEGIN_MESSAGE_MAP(RLinesBrowser, RBitmapBackDlg)
  ON_BN_CLICKED(RLinesBrowser::kEnlargeId, &RLinesBrowser::OnEnlarge)
  ON_BN_CLICKED(RLinesBrowser::kOverviewId, &RLinesBrowser::OnOverview)
  ON_LBN_SELCHANGE(RLinesBrowser::kGridId, &RLinesBrowser::OnGridSelChange)
  ON_NOTIFY(TVN_SELCHANGED, RLinesBrowser::kTreeId, &RLinesBrowser::OnCategorySelChanged)
  ON_BN_CLICKED(RLinesBrowser::kHorizontalId, &RLinesBrowser::OnHorizontal)
  ON_BN_CLICKED(RLinesBrowser::kVerticalId, &RLinesBrowser::OnVertical)
  ON_COMMAND(kCmdHelp, &RLinesBrowser::OnHelp)
  ON_LBN_DBLCLK(RLinesBrowser::kGridId, &RLinesBrowser::OnOK)
  ON_LBN_SELCHANGE(RLinesBrowser::kNameListId, &RLinesBrowser::OnListSelChange)
  ON_NOTIFY_RANGE(NM_CLICK, RLinesBrowser::kHorizontalLabelId, RLinesBrowser::kEnlargeLabelId,
                  &RLinesBrowser::OnLabelClicked)
  ON_MESSAGE(kBrowserDeferredInit, &RLinesBrowser::OnDeferredInit)
END_MESSAGE_MAP()

RLinesBrowser::RLinesBrowser(IComponentInfo* owner, RComponentDocument* replaced, bool vertical)
    : RBitmapBackDlg(kTemplateId, 10004, nullptr),
      m_Grid(owner, 4),
      m_NameList(owner, 0),
      m_pOwner(owner),
      m_Vertical(vertical ? 1 : 0),
      m_pReplaced(replaced) {}

// The searchers were built on the opened storages, so they go before the collections are closed. A
// dialog that never reached the opening in OnInitDialog closes nothing.
RLinesBrowser::~RLinesBrowser() {
  m_pItemSearcher.reset();
  m_pCategoriesSearcher.reset();
  if (m_fCollectionsOpen) RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kLineCollection);
}

void RLinesBrowser::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  DDX_Control(dx, kTreeId, m_CategoryTree);
  DDX_Control(dx, kPreviewId, m_Preview);
  DDX_Control(dx, kGridId, m_Grid);
  DDX_Control(dx, kNameListId, m_NameList);
  DDX_Control(dx, IDOK, m_OkButton);
  DDX_Control(dx, IDCANCEL, m_CancelButton);
  // The order fixes the index: m_Labels[0] is the preview label, whose id does not adjoin the
  // other four.
  const int labels[] = {kPreviewLabelId, kHorizontalLabelId, kVerticalLabelId, kOverviewLabelId, kEnlargeLabelId};
  for (int i = 0; i < 5; ++i) DDX_Control(dx, labels[i], m_Labels[i]);
}

BOOL RLinesBrowser::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  art::SetUpBrowserFrame(m_LabelFont, {&m_Labels[0], &m_Labels[1], &m_Labels[2], &m_Labels[3], &m_Labels[4]},
                         m_OkButton, m_CancelButton);
  CRect rect;
  // Only widths and heights are taken from these screen rectangles, so they need no conversion.
  // They are the full sizes from which ShowDisplay and ShowListLayout work later.
  m_Preview.GetWindowRect(&rect);
  m_PreviewWidth = rect.Width();
  m_Grid.GetWindowRect(&rect);
  m_GridSize = rect.Size();
  m_NameList.SetDisplayMode(2);
  RArray<RChunkStorage*>& open = RCollectionManager::TheCollectionManager().OpenCollectionsOfType(kLineCollection);
  m_fCollectionsOpen = true;
  for (int32_t i = 0; i < open.Count(); ++i) m_Collections.InsertAtEnd(open[i]);
  // CheckDlgButton sends no BN_CLICKED, so the handler that passes the direction to the grid is
  // called by hand.
  if (m_Vertical) {
    CheckDlgButton(kVerticalId, BST_CHECKED);
    OnVertical();
  } else {
    CheckDlgButton(kHorizontalId, BST_CHECKED);
    OnHorizontal();
  }
  CheckDlgButton(kOverviewId, BST_CHECKED);
  m_Grid.SetDisplayMode(0);
  // Posted, not sent: OnInitDialog returns first, and the searches run from the message loop.
  PostMessage(kBrowserDeferredInit);
  return FALSE;
}

LRESULT RLinesBrowser::OnDeferredInit(WPARAM, LPARAM) {
  const art::ROkCancelHeld held(m_OkButton, m_CancelButton);
  if (m_pReplaced != nullptr) {
    RLineBrowserContextData record;
    bool read = true;
    try {
      record.Read(m_pReplaced->GetUIContextData());
    } catch (...) {
      // A damaged record of the last choice opens the browser at its start.
      read = false;
    }
    // Only a record read to its end counts; after a throw its fields may be half filled, so the
    // mode and m_Remembered stay as they were. A mode other than 0, 1 or 2 leaves the overview set
    // by OnInitDialog.
    if (read) {
      // The stored direction is not used: the caller's stands.
      if (record.m_BrowsingMode == 2)
        ShowListLayout();
      else if (record.m_BrowsingMode == 1)
        OnEnlarge();
      else if (record.m_BrowsingMode == 0)
        OnOverview();
      m_Remembered = {record.m_Category, record.m_ItemNumber};
    }
  } else {
    CheckDlgButton(kOverviewId, BST_CHECKED);
    m_Grid.SetDisplayMode(0);
  }
  // Both searchers must exist before the tree is filled: OnCategorySelChanged returns at once
  // while m_pItemSearcher is null, so a selection made during the filling would bring no results.
  m_pCategoriesSearcher = std::make_unique<RCollectionSearcher<RSearchLineCollectionCategories>>(m_Collections);
  m_pItemSearcher = std::make_unique<RCollectionSearcher<RLineSearchCollection>>(m_Collections);
  art::StartCategoryTree(m_CategoryTree, m_pCategoriesSearcher->Search(), kTreeRootString, m_Remembered);
  // With no line collection there is nothing to pick, and the dialog ends as cancelled.
  if (m_Collections.Count() == 0) EndDialog(IDCANCEL);
  return 0;
}

void RLinesBrowser::OnCategorySelChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_pItemSearcher == nullptr) return;
  // A tree item carries its category number in lParam, of which the low 16 bits are kept; the
  // group is derived from that number.
  const auto category = static_cast<uint16_t>(reinterpret_cast<const NMTREEVIEW*>(header)->itemNew.lParam);
  const art::ROkCancelHeld held(m_OkButton, m_CancelButton);
  RLineSearchCriteria criteria;
  criteria.categoryGroup = art::CategoryGroupOf(category);
  criteria.category = category;
  m_pItemSearcher->SetCriteria(&criteria);
  m_pResults = m_pItemSearcher->Search();
  // The list and the grid get the same array, so that one index means the same line in both.
  m_NameList.SetSearchResults(m_pResults);
  art::ShowCategoryResults(*this, m_Grid, m_pResults, category, m_Remembered);
  // A list box sends no LBN_SELCHANGE for a selection made by the program, so the name list and
  // preview are brought into step here.
  OnGridSelChange();
}

// Serves modes 0 and 1, which differ in the checked button and the grid's mode. Mode 2 had
// narrowed the grid to make room for the pane, so the full size is put back and the pane hidden.
void RLinesBrowser::ShowDisplay(int checked, int unchecked, int16_t mode) {
  CheckDlgButton(checked, BST_CHECKED);
  CheckDlgButton(unchecked, BST_UNCHECKED);
  if (m_Grid.GetDisplayMode() != mode) {
    m_Grid.SetWindowPos(nullptr, 0, 0, m_GridSize.cx, m_GridSize.cy, SWP_NOMOVE);
    m_Preview.EnableWindow(FALSE);
    m_Preview.ShowWindow(SW_HIDE);
    m_Grid.SetDisplayMode(mode);
  }
  GotoDlgCtrl(&m_Grid);
}

void RLinesBrowser::OnOverview() { ShowDisplay(kOverviewId, kEnlargeId, 0); }

void RLinesBrowser::OnEnlarge() {
  ShowDisplay(kEnlargeId, kOverviewId, 1);
  // The pane's place shows the grid again.
  CRect pane;
  // GetWindowRect answers in screen coordinates and InvalidateRect takes client ones, hence the
  // conversion.
  m_Preview.GetWindowRect(&pane);
  ScreenToClient(&pane);
  InvalidateRect(&pane);
}

// Neither button is left checked, which OnOK later reads as mode 2.
void RLinesBrowser::ShowListLayout() {
  CheckDlgButton(kOverviewId, BST_UNCHECKED);
  CheckDlgButton(kEnlargeId, BST_UNCHECKED);
  if (m_Grid.GetDisplayMode() != 2) {
    // The pane's width and one pixel are taken off the grid: 400 wide with a pane of 120 leaves
    // 279.
    m_Grid.SetWindowPos(nullptr, 0, 0, m_GridSize.cx - m_PreviewWidth - 1, m_GridSize.cy, SWP_NOMOVE);
    m_Grid.SetDisplayMode(2);
    m_Preview.EnableWindow(TRUE);
    m_Preview.ShowWindow(SW_SHOW);
    OnGridSelChange();
  }
  GotoDlgCtrl(&m_Grid);
}

// The grid's selection leads. OnListSelChange copies the list's index to the grid and then comes
// here, so a choice in either list reaches the preview, which is built in mode 2 only.
void RLinesBrowser::OnGridSelChange() {
  const int32_t selected = m_Grid.GetCurSel();
  m_NameList.SetCurSel(selected);
  if (m_Grid.GetDisplayMode() == 2 && selected >= 0) m_Preview.SetComponent(CreateSelectedComponent());
}

void RLinesBrowser::OnListSelChange() {
  m_Grid.SetCurSel(m_NameList.GetCurSel());
  OnGridSelChange();
}

// m_Vertical is set first because CreateSelectedComponent reads it. In modes 0 and 1 a repaint of
// the grid shows the new direction; in mode 2 the preview has to be built again.
void RLinesBrowser::SetDirection(uint8_t vertical) {
  m_Vertical = vertical;
  m_Grid.SetVariantFlag(vertical);
  if (m_Grid.GetDisplayMode() != 2)
    m_Grid.Invalidate();
  else
    OnGridSelChange();
}

void RLinesBrowser::OnHorizontal() { SetDirection(0); }

void RLinesBrowser::OnVertical() { SetDirection(1); }

void RLinesBrowser::OnLabelClicked(UINT id, NMHDR*, LRESULT* result) {
  *result = 0;
  // The helper gets the label's own button first and its opposite second; the command runs only if
  // it answers true.
  switch (id) {
    case kHorizontalLabelId:
      if (art::CheckRadioForLabel(*this, kHorizontalId, kVerticalId)) OnHorizontal();
      break;
    case kVerticalLabelId:
      if (art::CheckRadioForLabel(*this, kVerticalId, kHorizontalId)) OnVertical();
      break;
    case kOverviewLabelId:
      if (art::CheckRadioForLabel(*this, kOverviewId, kEnlargeId)) OnOverview();
      break;
    case kEnlargeLabelId:
      if (art::CheckRadioForLabel(*this, kEnlargeId, kOverviewId)) OnEnlarge();
      break;
    default: break;
  }
}

// The program has no help viewer: the dialog's own topic, and nothing shown.
void RLinesBrowser::OnHelp() {}

void RLinesBrowser::OnOK() {
  const int32_t index = m_Grid.GetCurSel();
  // GetCurSel is negative without a selection. Ending as cancelled keeps the caller from getting
  // IDOK with no line recorded.
  if (index < 0 || m_pResults == nullptr || index >= m_pResults->Count()) {
    EndDialog(IDCANCEL);
    return;
  }
  m_Vertical = IsDlgButtonChecked(kHorizontalId) == BST_CHECKED ? 0 : 1;
  m_ContextData.SetVertical(m_Vertical == 1);
  const SearchResult& chosen = (*m_pResults)[index];
  m_ContextData.SetChosenItem(chosen);
  HTREEITEM selected = m_CategoryTree.GetSelectedItem();
  const auto category = selected != nullptr ? static_cast<int32_t>(m_CategoryTree.GetItemData(selected)) : 0;
  m_ContextData.m_Category = static_cast<uint16_t>(category);
  // OnDeferredInit reads this mode back when the line is replaced later. For example, a line
  // opened in mode 2 and confirmed without touching either button is stored with 2 again.
  if (IsDlgButtonChecked(kEnlargeId) == BST_CHECKED)
    m_ContextData.m_BrowsingMode = 1;
  else if (IsDlgButtonChecked(kOverviewId) == BST_CHECKED)
    m_ContextData.m_BrowsingMode = 0;
  else
    m_ContextData.m_BrowsingMode = 2;
  art::UpdateLastArtCategory(category, chosen);
  CDialog::OnOK();
}

// Builds the line from the search result at the grid's index. Null means no valid selection, a
// failed build or a creator that gave nothing, so callers must allow for it.
RComponentDocument* RLinesBrowser::CreateSelectedComponent() {
  const int32_t index = m_Grid.GetCurSel();
  if (index < 0 || m_pResults == nullptr || index >= m_pResults->Count()) return nullptr;
  RComponentDocument* component = nullptr;
  try {
    component = CreateComponentFromSearchResult((*m_pResults)[index], m_pOwner, false, m_Vertical, RRealSize(0, 0));
  } catch (YException) {
    art::ReportDamagedChoice();
    return nullptr;
  }
  // The browser's choices travel with the component, where a later browser finds them through
  // m_pReplaced. OnOK fills them in; a preview made earlier carries the values as they stand.
  if (component != nullptr) m_ContextData.Write(component->GetUIContextData());
  return component;
}
