/*
 * Runs the dialog for choosing a border: a category picked in the tree starts a search of the open
 * collections, the grid shows the results, and OK records the choice. OnInitDialog opens the
 * collections, and the deferred step restores the earlier choice and creates the searchers before
 * it fills the tree. OnOK fills the context record, and CreateSelectedComponent later writes that
 * record into the new component, so it relies on OnOK having run.
 */
#include "RBordersBrowser.h"

#include <memory>

#include "BrowserRules.h"
#include "CategoryBrowsing.h"
#include "CommandIds.h"
#include "ComponentFromSearchResult.h"
#include "InterfaceIds.h"
#include "RBorderInterface.h"
#include "RCollectionManager.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "StringIds.h"
#include "mfc/DataExchange.h"

namespace {

constexpr uint32_t kTreeRootString = kStrBorderTreeRoot;
constexpr uint32_t kMiniBorderTitleString = kStrMiniBorderTitle;

}  // namespace

BEGIN_MESSAGE_MAP(RBordersBrowser, RBitmapBackDlg)
  ON_BN_CLICKED(RBordersBrowser::kEnlargeId, &RBordersBrowser::OnEnlarge)
  ON_BN_CLICKED(RBordersBrowser::kOverviewId, &RBordersBrowser::OnOverview)
  ON_NOTIFY(TVN_SELCHANGED, RBordersBrowser::kTreeId, &RBordersBrowser::OnCategorySelChanged)
  ON_BN_CLICKED(RBordersBrowser::kNormalId, &RBordersBrowser::OnNormalWidth)
  ON_BN_CLICKED(RBordersBrowser::kWideId, &RBordersBrowser::OnWideWidth)
  ON_COMMAND(kCmdHelp, &RBordersBrowser::OnHelp)
  ON_LBN_DBLCLK(RBordersBrowser::kGridId, &RBordersBrowser::OnOK)
  ON_NOTIFY_RANGE(NM_CLICK, RBordersBrowser::kNormalLabelId, RBordersBrowser::kEnlargeLabelId,
                  &RBordersBrowser::OnLabelClicked)
  ON_MESSAGE(kBrowserDeferredInit, &RBordersBrowser::OnDeferredInit)
END_MESSAGE_MAP()

RBordersBrowser::RBordersBrowser(IComponentInfo* owner, RComponentDocument* replaced, bool miniBorder)
    : RBitmapBackDlg(kTemplateId, 10004, nullptr),
      m_Grid(owner, 4),
      m_pOwner(owner),
      m_MiniBorder(miniBorder ? 1 : 0),
      m_pReplaced(replaced) {
  // The variant flag is 1 for mini-borders; CreateSelectedComponent passes the same value when it
  // makes the chosen border.
  m_Grid.SetVariantFlag(m_MiniBorder);
}

RBordersBrowser::~RBordersBrowser() {
  // The searchers work on the collections' storages, so they are destroyed before the collections
  // are closed.
  m_pItemSearcher.reset();
  m_pCategoriesSearcher.reset();
  // A dialog that never reached OnInitDialog has opened nothing and must not close collections on
  // another user's behalf.
  if (m_fCollectionsOpen) RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kBorderCollection);
}

void RBordersBrowser::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  DDX_Control(dx, kTreeId, m_CategoryTree);
  DDX_Control(dx, kPreviewId, m_Preview);
  DDX_Control(dx, kGridId, m_Grid);
  DDX_Control(dx, IDOK, m_OkButton);
  DDX_Control(dx, IDCANCEL, m_CancelButton);
  const int labels[] = {kPreviewLabelId, kNormalLabelId, kWideLabelId, kOverviewLabelId, kEnlargeLabelId};
  for (int i = 0; i < 5; ++i) DDX_Control(dx, labels[i], m_Labels[i]);
}

BOOL RBordersBrowser::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  art::SetUpBrowserFrame(m_LabelFont, {&m_Labels[0], &m_Labels[1], &m_Labels[2], &m_Labels[3], &m_Labels[4]},
                         m_OkButton, m_CancelButton);
  if (CWnd* listViews = GetDlgItem(kListViewsId)) listViews->ShowWindow(SW_HIDE);
  CRect grid;
  m_Grid.GetWindowRect(&grid);
  // Kept so that ShowDisplay can give the grid its starting size again at each change of mode.
  m_GridSize = grid.Size();
  RArray<RChunkStorage*>& open = RCollectionManager::TheCollectionManager().OpenCollectionsOfType(kBorderCollection);
  m_fCollectionsOpen = true;
  // The pointers are copied into the dialog's own list, on which both searchers are later built.
  for (int32_t i = 0; i < open.Count(); ++i) m_Collections.InsertAtEnd(open[i]);
  if (m_MiniBorder) SetWindowText(art::ResourceText(kMiniBorderTitleString));
  CheckDlgButton(kNormalId, BST_CHECKED);
  CheckDlgButton(kOverviewId, BST_CHECKED);
  m_Grid.SetDisplayMode(0);
  PostMessage(kBrowserDeferredInit);
  // FALSE keeps Windows from setting the default focus itself.
  return FALSE;
}

LRESULT RBordersBrowser::OnDeferredInit(WPARAM, LPARAM) {
  // Lives until the handler returns, so it spans the restoring, both searchers and the filling of
  // the tree.
  const art::ROkCancelHeld held(m_OkButton, m_CancelButton);
  if (m_pReplaced != nullptr) {
    RBorderBrowserContextData record;
    bool read = true;
    try {
      record.Read(m_pReplaced->GetUIContextData());
    } catch (...) {
      // A damaged record of the last choice opens the browser at its start.
      read = false;
    }
    if (read) {
      // Modes 0 and 2 both give the overview and 1 the enlargement; any other stored value keeps
      // the overview set by OnInitDialog.
      if (record.m_BrowsingMode == 1)
        OnEnlarge();
      else if (record.m_BrowsingMode == 0 || record.m_BrowsingMode == 2)
        OnOverview();
      // Has to be set before StartCategoryTree below, which takes the remembered category and
      // item.
      m_Remembered = {record.m_Category, record.m_ItemNumber};
      m_Wide = record.IsWide() ? 1 : 0;
      // CheckDlgButton does not clear the other button of a pair, so both are set.
      CheckDlgButton(kWideId, m_Wide ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(kNormalId, m_Wide ? BST_UNCHECKED : BST_CHECKED);
      m_Grid.SetWide(m_Wide);
      m_Preview.SetWide(m_Wide);
    }
  } else {
    CheckDlgButton(kOverviewId, BST_CHECKED);
    m_Grid.SetDisplayMode(0);
  }
  m_pCategoriesSearcher = std::make_unique<RCollectionSearcher<RSearchBorderCollectionCategories>>(m_Collections);
  m_pItemSearcher = std::make_unique<RCollectionSearcher<RBorderSearchCollection>>(m_Collections);
  // The item searcher must exist by now: a selection made while the tree is filled arrives at
  // OnCategorySelChanged, which drops it when there is no searcher.
  art::StartCategoryTree(m_CategoryTree, m_pCategoriesSearcher->Search(), kTreeRootString, m_Remembered);
  if (m_Collections.Count() == 0) EndDialog(IDCANCEL);
  return 0;
}

void RBordersBrowser::OnCategorySelChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_pItemSearcher == nullptr) return;
  // Each tree item carries its category number as its item data, cut to 16 bits here; OnOK reads
  // the same data back.
  const auto category = static_cast<uint16_t>(reinterpret_cast<const NMTREEVIEW*>(header)->itemNew.lParam);
  const art::ROkCancelHeld held(m_OkButton, m_CancelButton);
  RBorderSearchCriteria criteria;
  criteria.categoryGroup = art::CategoryGroupOf(category);
  criteria.category = category;
  m_pItemSearcher->SetCriteria(&criteria);
  m_pResults = m_pItemSearcher->Search();
  art::ShowCategoryResults(*this, m_Grid, m_pResults, category, m_Remembered);
}

// The two buttons are set and the grid gets the focus on every call, but the resizing and the
// hiding of the preview happen only when the mode really changes.
void RBordersBrowser::ShowDisplay(int checked, int unchecked, int16_t mode) {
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

void RBordersBrowser::OnOverview() { ShowDisplay(kOverviewId, kEnlargeId, 0); }

void RBordersBrowser::OnEnlarge() { ShowDisplay(kEnlargeId, kOverviewId, 1); }

// Keeps three copies of the width equal: the dialog's goes into the record and the final
// component, the grid's into the thumbnails, and the preview has its own.
void RBordersBrowser::SetWide(uint32_t wide) {
  m_Wide = static_cast<uint8_t>(wide);
  m_Grid.SetWide(wide);
  m_Preview.SetWide(wide);
}

void RBordersBrowser::OnNormalWidth() { SetWide(0); }

void RBordersBrowser::OnWideWidth() { SetWide(1); }

// Makes a click on a label act like a click on its radio button. The message map sends the ids
// from 1240 to 1243 here, and the width or display changes only if CheckRadioForLabel returns
// true.
void RBordersBrowser::OnLabelClicked(UINT id, NMHDR*, LRESULT* result) {
  *result = 0;
  switch (id) {
    case kNormalLabelId:
      if (art::CheckRadioForLabel(*this, kNormalId, kWideId)) OnNormalWidth();
      break;
    case kWideLabelId:
      if (art::CheckRadioForLabel(*this, kWideId, kNormalId)) OnWideWidth();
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

// The program has no help viewer: the topic is chosen and nothing is shown.
void RBordersBrowser::OnHelp() {
  if (m_MiniBorder) m_nIDHelp = kMiniBorderHelpId;
}

void RBordersBrowser::OnOK() {
  const int32_t index = m_Grid.GetCurSel();
  // Without a usable selection OK ends the dialog as cancelled, so the caller gets IDOK only after
  // a row was chosen and recorded.
  if (index < 0 || m_pResults == nullptr || index >= m_pResults->Count()) {
    EndDialog(IDCANCEL);
    return;
  }
  const SearchResult& chosen = (*m_pResults)[index];
  m_ContextData.SetWide(m_Wide == 1);
  m_ContextData.SetChosenItem(chosen);
  HTREEITEM selected = m_CategoryTree.GetSelectedItem();
  const auto category = selected != nullptr ? static_cast<int32_t>(m_CategoryTree.GetItemData(selected)) : 0;
  m_ContextData.m_Category = static_cast<uint16_t>(category);
  // Writes 1 or 0 only; the 2 that OnDeferredInit also accepts is never stored from here.
  m_ContextData.m_BrowsingMode = IsDlgButtonChecked(kEnlargeId) == BST_CHECKED ? 1 : 0;
  art::UpdateLastArtCategory(category, chosen);
  CDialog::OnOK();
}

RComponentDocument* RBordersBrowser::CreateSelectedComponent() {
  const int32_t index = m_Grid.GetCurSel();
  if (index < 0 || m_pResults == nullptr || index >= m_pResults->Count()) return nullptr;
  // Owns the component until the release at the end, so an early exit or exception frees it.
  std::unique_ptr<RComponentDocument> component;
  try {
    component.reset(
        CreateComponentFromSearchResult((*m_pResults)[index], m_pOwner, false, m_MiniBorder, RRealSize(0, 0)));
  } catch (YException) {
    art::ReportDamagedChoice();
    return nullptr;
  }
  if (component == nullptr) return nullptr;
  auto* view = dynamic_cast<RComponentView*>(component->GetActiveView());
  std::unique_ptr<RInterface> found(view != nullptr ? view->GetInterface(kBorderInterfaceId) : nullptr);
  // The creation call is not told the band width, so it is set here; a component without a border
  // interface is returned without it.
  if (auto* border = dynamic_cast<RBorderInterface*>(found.get())) border->SetBorderProperty(m_Wide == 1);
  m_ContextData.Write(component->GetUIContextData());
  return component.release();
}
