/*
 * Runs the browser's category page: it fills a category tree and a type list, searches the
 * collections for the chosen pair and shows the finds in the browser's thumbnail grid. Deferred
 * initialization creates the searchers and then the tree; from then on a change of tree item or
 * type leads to SearchCategory. While a search runs, its progress messages come back to this page,
 * which enlarges the grid in steps and pumps waiting messages. The browser holds the results
 * pointer, type index and remembered choice that the page works with.
 */
#include "RGrcCategoryTab.h"

#include "BrowserRules.h"
#include "RGrcBrowser.h"
#include "RWaitCursor.h"
#include "StringIds.h"
#include "mfc/DataExchange.h"

namespace {

constexpr uint32_t kTreeRootString = kStrAllCategories;
// Finds are shown at once up to this many, then in steps.
constexpr WPARAM kFirstFinds = 5;
// With 237 finds the grid grows at 5, 100 and 200, and SearchCategory sets the final 237 once the
// search ends.
constexpr WPARAM kFindsStep = 100;

}  // namespace

// Static, so the pointer handed to the searcher does not depend on the lifetime of one page
// object.
RGraphicCategorySearchCriteria RGrcCategoryTab::s_Criteria;

BEGIN_MESSAGE_MAP(RGrcCategoryTab, CDialog)
  ON_NOTIFY(TVN_SELCHANGED, RGrcCategoryTab::kTreeId, &RGrcCategoryTab::OnCategorySelChanged)
  ON_CBN_SELCHANGE(RGrcCategoryTab::kTypeComboId, &RGrcCategoryTab::OnTypeChanged)
  ON_MESSAGE(kSearchProgressMessage, &RGrcCategoryTab::OnSearchProgress)
  ON_MESSAGE(kBrowserDeferredInit, &RGrcCategoryTab::OnDeferredInit)
END_MESSAGE_MAP()

RGrcCategoryTab::RGrcCategoryTab() : CDialog(kTemplateId, nullptr) {}

RGrcCategoryTab::~RGrcCategoryTab() = default;

void RGrcCategoryTab::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kTypeComboId, m_TypeCombo);
  DDX_Control(dx, kTreeId, m_CategoryTree);
}

BOOL RGrcCategoryTab::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pBrowser = dynamic_cast<RGrcBrowser*>(GetParent());
  m_nIDHelp = RGrcBrowser::kTemplateId;
  if (m_pBrowser != nullptr) m_pBrowser->SetResults(nullptr);
  return TRUE;
}

// Can be reached while SearchCategory is still on the call stack, through the messages pumped by
// OnSearchProgress.
void RGrcCategoryTab::StopSearch() {
  if (m_pGraphicSearcher != nullptr) m_pGraphicSearcher->StopSearch();
}

HTREEITEM RGrcCategoryTab::GetSelectedItem() const {
  return m_CategoryTree.GetSafeHwnd() != nullptr ? m_CategoryTree.GetSelectedItem() : nullptr;
}

// On false, `category` is left unchanged. The item data is cut to its low 16 bits.
bool RGrcCategoryTab::GetSelectedCategory(uint16_t& category) const {
  HTREEITEM selected = GetSelectedItem();
  if (selected == nullptr) return false;
  category = static_cast<uint16_t>(m_CategoryTree.GetItemData(selected));
  return true;
}

// The results array shown by the browser belongs to the searcher, so it must not be used after
// this.
void RGrcCategoryTab::ReleaseSearchers() {
  m_pGraphicSearcher.reset();
  m_pCategorySearcher.reset();
}

LRESULT RGrcCategoryTab::OnDeferredInit(WPARAM, LPARAM) {
  if (m_pBrowser == nullptr) return 0;
  m_pBrowser->DisableControls();
  // Paints the page at once, before the slow work below.
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RWaitCursor wait;
  m_pBrowser->FillTypeCombo(m_TypeCombo);

  uint32_t wantedCategory = 0;
  uint32_t wantedItem = 0;
  bool storedTaken = false;
  const RGraphicBrowserContextData* loaded = m_pBrowser->GetLoadedState();
  // The replaced component's state counts only on the first initialization and only if it was
  // saved on this page; later the browser's remembered choice applies.
  if (!m_fInitialized && loaded != nullptr && loaded->m_Page == RGrcBrowser::kCategoryPage) {
    wantedCategory = loaded->m_Category;
    wantedItem = loaded->m_ItemNumber;
    storedTaken = true;
  } else if (m_pBrowser->GetRememberedItemNumber() != 0) {
    wantedCategory = m_pBrowser->GetRememberedCategory();
    wantedItem = m_pBrowser->GetRememberedItemNumber();
  }
  m_fInitialized = true;

  // The searchers must exist before the tree gets a selection, because SearchCategory returns at
  // once without one.
  m_pGraphicSearcher =
      std::make_unique<RCollectionSearcher<RGraphicCategorySearchCollection>>(m_pBrowser->GetCollections());
  m_pCategorySearcher =
      std::make_unique<RCollectionSearcher<RSearchGraphicCollectionCategories>>(m_pBrowser->GetCollections());
  const RArray<SearchResult>* categories = m_pCategorySearcher->Search();
  // A stored category of 0 is kept as it is; only without stored state does 0 give way to the last
  // category used.
  if (!storedTaken && wantedCategory == 0) wantedCategory = static_cast<uint32_t>(art::GetLastArtCategory());

  art::RCategoryTreeFill how;
  how.expandEachTime = true;
  how.withSubCategories = true;
  how.rootWhenNotFound = false;
  how.names = &m_pBrowser->GetCategoryNames();
  HTREEITEM chosen = art::FillCategoryTree(m_CategoryTree, categories, art::ResourceText(kTreeRootString),
                                           static_cast<int32_t>(wantedCategory), how);
  art::SelectInCategoryTree(m_CategoryTree, chosen);
  m_CategoryTree.SetFocus();

  RBackdropGridCntrl& grid = m_pBrowser->GetThumbnailGrid();
  int32_t index = 0;
  if (wantedItem != 0) {
    index = FindSearchResultById(m_pBrowser->GetResults(), wantedItem);
    // Forces the block below, so the wanted item is selected even if the selection moved during
    // the search.
    m_fMoved = false;
  }
  if (!m_fMoved) {
    PumpDialogMessages(*m_pBrowser);
    grid.SetCurSel(0);
    m_pBrowser->EnableControls();
    grid.SetCurSel(index);
    grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_pBrowser->OnSelectionChanged();
    grid.SetFocus();
  }
  m_pBrowser->EnableControls();
  return 0;
}

// Must be paired with EnableSearchControls, or the tree stays frozen with its redraw off.
void RGrcCategoryTab::DisableSearchControls() {
  m_CategoryTree.SetRedraw(FALSE);
  m_TypeCombo.EnableWindow(FALSE);
  m_pBrowser->DisableControls();
  if (CWnd* sort = m_pBrowser->GetDlgItem(RGrcBrowser::kSortComboId)) sort->EnableWindow(FALSE);
}

void RGrcCategoryTab::EnableSearchControls() {
  m_CategoryTree.SetRedraw(TRUE);
  m_CategoryTree.EnableWindow(TRUE);
  // With a fixed type the list stays disabled after the search too.
  if (!m_pBrowser->IsFixedType()) m_TypeCombo.EnableWindow(TRUE);
  m_pBrowser->EnableControls();
  if (CWnd* sort = m_pBrowser->GetDlgItem(RGrcBrowser::kSortComboId)) sort->EnableWindow(TRUE);
}

void RGrcCategoryTab::SearchCategory(uint16_t category) {
  if (m_fRunning || m_pBrowser == nullptr || m_pGraphicSearcher == nullptr) return;
  s_Criteria.category = category;
  s_Criteria.categoryGroup = art::CategoryGroupOf(category);
  const int selectedType = m_TypeCombo.GetCurSel();
  s_Criteria.graphicType =
      static_cast<uint16_t>(selectedType >= 0 ? m_TypeCombo.GetItemData(selectedType) : kAnyCriteriaValue);

  RWaitCursor wait;
  m_pGraphicSearcher->SetSortOrder(RGrcBrowser::GetSortOrder() != 0);
  m_pGraphicSearcher->SetCriteria(&s_Criteria);
  m_pGraphicSearcher->SetProgressWindow(GetSafeHwnd() != nullptr ? this : nullptr);
  RArray<SearchResult>* results = m_pGraphicSearcher->Search(true);
  // The browser gets the array before the main search runs, so that progress messages can already
  // show finds from it.
  m_pBrowser->SetResults(results);
  m_pBrowser->OnSelectionChanged();

  DisableSearchControls();
  RBackdropGridCntrl& grid = m_pBrowser->GetThumbnailGrid();
  // Progress handling pumps messages, so another selection change can arrive during the search;
  // this flag makes the nested call return.
  m_fRunning = true;
  m_fMoved = false;
  m_pGraphicSearcher->Search();
  m_fRunning = false;
  // Selection 3 gives true and 0 gives false; OnDeferredInit then leaves a moved selection alone.
  m_fMoved = grid.GetCurSel() != 0;
  EnableSearchControls();

  grid.InitStorage(results->Count(), 0);
  if (grid.GetCurSel() < 0) grid.SetCurSel(0);
  grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  m_pBrowser->OnSelectionChanged();
}

// An existing selection is kept, so later progress steps don't undo a choice made during the
// search.
void RGrcCategoryTab::SelectFirstIfNone() {
  RBackdropGridCntrl& grid = m_pBrowser->GetThumbnailGrid();
  if (grid.GetCurSel() >= 0) return;
  grid.SetCurSel(0);
  grid.SetTopIndex(0);
  m_pBrowser->OnSelectionChanged();
  if (CWnd* exportButton = m_pBrowser->GetDlgItem(RGrcBrowser::kExportId)) exportButton->EnableWindow(TRUE);
}

void RGrcCategoryTab::OnCategorySelChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_pBrowser == nullptr) return;
  SearchCategory(static_cast<uint16_t>(reinterpret_cast<const NMTREEVIEW*>(header)->itemNew.lParam));
  RBackdropGridCntrl& grid = m_pBrowser->GetThumbnailGrid();
  if (grid.GetCurSel() < 0) grid.SetCurSel(0);
  // Still negative after selecting item 0 means that nothing is selected, so there is no image to
  // edit.
  if (grid.GetCurSel() < 0) {
    if (CWnd* edit = m_pBrowser->GetDlgItem(RGrcBrowser::kEditImageId)) edit->EnableWindow(FALSE);
  }
  m_pBrowser->OnSelectionChanged();
}

void RGrcCategoryTab::OnTypeChanged() {
  const int selected = m_TypeCombo.GetCurSel();
  // Choosing the same type again starts no new search.
  if (m_pBrowser == nullptr || selected == m_pBrowser->GetTypeIndex()) return;
  m_pBrowser->SetTypeIndex(selected);
  uint16_t category = 0;
  // Without a selected category only the type index is stored, and the next category search reads
  // the type from the list.
  if (GetSelectedCategory(category)) SearchCategory(category);
  m_pBrowser->GetThumbnailGrid().SetCurSel(0);
  m_pBrowser->OnSelectionChanged();
}

LRESULT RGrcCategoryTab::OnSearchProgress(WPARAM found, LPARAM) {
  if (m_pBrowser == nullptr) return 0;
  RBackdropGridCntrl& grid = m_pBrowser->GetThumbnailGrid();
  if (found == kFirstFinds) {
    grid.InitStorage(static_cast<int>(found), 0);
    grid.SetRedraw(TRUE);
    grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    SelectFirstIfNone();
  } else if (found % kFindsStep == 0) {
    // A count of 0 also lands here and empties the grid, hence the check before selecting.
    grid.InitStorage(static_cast<int>(found), 0);
    if (found > 0) SelectFirstIfNone();
  } else {
    // Counts between steps return before the pump, so waiting messages are dispatched only at the
    // steps.
    return 0;
  }
  PumpDialogMessages(*m_pBrowser);
  return 0;
}
