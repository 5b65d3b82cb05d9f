/*
 * Runs the dialog in which the user picks a backdrop by category, then builds the chosen one as a
 * component. OnInitDialog opens the collections, creates the searcher, fills the tree and runs a
 * first search; a later change of category goes through OnCategorySelChanged to SearchCategory.
 * One result array feeds both the thumbnail grid and the name list, so an index means the same
 * item in each. CreateSelectedComponent is called once the dialog has ended and writes a record of
 * the choice into the new component, which OnInitDialog reads when that component is later passed
 * in as the replaced one.
 */
#include "RBackdropBrowserDlg.h"

#include <cstdlib>

#include "BrowserRules.h"
#include "RBrowserContextData.h"
#include "RCollectionManager.h"
#include "RComponentDocument.h"
#include "StringIds.h"
#include "mfc/CDC.h"
#include "mfc/DataExchange.h"

namespace {

constexpr uint32_t kTreeRootString = kStrAllCategories;
constexpr int kTintEntries = 10;

// The categories of the panel shape's table, walked into the tree; the item to select.
template <class Categories>
HTREEITEM FillTree(RArray<RChunkStorage*>& collections, CTreeCtrl& tree, const CString& root, int32_t current) {
  // The searcher is local, so the tree has to be filled from its result before this function
  // returns.
  RCollectionSearcher<Categories> categories(collections);
  return art::FillCategoryTree(tree, categories.Search(), root, current, false);
}

// Turns the kind, a number known at run time, into the template argument that FillTree needs.
// Kinds without a case, such as 7, use the portrait categories.
HTREEITEM FillTreeForKind(uint16_t kind, RArray<RChunkStorage*>& collections, CTreeCtrl& tree, const CString& root,
                          int32_t current) {
  switch (kind) {
    case 2: return FillTree<RSearchLandscapeBackdropCollectionCategories>(collections, tree, root, current);
    case 3: return FillTree<RSearchHorzBannerBackdropCollectionCategories>(collections, tree, root, current);
    case 4: return FillTree<RSearchVertBannerBackdropCollectionCategories>(collections, tree, root, current);
    case 5: return FillTree<RSearchExtremeTallBackdropCollectionCategories>(collections, tree, root, current);
    case 6: return FillTree<RSearchExtremeWideBackdropCollectionCategories>(collections, tree, root, current);
    case 8: return FillTree<RSearchBusEnvelopeBackdropCollectionCategories>(collections, tree, root, current);
    case 9: return FillTree<RSearchZylEnvelopeBackdropCollectionCategories>(collections, tree, root, current);
    default: return FillTree<RSearchPortraitBackdropCollectionCategories>(collections, tree, root, current);
  }
}

// Envelopes show only their own shape's backdrops; other panels also those for any shape.
bool IsExactKind(uint16_t kind) { return kind == 8 || kind == 9; }

}  // namespace

// Holds the index DDX_Radio gives the checked button, 0 or 1. These are also the values of the
// grid's kOverview and kEnlargement, so the number goes to SetDisplayMode without translation.
int32_t RBackdropBrowserDlg::s_PreviewType = 0;

BEGIN_MESSAGE_MAP(RBackdropBrowserDlg, RBitmapBackDlg)
  ON_WM_ERASEBKGND()
  ON_BN_CLICKED(RBackdropBrowserDlg::kOverviewId, &RBackdropBrowserDlg::OnPreviewTypeClicked)
  ON_BN_CLICKED(RBackdropBrowserDlg::kEnlargeId, &RBackdropBrowserDlg::OnPreviewTypeClicked)
  ON_CBN_SELCHANGE(RBackdropBrowserDlg::kTintId, &RBackdropBrowserDlg::OnTintSelChange)
  ON_LBN_SELCHANGE(RBackdropBrowserDlg::kNameListId, &RBackdropBrowserDlg::OnListSelChange)
  ON_LBN_SELCHANGE(RBackdropBrowserDlg::kGridId, &RBackdropBrowserDlg::OnGridSelChange)
  ON_LBN_DBLCLK(RBackdropBrowserDlg::kGridId, &RBackdropBrowserDlg::OnOK)
  ON_NOTIFY(TVN_SELCHANGED, RBackdropBrowserDlg::kTreeId, &RBackdropBrowserDlg::OnCategorySelChanged)
  ON_NOTIFY_RANGE(NM_CLICK, RBackdropBrowserDlg::kOverviewLabelId, RBackdropBrowserDlg::kEnlargeLabelId,
                  &RBackdropBrowserDlg::OnLabelClicked)
END_MESSAGE_MAP()

RBackdropBrowserDlg::RBackdropBrowserDlg(IComponentInfo* owner, int32_t kind, RComponentDocument* replaced)
    : RBitmapBackDlg(kTemplateId, 10004, nullptr),
      m_ThumbnailGrid(owner, 4),
      m_NameList(owner, 0),
      m_BackdropKind(static_cast<uint16_t>(kind)),
      m_pReplaced(replaced) {}

RBackdropBrowserDlg::~RBackdropBrowserDlg() {
  // The searcher was built on the collection array, so it goes before the collections are closed.
  m_pItemSearcher.reset();
  RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kBackdropCollection);
}

void RBackdropBrowserDlg::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  DDX_Control(dx, kTreeId, m_CategoryTree);
  DDX_Control(dx, kGridId, m_ThumbnailGrid);
  DDX_Control(dx, kNameListId, m_NameList);
  DDX_Control(dx, kTintId, m_TintList);
  DDX_Control(dx, IDOK, m_OkButton);
  DDX_Control(dx, IDCANCEL, m_CancelButton);
  const int labels[] = {kPreviewLabelId, kTintLabelId, kOverviewLabelId, kEnlargeLabelId};
  for (int i = 0; i < 4; ++i) DDX_Control(dx, labels[i], m_Labels[i]);
  // Binds the radio pair straight to the static, so any UpdateData(TRUE) overwrites the remembered
  // type. Code that needs the earlier value has to read it first, as OnPreviewTypeClicked does.
  DDX_Radio(dx, kOverviewId, s_PreviewType);
}

BOOL RBackdropBrowserDlg::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  art::SetUpBrowserFrame(m_LabelFont, {&m_Labels[0], &m_Labels[1], &m_Labels[2], &m_Labels[3]}, m_OkButton,
                         m_CancelButton);
  // Taken before the user can change anything, because the clicks write to the static at once and
  // OnCancel needs the earlier value.
  m_PreviewTypeAtOpening = s_PreviewType;
  // The collections stay open while the dialog object lives: the chosen backdrop is
  // made from them after the window has gone.
  m_pCollections = &RCollectionManager::TheCollectionManager().OpenCollectionsOfType(kBackdropCollection);
  // With no collection there is nothing to browse, and ending the dialog here closes it before it
  // is shown. The searcher then stays null, a state OnCategorySelChanged checks for.
  if (m_pCollections->Count() == 0) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  RBackdropBrowserContextData record;
  bool haveRecord = m_pReplaced != nullptr;
  if (haveRecord) {
    try {
      record.Read(m_pReplaced->GetUIContextData());
    } catch (...) {
      // A damaged record of the last choice opens the browser at its start.
      haveRecord = false;
    }
  }
  // By the formula further down, entry 0 stands for 100 per cent, which is also the tint a new
  // grid starts with.
  m_TintList.SetCurSel(0);
  if (haveRecord) m_Category = static_cast<int16_t>(record.m_Category);
  // Kept in client coordinates for OnEraseBkgnd, which leaves this area out.
  m_ThumbnailGrid.GetWindowRect(&m_GridRect);
  ScreenToClient(&m_GridRect);
  m_ThumbnailGrid.SetDisplayMode(static_cast<int16_t>(s_PreviewType));
  m_NameList.SetDisplayMode(2);
  // Has to exist before the tree is built: selecting the tree's item sends a notification whose
  // handler searches only when there is a searcher.
  m_pItemSearcher = std::make_unique<RCollectionSearcher<RBackdropSearchCollection>>(*m_pCollections);
  BuildCategoryTree();
  // Needed although the tree has just selected an item: the handler ignores a selection equal to
  // m_Category, the usual case when the wanted category was found.
  SearchCategory();
  if (haveRecord) {
    // The record keeps an item number rather than an index, since the position in the results
    // depends on the search. The index is checked against the count before use.
    const int32_t index = FindSearchResultById(m_pResults, record.m_ItemNumber);
    if (m_pResults != nullptr && index < m_pResults->Count()) {
      m_NameList.SetCurSel(index);
      m_ThumbnailGrid.SetCurSel(index);
    }
  }
  if (m_pReplaced != nullptr) {
    const int32_t tint = static_cast<int32_t>(m_pReplaced->GetTint());
    // The entries run downwards in steps of ten: tint 100 gives entry 0, 70 gives 3 and 10 gives
    // 9. A tint between steps takes the entry below it, so 75 also gives 3, while the grid still
    // receives 75. A tint outside 10 to 100 leaves the list without a selection.
    m_TintList.SetCurSel(tint >= 10 && tint <= 100 ? kTintEntries - tint / 10 : -1);
    m_ThumbnailGrid.SetTint(static_cast<int16_t>(tint));
  }
  m_NameList.ShowWindow(SW_HIDE);
  return TRUE;
}

void RBackdropBrowserDlg::BuildCategoryTree() {
  // This opening is paired with the close below; the one made by OnInitDialog is left to the
  // destructor.
  RArray<RChunkStorage*>& collections =
      RCollectionManager::TheCollectionManager().OpenCollectionsOfType(kBackdropCollection);
  // Zero means that no record supplied a category, so the one shared by the art browsers is used.
  // Only its low 16 bits fit the member.
  if (m_Category == 0) m_Category = static_cast<int16_t>(art::GetLastArtCategory() & 0xFFFF);
  const CString root = art::ResourceText(kTreeRootString);
  HTREEITEM chosen = FillTreeForKind(m_BackdropKind, collections, m_CategoryTree, root, m_Category);
  RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kBackdropCollection);
  // Selecting searches through the selection-changed notification.
  m_CategoryTree.SelectItem(chosen);
}

// Expects m_pItemSearcher to be set. Replaces the results of both lists and selects the first
// item, so a caller that wants another selection sets it afterwards, as OnInitDialog does.
void RBackdropBrowserDlg::SearchCategory() {
  RBackdropSearchCriteria criteria;
  const auto category = static_cast<uint16_t>(m_Category);
  criteria.categoryGroup = art::CategoryGroupOf(category);
  criteria.category = category;
  criteria.backdropKind = m_BackdropKind;
  criteria.exactKind = IsExactKind(m_BackdropKind) ? 1 : 0;
  criteria.filterValue = m_FilterValue;
  // The criteria are a local object passed by address, so the search has to run before this
  // function returns.
  m_pItemSearcher->SetCriteria(&criteria);
  m_pResults = m_pItemSearcher->Search();
  m_ThumbnailGrid.SetSearchResults(m_pResults);
  m_NameList.SetSearchResults(m_pResults);
  m_ThumbnailGrid.SetCurSel(0);
  m_NameList.SetCurSel(0);
}

void RBackdropBrowserDlg::OnCategorySelChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMTREEVIEW*>(header);
  const auto category = static_cast<int16_t>(change->itemNew.lParam);
  // The comparison spares a second search when the item selected is the category already shown.
  if (m_pItemSearcher != nullptr && category != m_Category) {
    m_Category = category;
    SearchCategory();
  }
  *result = 0;
}

void RBackdropBrowserDlg::ApplyPreviewType(int32_t type) {
  s_PreviewType = type;
  m_ThumbnailGrid.SetDisplayMode(static_cast<int16_t>(type));
}

// UpdateData replaces s_PreviewType through DDX_Radio, so the old value is read first. Clicking
// the button that is already checked then changes nothing and the grid is not laid out again.
void RBackdropBrowserDlg::OnPreviewTypeClicked() {
  const int32_t before = s_PreviewType;
  UpdateData(TRUE);
  const int32_t chosen = s_PreviewType;
  if (chosen != before) ApplyPreviewType(chosen);
}

void RBackdropBrowserDlg::OnLabelClicked(UINT id, NMHDR*, LRESULT* result) {
  const bool overview = id == kOverviewLabelId;
  // This path does not pass through UpdateData, so the type is set from the label that was
  // clicked.
  if (art::CheckRadioForLabel(*this, overview ? kOverviewId : kEnlargeId, overview ? kEnlargeId : kOverviewId))
    ApplyPreviewType(overview ? 0 : 1);
  *result = 0;
}

void RBackdropBrowserDlg::OnTintSelChange() {
  const int entry = m_TintList.GetCurSel();
  if (entry < 0) return;
  CString text;
  m_TintList.GetLBText(entry, text);
  // The percentage is read from the entry's own text; atoi stops at the first character that is
  // not a digit, so "70%" gives 70.
  m_ThumbnailGrid.SetTint(static_cast<int16_t>(std::atoi(text)));
}

// Setting a list box selection from code sends no LBN_SELCHANGE, so this handler and the next do
// not call each other in a loop.
void RBackdropBrowserDlg::OnGridSelChange() { m_NameList.SetCurSel(m_ThumbnailGrid.GetCurSel()); }

void RBackdropBrowserDlg::OnListSelChange() { m_ThumbnailGrid.SetCurSel(m_NameList.GetCurSel()); }

BOOL RBackdropBrowserDlg::OnEraseBkgnd(CDC* dc) {
  // Keeps the background bitmap from being painted under the grid, which would flicker before the
  // thumbnails are drawn over it. The clip region is removed again afterwards because the DC is
  // used further.
  dc->ExcludeClipRect(&m_GridRect);
  const BOOL result = RBitmapBackDlg::OnEraseBkgnd(dc);
  dc->SelectClipRgn(nullptr);
  return result;
}

void RBackdropBrowserDlg::OnOK() {
  // OK without a selected thumbnail ends as a cancel, so a caller that sees IDOK had a selection
  // when the dialog closed.
  if (m_ThumbnailGrid.GetCurSel() < 0) {
    EndDialog(IDCANCEL);
    return;
  }
  CDialog::OnOK();
}

void RBackdropBrowserDlg::OnCancel() {
  // Undoes changes made by the radio buttons and their labels, which are stored at the moment of
  // the click.
  s_PreviewType = m_PreviewTypeAtOpening;
  CDialog::OnCancel();
}

RComponentDocument* RBackdropBrowserDlg::CreateSelectedComponent() {
  RComponentDocument* component = nullptr;
  try {
    component = m_ThumbnailGrid.CreateComponentForSelection();
  } catch (YException) {
    art::ReportDamagedChoice();
    return nullptr;
  }
  if (component == nullptr) return nullptr;
  try {
    const int32_t index = m_ThumbnailGrid.GetCurSel();
    // The index is checked again because the record is taken from the result entry, not from the
    // component.
    if (m_pResults != nullptr && index >= 0 && index < m_pResults->Count()) {
      const SearchResult& chosen = (*m_pResults)[index];
      RBackdropBrowserContextData record;
      record.SetChosenItem(chosen);
      // The member is signed, so a negative category is recorded as 0, and OnInitDialog then falls
      // back to the shared last category.
      const int32_t category = m_Category > 0 ? m_Category : 0;
      record.m_Category = static_cast<uint16_t>(category);
      record.m_BrowsingMode = s_PreviewType;
      art::UpdateLastArtCategory(category, chosen);
      record.Write(component->GetUIContextData());
    }
  } catch (...) {
    // The backdrop is the choice; a record it could not keep only loses the memory of it.
  }
  return component;
}
