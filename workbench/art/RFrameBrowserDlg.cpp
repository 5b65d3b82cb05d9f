/*
 * Runs the modal dialog in which a photo frame is picked by category. OnInitDialog opens the frame
 * collections, copies their list and builds two searchers over the copy. A selection in the tree
 * sets the criteria of the item searcher, whose result array is then lent to both the thumbnail
 * grid and the name list, so a row number means the same frame in either. The chosen frame is made
 * after the window has gone, which is why searchers and results live until the destructor.
 */
#include "RFrameBrowserDlg.h"

#include "BrowserRules.h"
#include "ComponentTypes.h"
#include "RBrowserContextData.h"
#include "RCollectionManager.h"
#include "RComponentDocument.h"
#include "StringIds.h"
#include "mfc/CDC.h"
#include "mfc/DataExchange.h"

namespace {

constexpr uint32_t kTreeRootString = kStrAllCategories;

}  // namespace

// ShowPreviewMode writes this at each switch, so OnCancel has to put the old value back.
int32_t RFrameBrowserDlg::s_PreviewMode = 0;

BEGIN_MESSAGE_MAP(RFrameBrowserDlg, RBitmapBackDlg)
  ON_WM_ERASEBKGND()
  ON_LBN_SELCHANGE(RFrameBrowserDlg::kListId, &RFrameBrowserDlg::OnListSelChange)
  ON_LBN_SELCHANGE(RFrameBrowserDlg::kGridId, &RFrameBrowserDlg::OnGridSelChange)
  ON_NOTIFY(TVN_SELCHANGED, RFrameBrowserDlg::kTreeId, &RFrameBrowserDlg::OnCategorySelChanged)
  ON_LBN_DBLCLK(RFrameBrowserDlg::kGridId, &RFrameBrowserDlg::OnOK)
  ON_BN_CLICKED(RFrameBrowserDlg::kOverviewId, &RFrameBrowserDlg::OnOverviewMode)
  ON_BN_CLICKED(RFrameBrowserDlg::kEnlargeId, &RFrameBrowserDlg::OnEnlargedMode)
  ON_MESSAGE(kSearchProgressMessage, &RFrameBrowserDlg::OnSearchProgress)
END_MESSAGE_MAP()

RFrameBrowserDlg::RFrameBrowserDlg(IComponentInfo* owner, RComponentDocument* replaced)
    : RBitmapBackDlg(kTemplateId, 10004, nullptr),
      m_MainGrid(owner, 4),
      m_ListGrid(owner, 0),
      m_pComponent(replaced) {
  m_ColorButton.SetColor(RColor());
}

RFrameBrowserDlg::~RFrameBrowserDlg() {
  // The readers in both searchers were made on the open storages, so they go before the
  // collections are closed below.
  m_pItemSearcher.reset();
  m_pCategorySearcher.reset();
  // Only an opening of this dialog is undone: another browser may hold the frames open.
  if (m_fCollectionsOpen) RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kPhotoFrameCollection);
}

void RFrameBrowserDlg::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  DDX_Control(dx, kTreeId, m_CategoryTree);
  DDX_Control(dx, kGridId, m_MainGrid);
  DDX_Control(dx, kListId, m_ListGrid);
  DDX_Control(dx, IDOK, m_OkButton);
  DDX_Control(dx, IDCANCEL, m_CancelButton);
}

BOOL RFrameBrowserDlg::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  art::SetUpBrowserFrame(m_LabelFont, {}, m_OkButton, m_CancelButton);
  if (m_LabelFont.GetSafeHandle() != nullptr) {
    for (int id : {kPreviewLabelId, kOverviewId, kEnlargeId})
      if (CWnd* label = GetDlgItem(id)) label->SetFont(&m_LabelFont, TRUE);
  }
  // Taken before anything below can change the shared mode, as OnCancel restores this value.
  m_PreviewModeAtOpen = s_PreviewMode;
  // The collections stay open while the dialog object lives: the chosen frame is made
  // from them after the window has gone.
  RArray<RChunkStorage*>& open =
      RCollectionManager::TheCollectionManager().OpenCollectionsOfType(kPhotoFrameCollection);
  // Set right after the opening, so the destructor closes the collections even when the list is
  // empty or a later step fails.
  m_fCollectionsOpen = true;
  // The searchers keep a reference to this member array, not a copy, so it must not be replaced by
  // a local one.
  for (int32_t i = 0; i < open.Count(); ++i) m_Collections.InsertAtEnd(open[i]);
  if (m_Collections.Count() == 0) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // A new frame starts in the overview; a replacement starts in the mode of the last browser,
  // unless its own record says otherwise below.
  if (m_pComponent == nullptr) s_PreviewMode = 0;
  m_MainGrid.SetDisplayMode(static_cast<int16_t>(s_PreviewMode));
  m_ListGrid.SetDisplayMode(RBackdropGridCntrl::kNameList);
  if (s_PreviewMode == 0)
    OnOverviewMode();
  else
    OnEnlargedMode();

  RFramesBrowserContextData context;
  bool haveContext = m_pComponent != nullptr;
  if (haveContext) {
    try {
      context.Read(m_pComponent->GetUIContextData());
    } catch (...) {
      // A damaged record of the last choice opens the browser at its start.
      haveContext = false;
    }
  }
  if (haveContext) {
    // A recorded mode other than 0 or 1 leaves the mode set above in force.
    if (context.m_BrowsingMode == 1)
      OnEnlargedMode();
    else if (context.m_BrowsingMode == 0)
      OnOverviewMode();
    // Needed before the tree is filled: FillCategoryTree and OnCategorySelChanged both pass it on
    // to find the earlier choice.
    m_Start = {context.m_Category, context.m_ItemNumber};
  }
  try {
    // Makes the item searcher that ShowSearchResults uses without a null test, so the order of
    // these two calls matters.
    FillCategoryTree();
    ShowSearchResults();
    if (haveContext) {
      // An index at or above the count leaves row 0, which ShowSearchResults has just selected.
      const int32_t index = FindSearchResultById(m_pResults, context.m_ItemNumber);
      if (m_pResults != nullptr && index < m_pResults->Count()) {
        m_ListGrid.SetCurSel(index);
        m_MainGrid.SetCurSel(index);
      }
    }
    // CreateSelectedComponent reads the button again, and so the new frame inherits the colour of
    // the replaced one unless the user changes it.
    if (m_pComponent != nullptr) m_ColorButton.SetColor(m_pComponent->GetFrameFillColor());
  } catch (...) {
    // A browser that cannot fill its lists closes as if cancelled.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // A frame shown again keeps the focus on the grid, which the dialog would otherwise
  // give to its first control.
  return ::GetFocus() != m_MainGrid.GetSafeHwnd();
}

void RFrameBrowserDlg::FillCategoryTree() {
  m_pCategorySearcher = std::make_unique<RCollectionSearcher<RSearchFrameCollectionCategories>>(m_Collections);
  // Made before the tree gets its items, because selecting one sends TVN_SELCHANGED and the
  // handler does nothing without this searcher.
  m_pItemSearcher = std::make_unique<RCollectionSearcher<RFrameSearchCollection>>(m_Collections);
  art::StartCategoryTree(m_CategoryTree, m_pCategorySearcher->Search(), kTreeRootString, m_Start);
}

void RFrameBrowserDlg::OnCategorySelChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_pItemSearcher == nullptr) return;
  const auto category = static_cast<uint16_t>(reinterpret_cast<const NMTREEVIEW*>(header)->itemNew.lParam);
  const art::ROkCancelHeld held(m_OkButton, m_CancelButton);
  RFrameCategorySearchCriteria criteria;
  criteria.categoryGroup = art::CategoryGroupOf(category);
  criteria.category = category;
  // Frames are matched by category alone; RFrameSearchCollection::Matches does not read this
  // field.
  criteria.graphicType = kAnyCriteriaValue;
  // Each reader copies the criteria, so the local object may go at the end of the handler.
  m_pItemSearcher->SetCriteria(&criteria);
  // The searcher refills one array of its own, so the rows shown before are gone and both views
  // must be given the results again.
  m_pResults = m_pItemSearcher->Search();
  m_ListGrid.SetSearchResults(m_pResults);
  art::ShowCategoryResults(*this, m_MainGrid, m_pResults, category, m_Start);
  OnGridSelChange();
}

// Repeats the search with whatever criteria the readers hold at that moment and puts both views on
// the first row.
void RFrameBrowserDlg::ShowSearchResults() {
  m_pResults = m_pItemSearcher->Search();
  m_MainGrid.SetSearchResults(m_pResults);
  m_ListGrid.SetSearchResults(m_pResults);
  m_MainGrid.SetCurSel(0);
  m_ListGrid.SetCurSel(0);
}

// Checks one button and clears the other by hand, so the two stay a pair. OnEnlargedMode, for
// example, passes 1006, 1005 and 1. The name list keeps its own display mode.
void RFrameBrowserDlg::ShowPreviewMode(int checked, int unchecked, int32_t mode) {
  CheckDlgButton(checked, BST_CHECKED);
  CheckDlgButton(unchecked, BST_UNCHECKED);
  m_MainGrid.SetDisplayMode(static_cast<int16_t>(mode));
  s_PreviewMode = mode;
}

void RFrameBrowserDlg::OnOverviewMode() { ShowPreviewMode(kOverviewId, kEnlargeId, 0); }

void RFrameBrowserDlg::OnEnlargedMode() { ShowPreviewMode(kEnlargeId, kOverviewId, 1); }

void RFrameBrowserDlg::OnGridSelChange() { m_ListGrid.SetCurSel(m_MainGrid.GetCurSel()); }

void RFrameBrowserDlg::OnListSelChange() { m_MainGrid.SetCurSel(m_ListGrid.GetCurSel()); }

LRESULT RFrameBrowserDlg::OnSearchProgress(WPARAM, LPARAM) { return 0; }

BOOL RFrameBrowserDlg::OnEraseBkgnd(CDC* dc) {
  CRect grid;
  m_MainGrid.GetWindowRect(&grid);
  // Clipping works in client coordinates, while GetWindowRect gives screen ones. Leaving the grid
  // out of the background keeps it from flickering.
  ScreenToClient(&grid);
  dc->ExcludeClipRect(&grid);
  const BOOL result = RBitmapBackDlg::OnEraseBkgnd(dc);
  dc->SelectClipRgn(nullptr);
  return result;
}

void RFrameBrowserDlg::OnOK() {
  // OK without a selected row ends as a cancel, so IDOK tells the caller that a row was chosen.
  if (m_MainGrid.GetCurSel() < 0) {
    EndDialog(IDCANCEL);
    return;
  }
  HTREEITEM selected = m_CategoryTree.GetSelectedItem();
  // Read while the tree window still exists; CreateSelectedComponent takes the category from here
  // later. It is 0 when no item is selected.
  m_Start.category = selected != nullptr ? static_cast<uint32_t>(m_CategoryTree.GetItemData(selected)) : 0;
  CDialog::OnOK();
}

void RFrameBrowserDlg::OnCancel() {
  s_PreviewMode = m_PreviewModeAtOpen;
  CDialog::OnCancel();
}

RComponentDocument* RFrameBrowserDlg::CreateSelectedComponent() {
  std::unique_ptr<RComponentDocument> component;
  try {
    component.reset(m_MainGrid.CreateComponentForSelection());
  } catch (YException) {
    art::ReportDamagedChoice();
    return nullptr;
  }
  if (component == nullptr) return nullptr;
  component->SetComponentType(kPhotoFrameComponent);
  component->SetFrameFillColor(m_ColorButton.GetColor());
  const SearchResult* chosen = m_MainGrid.GetResult(m_MainGrid.GetCurSel());
  // Without a result there is nothing to remember, and the frame goes to the caller with no record
  // of the choice.
  if (chosen == nullptr) return component.release();
  try {
    RFramesBrowserContextData context;
    context.SetChosenItem(*chosen);
    context.m_Category = static_cast<uint16_t>(m_Start.category);
    context.m_BrowsingMode = s_PreviewMode;
    art::UpdateLastArtCategory(static_cast<int32_t>(context.m_Category), *chosen);
    context.Write(component->GetUIContextData());
  } catch (YException) {
    // The frame is the choice; a context it could not keep only loses the memory of it.
  }
  return component.release();
}
