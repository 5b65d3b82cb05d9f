/*
 * Runs the modal graphics browser, whose category, keyword and import pages are child dialogs that
 * exist one at a time. SwitchPage is the hub: it opens or closes the art collections, destroys the
 * old page, creates the next and posts it a message to start. Search results are lent to the
 * thumbnail grid through SetResults, so the grid, the searchers and the collections must be let go
 * in that order. OnOK records the choice in m_ContextData while the windows still exist, and
 * CreateSelectedComponent writes that record into the new component.
 */
#include "RGrcBrowser.h"

#include <memory>

#include "CollectionReading.h"
#include "ComponentFromSearchResult.h"
#include "InterfaceIds.h"
#include "PictureFolder.h"
#include "RArtCategoryOwner.h"
#include "RCollectionManager.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RConfiguration.h"
#include "RImageInterface.h"
#include "RWaitCursor.h"
#include "StringIds.h"
#include "mfc/CDC.h"
#include "mfc/DataExchange.h"

namespace {

constexpr uint32_t kCategoriesTabString = kStrCategoriesTab;
constexpr uint32_t kImportTabString = kStrImportTab;
constexpr uint32_t kAllTypesString = kStrAllTypes;
// A category the application does not take as its last art category.
constexpr int32_t kUnrememberedCategory = 28000;

// The folder the import page last showed, else the user's pictures folder; with a
// closing '/', or empty when there is none.
CString KeptPictureFolder() {
  CString folder = GetPictureFolder();
  if (!folder.IsEmpty() && folder.Right(1) != "/") folder += "/";
  return folder;
}

void Redraw(CWnd& window) {
  if (window.GetSafeHwnd() != nullptr) window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void EnableItem(CWnd& dialog, int id, bool enable) {
  if (CWnd* item = dialog.GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

void HideItem(CWnd& dialog, int id) {
  if (CWnd* item = dialog.GetDlgItem(id)) item->ShowWindow(SW_HIDE);
}

}  // namespace

// Shared by the browsers of a run: the constructor loads it from the preferences,
// StoreBrowserState takes it from the combo on OK, and the destructor saves it.
int32_t RGrcBrowser::s_SortOrder = 1;
int32_t RGrcBrowser::s_PreviewType = 0;

BEGIN_MESSAGE_MAP(RGrcBrowser, RBitmapBackDlg)
  ON_WM_ERASEBKGND()
  ON_BN_CLICKED(RGrcBrowser::kOverviewId, &RGrcBrowser::OnOverview)
  ON_BN_CLICKED(RGrcBrowser::kEnlargeId, &RGrcBrowser::OnEnlarge)
  ON_NOTIFY_RANGE(NM_CLICK, RGrcBrowser::kOverviewLabelId, RGrcBrowser::kEnlargeLabelId,
                  &RGrcBrowser::OnLabelClicked)
  ON_NOTIFY(TCN_SELCHANGE, RGrcBrowser::kTabId, &RGrcBrowser::OnTabChanged)
  ON_LBN_SELCHANGE(RGrcBrowser::kGridId, &RGrcBrowser::OnGridSelChange)
  ON_LBN_SELCHANGE(RGrcBrowser::kImportGridId, &RGrcBrowser::OnGridSelChange)
  ON_LBN_DBLCLK(RGrcBrowser::kGridId, &RGrcBrowser::OnGridDblClk)
  ON_LBN_DBLCLK(RGrcBrowser::kImportGridId, &RGrcBrowser::OnGridDblClk)
  ON_MESSAGE(kBrowserDeferredInit, &RGrcBrowser::OnDeferredInit)
  ON_MESSAGE(kImportFileListMessage, &RGrcBrowser::OnImportFileList)
  ON_MESSAGE(kImportSelectionMessage, &RGrcBrowser::OnImportSelection)
END_MESSAGE_MAP()

RGrcBrowser::RGrcBrowser(IComponentInfo* owner, RComponentDocument* replaced, int32_t typeIndex, uint8_t fixedType,
                         int32_t page)
    : RBitmapBackDlg(kTemplateId, kBackgroundId, nullptr),
      m_TypeIndex(typeIndex),
      m_FixedType(fixedType),
      m_pReplaced(replaced),
      m_InitialPage(page),
      m_ThumbnailGrid(owner, 4),
      m_ImportGrid(owner, 4),
      m_pOwner(owner) {
  {
    RCalimorUserPreferences preferences(RCalimorUserPreferences::kReadOnly);
    int32_t order = 0;
    // A setting that cannot be read leaves the order of the previous browser, or 1 in the first
    // one.
    if (preferences.GetLongValue(RCalimorUserPreferences::kGrcSortOrder, order)) s_SortOrder = order;
  }
  // Without a replaced graphic m_pLoadedState stays null, which OnDeferredInit takes as the sign
  // to open the page the caller asked for.
  if (replaced == nullptr) return;
  try {
    m_pLoadedState = std::make_unique<RGraphicBrowserContextData>();
    m_pLoadedState->Read(replaced->GetUIContextData());
    // The import page starts from the path of the replaced picture. If the view or its image
    // interface is not there, the path stays empty and OnInitDialog uses the kept folder.
    if (m_pLoadedState->m_Page == kImportPage) {
      auto* view = dynamic_cast<RComponentView*>(replaced->GetActiveView());
      std::unique_ptr<RInterface> found(view != nullptr ? view->GetInterface(kImageInterfaceId) : nullptr);
      if (auto* image = dynamic_cast<RImageInterface*>(found.get()))
        m_PictureFolder = image->GetImagePath().GetBuffer();
    }
  } catch (...) {
    // A damaged record of the last choice opens the browser at its start.
    m_pLoadedState.reset();
  }
}

RGrcBrowser::~RGrcBrowser() {
  {
    RCalimorUserPreferences preferences;
    preferences.SetLongValue(RCalimorUserPreferences::kGrcSortOrder, s_SortOrder);
  }
  CloseGraphicCollections();
}

void RGrcBrowser::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  DDX_Control(dx, kSortComboId, m_SortCombo);
  DDX_Control(dx, kGridId, m_ThumbnailGrid);
  DDX_Control(dx, kPreviewId, m_Preview);
  DDX_Control(dx, kTabId, m_TabCtrl);
  DDX_Control(dx, kImportGridId, m_ImportGrid);
  // The list display has no radio: with none checked the type stays as it is.
  int previewType = s_PreviewType;
  // The radio index is the preview type itself, 0 for the first button and 1 for the second. The
  // exchange runs both ways: UpdateData(TRUE) in ShowPreviewType is what stores a newly checked
  // type in s_PreviewType.
  DDX_Radio(dx, kOverviewId, previewType);
  if (previewType >= 0) s_PreviewType = previewType;
  DDX_Control(dx, IDOK, m_OkButton);
  DDX_Control(dx, IDCANCEL, m_CancelButton);
  const int labels[] = {kPreviewLabelId, kOverviewLabelId, kEnlargeLabelId};
  for (int i = 0; i < 3; ++i) DDX_Control(dx, labels[i], m_Labels[i]);
}

BOOL RGrcBrowser::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  RWaitCursor wait;
  art::SetUpBrowserFrame(m_LabelFont, {&m_Labels[0], &m_Labels[1], &m_Labels[2]}, m_OkButton, m_CancelButton);
  CRect rect;
  // The sizes laid out by the template are kept once. Later changes of width start from them and
  // not from the current size, so repeated switching cannot shrink the grids step by step.
  m_Preview.GetWindowRect(&rect);
  m_PreviewWidth = rect.Width();
  m_ThumbnailGrid.GetWindowRect(&rect);
  m_GridWidth = rect.Width();
  m_GridHeight = rect.Height();
  if (m_PictureFolder.IsEmpty()) m_PictureFolder = KeptPictureFolder();
  m_TabCtrl.InsertItem(kCategoryItem, art::ResourceText(kCategoriesTabString));
  // A browser of fixed type gets no import tab, so it has nothing to show when no collection can
  // be opened.
  if (!m_FixedType) m_TabCtrl.InsertItem(kImportItem, art::ResourceText(kImportTabString));
  m_Preview.EnableWindow(FALSE);
  m_Preview.ShowWindow(SW_HIDE);
  HideItem(*this, kExportId);
  HideItem(*this, kEditImageId);
  m_SortCombo.ShowWindow(SW_HIDE);
  // Posted and not called, so that the first page is created after this dialog has finished its
  // own initialization.
  PostMessage(kBrowserDeferredInit);
  return TRUE;
}

LRESULT RGrcBrowser::OnDeferredInit(WPARAM, LPARAM) {
  RWaitCursor wait;
  // EnableControls undoes this but is not called here, so the buttons are still disabled when this
  // handler returns.
  DisableControls();
  if (m_pLoadedState == nullptr) {
    // A replaced graphic whose record could not be read opens on the import page, whatever page
    // was asked for.
    const bool import = m_InitialPage == kImportPage || m_pReplaced != nullptr;
    if (!SwitchPage(import ? kImportItem : kCategoryItem)) {
      EndDialog(IDCANCEL);
      return 0;
    }
    m_ThumbnailGrid.SetDisplayMode(static_cast<int16_t>(s_PreviewType));
    m_ImportGrid.SetDisplayMode(static_cast<int16_t>(s_PreviewType));
  } else {
    const int32_t page = m_pLoadedState->m_Page;
    // A recorded page number that is neither the keyword nor the import page falls back to the
    // categories.
    const int item = page == kKeywordPage ? kKeywordItem : page == kImportPage ? kImportItem : kCategoryItem;
    if (!SwitchPage(item)) {
      EndDialog(IDCANCEL);
      return 0;
    }
    s_PreviewType = m_pLoadedState->m_BrowsingMode;
    m_ThumbnailGrid.SetDisplayMode(static_cast<int16_t>(s_PreviewType));
    m_ImportGrid.SetDisplayMode(static_cast<int16_t>(s_PreviewType));
    // The list display shows names only, so it needs the separate preview beside a narrower grid.
    if (s_PreviewType == RBackdropGridCntrl::kNameList) NarrowForPreview();
    m_TypeIndex = m_pLoadedState->m_TypeIndex;
  }
  m_SortCombo.SetCurSel(s_SortOrder != 0 ? 1 : 0);
  Redraw(CurrentGrid());
  Redraw(m_Preview);
  // Sets the radio buttons from s_PreviewType, so it has to follow the reading of the saved state.
  UpdateData(FALSE);
  return 0;
}

// Both grids are narrowed, shown or hidden, so a later change of page finds the right width. A
// grid of 500 pixels with a preview of 150 becomes 350 wide; the position arguments are ignored
// because of SWP_NOMOVE.
void RGrcBrowser::NarrowForPreview() {
  m_ThumbnailGrid.SetWindowPos(nullptr, 0, 0, m_GridWidth - m_PreviewWidth, m_GridHeight, SWP_NOMOVE | SWP_NOZORDER);
  m_ImportGrid.SetWindowPos(nullptr, 0, 0, m_GridWidth - m_PreviewWidth, m_GridHeight, SWP_NOMOVE | SWP_NOZORDER);
  m_Preview.EnableWindow(TRUE);
  m_Preview.ShowWindow(SW_SHOW);
}

int RGrcBrowser::OpenGraphicCollections() {
  // Calling again while the collections are open changes nothing, which lets SwitchPage ask on
  // each move between the category and keyword pages.
  if (m_fCollectionsOpen) return kCollectionsOpen;
  RCollectionManager& manager = RCollectionManager::TheCollectionManager();
  int status = kCollectionsOpen;
  RArray<RChunkStorage*>* open = nullptr;
  if (!m_FixedType) {
    open = &manager.OpenCollectionsOfType(kArtCollection, &status);
  } else {
    open = &manager.OpenCollectionsOfType(kArtCollection);
    // With a fixed type an empty list counts as given up, and SwitchPage then fails instead of
    // turning to the import page.
    status = open->Count() == 0 ? kCollectionsGivenUp : kCollectionsOpen;
  }
  if (status != kCollectionsOpen) {
    // This opening must be undone here: m_fCollectionsOpen is still false, so
    // CloseGraphicCollections would not do it.
    manager.CloseCollectionsOfType(kArtCollection);
    return status;
  }
  m_Collections.Empty();
  for (int32_t i = 0; i < open->Count(); ++i) m_Collections.InsertAtEnd((*open)[i]);
  // The graphic types are gathered from the open collections by a short-lived searcher. A type
  // that occurs in several collections is listed once for each; FillTypeCombo drops the repeats.
  RCollectionSearcher<RSearchCollectionGraphicTypes> types(m_Collections);
  const RArray<SearchResult>& found = *types.Search();
  m_GraphicTypes.SetSize(found.Count());
  for (int32_t i = 0; i < found.Count(); ++i) {
    m_GraphicTypes[i].name = found[i].name != nullptr ? found[i].name : "";
    m_GraphicTypes[i].id = found[i].itemId;
  }
  m_fCollectionsOpen = true;
  return status;
}

// The grid lets go of the results first; a search still running frees its searcher
// once it returns.
void RGrcBrowser::ReleaseSearchers() {
  SetResults(nullptr);
  m_CategoryPage.ReleaseSearchers();
  m_KeywordPage.ReleaseSearcher();
}

// The pages' searchers work on the open collections: they go first.
void RGrcBrowser::CloseGraphicCollections() {
  ReleaseSearchers();
  if (!m_fCollectionsOpen) return;
  RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kArtCollection);
  m_Collections.Empty();
  m_fCollectionsOpen = false;
}

bool RGrcBrowser::IsSearchRunning() const { return m_CategoryPage.IsSearchRunning() || m_KeywordPage.IsSearching(); }

void RGrcBrowser::OnTabChanged(NMHDR*, LRESULT* result) {
  *result = 0;
  SwitchPage(m_TabCtrl.GetCurSel());
}

bool RGrcBrowser::SwitchPage(int tabItem) {
  // A tab can be clicked while a search runs. The tab then goes back to the page that is
  // searching, and true is returned because nothing has failed.
  if (m_CategoryPage.IsSearchRunning() || m_KeywordPage.IsSearching()) {
    m_TabCtrl.SetCurSel(m_CategoryPage.IsSearchRunning() ? kCategoryItem : kKeywordItem);
    return true;
  }
  m_TabCtrl.SetFocus();
  CRect origin;
  m_TabCtrl.GetWindowRect(&origin);
  // Adjusting an empty rectangle yields the distance from the control's corner to its page area.
  // With a control at (100, 50) and offsets of 4 and 24, the page goes to (104, 74) on the screen,
  // which is then turned into client coordinates.
  CRect display(0, 0, 0, 0);
  m_TabCtrl.AdjustRect(FALSE, &display);
  origin.OffsetRect(display.left, display.top);
  ScreenToClient(&origin);

  // Needs the tree and the selected row, so it comes before the page and its results are released.
  if (m_CurrentPage == kCategoryPage) RememberCategorySelection();
  int32_t page = tabItem == kImportItem ? kImportPage : tabItem == kKeywordItem ? kKeywordPage : kCategoryPage;
  if (page == kImportPage) {
    // The page and its searchers go before the collections they read.
    DestroyCurrentPage();
    CloseGraphicCollections();
  } else {
    // Opened before the old page is destroyed, so a failure leaves that page standing.
    const int status = OpenGraphicCollections();
    // OnDeferredInit closes the browser on false, while OnTabChanged ignores the result. Coming
    // from the import page, the tab is put back to match the page still shown.
    if (status == kCollectionsGivenUp) {
      if (m_CurrentPage == kImportPage) m_TabCtrl.SetCurSel(kImportItem);
      return false;
    }
    // With no collections the import page takes the place of the page asked for; if it is already
    // shown, only the tab is corrected.
    if (status == kNoCollections) {
      if (m_CurrentPage == kImportPage) {
        m_TabCtrl.SetCurSel(kImportItem);
        return true;
      }
      page = kImportPage;
      tabItem = kImportItem;
    }
    DestroyCurrentPage();
  }

  CDialog* shown = &m_CategoryPage;
  UINT templateId = RGrcCategoryTab::kTemplateId;
  if (page == kKeywordPage) {
    shown = &m_KeywordPage;
    templateId = RGrcKeywordTab::kTemplateId;
  } else if (page == kImportPage) {
    shown = &m_ImportPage;
    templateId = RGrcImportTab::kTemplateId;
  }
  // Set before the page is created, so that CurrentGrid already answers for the new page if it is
  // asked during the creation.
  m_CurrentPage = page;
  if (!shown->Create(templateId, this)) return false;
  ::SetWindowPos(shown->GetSafeHwnd(), HWND_TOP, origin.left, origin.top, 0, 0, SWP_NOSIZE);
  // The message is handled later, so the pointer must not refer to a local; m_PictureFolder is a
  // member and is still there when the import page receives it.
  shown->PostMessage(kBrowserDeferredInit, 0, page == kImportPage ? reinterpret_cast<LPARAM>(&m_PictureFolder) : 0);
  shown->Invalidate();
  shown->ShowWindow(SW_SHOW);
  if (page == kKeywordPage) EnableItem(*this, kEditImageId, false);
  if (page == kImportPage) m_SortCombo.EnableWindow(FALSE);
  if (page != kKeywordPage) m_TabCtrl.SetCurSel(tabItem);
  m_ImportGrid.ShowWindow(page == kImportPage ? SW_SHOW : SW_HIDE);
  m_ThumbnailGrid.ShowWindow(page == kImportPage ? SW_HIDE : SW_SHOW);
  return true;
}

// At most one page has a window, so the first handle found is the page to destroy. The searchers
// are released after the window that uses them.
void RGrcBrowser::DestroyCurrentPage() {
  if (m_CategoryPage.GetSafeHwnd() != nullptr) {
    m_CategoryPage.DestroyWindow();
    ReleaseSearchers();
  } else if (m_KeywordPage.GetSafeHwnd() != nullptr) {
    m_KeywordPage.DestroyWindow();
    ReleaseSearchers();
  } else if (m_ImportPage.GetSafeHwnd() != nullptr) {
    m_ImportPage.DestroyWindow();
    // The import page may have moved to another folder; reading it again makes the next visit
    // start there.
    m_PictureFolder = KeptPictureFolder();
  }
}

void RGrcBrowser::RememberCategorySelection() {
  if (m_CategoryPage.GetSafeHwnd() == nullptr) return;
  const SearchResult* chosen = m_ThumbnailGrid.GetResult(m_ThumbnailGrid.GetCurSel());
  uint16_t category = 0;
  if (chosen == nullptr || !m_CategoryPage.GetSelectedCategory(category)) return;
  RStorage* file = chosen->collection != nullptr ? chosen->collection->GetDataParent() : nullptr;
  // The sum is made in 64 bits. In 32 bits a position of 0xFFFFFFFE plus 4 would wrap to 2 and
  // pass the test.
  if (file == nullptr || uint64_t{chosen->dataPosition} + 4 > file->GetSize()) return;
  uint8_t number[4];
  try {
    // The item's number is the first four bytes of its data. When it cannot be read, the category
    // and number remembered before both stay, so the two always belong together.
    file->SeekAbsolute(chosen->dataPosition);
    file->Read(sizeof number, number);
  } catch (YException) {
    return;
  }
  m_RememberedCategory = category;
  m_RememberedItemNumber = art::detail::GetU32(number);
}

RBackdropGridCntrl& RGrcBrowser::CurrentGrid() {
  if (m_CurrentPage == kImportPage) return m_ImportGrid;
  return m_ThumbnailGrid;
}

void RGrcBrowser::DisableControls() {
  m_OkButton.EnableWindow(FALSE);
  m_CancelButton.EnableWindow(FALSE);
  m_TabCtrl.EnableWindow(FALSE);
  if (m_CurrentPage == kCategoryPage) m_ThumbnailGrid.EnableWindow(FALSE);
  // Painting is held back for the current page's grid only. EnableControls must be called with the
  // same page current, or it turns on the painting of the other grid.
  CurrentGrid().SetRedraw(FALSE);
}

void RGrcBrowser::EnableControls() {
  m_OkButton.EnableWindow(TRUE);
  m_CancelButton.EnableWindow(TRUE);
  m_TabCtrl.EnableWindow(TRUE);
  if (m_CurrentPage != kImportPage) m_ThumbnailGrid.EnableWindow(TRUE);
  CurrentGrid().SetRedraw(TRUE);
}

void RGrcBrowser::FillTypeCombo(CComboBox& combo) {
  combo.ResetContent();
  const int all = combo.AddString(art::ResourceText(kAllTypesString));
  // The entry for all types carries -1 as its data, where the others carry the id of their type.
  combo.SetItemData(all, static_cast<DWORD_PTR>(-1));
  for (INT_PTR i = 0; i < m_GraphicTypes.GetSize(); ++i) {
    const RTypeDropdownListObject& type = m_GraphicTypes[i];
    CString trimmed = type.name;
    trimmed.TrimRight();
    // FindString compares beginnings without regard to case, so a type is left out when its
    // trimmed name begins an entry already listed. This drops the types repeated by several
    // collections.
    if (combo.FindString(-1, trimmed) != CB_ERR) continue;
    const int added = combo.AddString(type.name);
    combo.SetItemData(added, type.id);
  }
  // The index counts rows of the combo, not of m_GraphicTypes, which may hold repeats and has no
  // row for all types.
  combo.SetCurSel(m_TypeIndex);
}

// The array belongs to the searcher that filled it; null makes the grid and this dialog let go of
// it before that searcher is freed.
void RGrcBrowser::SetResults(RArray<SearchResult>* results) {
  m_pResults = results;
  m_ThumbnailGrid.SetSearchResults(results);
}

int RGrcBrowser::LoadCategoryNames() {
  // For category results the dataPosition field carries the category number, cut to 16 bits below.
  // A number found in several collections takes the name found last, and the count returned
  // includes the repeats.
  RCollectionSearcher<RSearchGraphicCollectionCategories> categories(m_Collections);
  const RArray<SearchResult>& found = *categories.Search();
  for (int32_t i = 0; i < found.Count(); ++i)
    m_CategoryNames[static_cast<uint16_t>(found[i].dataPosition)] = found[i].name != nullptr ? found[i].name : "";
  return found.Count();
}

void RGrcBrowser::OnSelectionChanged() {
  if (m_CurrentPage == kImportPage) {
    // The preview takes a component only in the list display, so in the other displays none is
    // made for it.
    if (m_ImportGrid.GetDisplayMode() == RBackdropGridCntrl::kNameList)
      m_Preview.SetComponent(m_ImportGrid.GetCurSel() >= 0 ? CreateSelectedComponent() : nullptr);
    return;
  }
  // The edit button's probe draws on the item's thumbnail, never its full picture.
  const int selected = m_ThumbnailGrid.GetCurSel();
  std::unique_ptr<RComponentDocument> component;
  if (m_pResults != nullptr && m_pResults->Count() > 0 && selected >= 0) {
    try {
      component.reset(m_ThumbnailGrid.CreateComponentForItem(selected, true));
    } catch (YException) {
    }
  }
  const bool listed = m_ThumbnailGrid.GetDisplayMode() == RBackdropGridCntrl::kNameList;
  // An item that cannot be read ends here as well: moving the selection over it shows no message,
  // only an empty preview and a disabled edit button.
  if (component == nullptr) {
    EnableItem(*this, kEditImageId, false);
    if (listed) m_Preview.SetComponent(nullptr);
    return;
  }
  auto* view = dynamic_cast<RComponentView*>(component->GetActiveView());
  std::unique_ptr<RInterface> editing(view != nullptr ? view->GetInterface(kEditImageInterfaceId) : nullptr);
  EnableItem(*this, kEditImageId, editing != nullptr);
  // The interface came from the component's view, so it goes before the component is handed to the
  // preview or destroyed at the end.
  editing.reset();
  if (listed) m_Preview.SetComponent(component.release());
}

void RGrcBrowser::OnGridSelChange() { OnSelectionChanged(); }

void RGrcBrowser::OnGridDblClk() {
  // While a search runs a double click does nothing, whereas the OK button would stop a category
  // search and close.
  if (!IsSearchRunning()) OnOK();
}

void RGrcBrowser::ShowPreviewType(int32_t type) {
  // Stores the checked radio in s_PreviewType, so the button must be checked before this method is
  // called.
  UpdateData(TRUE);
  // Undoes NarrowForPreview: the two displays with radio buttons use the full width and no
  // separate preview.
  m_ThumbnailGrid.SetWindowPos(nullptr, 0, 0, m_GridWidth, m_GridHeight, SWP_NOMOVE | SWP_NOZORDER);
  m_ImportGrid.SetWindowPos(nullptr, 0, 0, m_GridWidth, m_GridHeight, SWP_NOMOVE | SWP_NOZORDER);
  m_Preview.EnableWindow(FALSE);
  m_Preview.ShowWindow(SW_HIDE);
  if (m_ThumbnailGrid.GetDisplayMode() != type) m_ThumbnailGrid.SetDisplayMode(static_cast<int16_t>(type));
  if (m_ImportGrid.GetDisplayMode() != type) m_ImportGrid.SetDisplayMode(static_cast<int16_t>(type));
  GotoDlgCtrl(&CurrentGrid());
}

void RGrcBrowser::OnOverview() { ShowPreviewType(RBackdropGridCntrl::kOverview); }

void RGrcBrowser::OnEnlarge() { ShowPreviewType(RBackdropGridCntrl::kEnlargement); }

void RGrcBrowser::OnLabelClicked(UINT id, NMHDR*, LRESULT* result) {
  *result = 0;
  if (id == kOverviewLabelId) {
    // The label stands in for its radio button, which has to be checked first because
    // ShowPreviewType reads the buttons.
    if (art::CheckRadioForLabel(*this, kOverviewId, kEnlargeId)) OnOverview();
  } else if (id == kEnlargeLabelId) {
    if (art::CheckRadioForLabel(*this, kEnlargeId, kOverviewId)) OnEnlarge();
  }
}

BOOL RGrcBrowser::OnEraseBkgnd(CDC* dc) {
  CRect grid;
  CurrentGrid().GetWindowRect(&grid);
  ScreenToClient(&grid);
  // The current grid is left out of the background painting to avoid flicker. The clipping is
  // taken off afterwards so that later drawing on the same context is not cut.
  dc->ExcludeClipRect(&grid);
  const BOOL erased = RBitmapBackDlg::OnEraseBkgnd(dc);
  dc->SelectClipRgn(nullptr);
  return erased;
}

BOOL RGrcBrowser::PreTranslateMessage(MSG* msg) {
  // While the keyword page is up it alone decides on the message; the base class is not asked
  // afterwards.
  if (m_CurrentPage == kKeywordPage && m_KeywordPage.GetSafeHwnd() != nullptr)
    return m_KeywordPage.PreTranslateMessage(msg);
  return RBitmapBackDlg::PreTranslateMessage(msg);
}

// The page windows must outlast this call: OnOK makes it before StoreBrowserState, which still
// reads the category tree and the keyword fields.
void RGrcBrowser::EndPages(int result) {
  CDialog* pages[] = {&m_CategoryPage, &m_KeywordPage, &m_ImportPage};
  for (CDialog* page : pages)
    if (page->GetSafeHwnd() != nullptr) page->EndDialog(result);
}

void RGrcBrowser::OnOK() {
  if (m_KeywordPage.GetSafeHwnd() != nullptr) {
    if (GetFocus() == &m_TabCtrl) {
      if (CWnd* start = m_KeywordPage.GetDlgItem(RGrcKeywordTab::kStartButtonId)) start->SetFocus();
    }
    // The page can refuse the closing, and the browser then stays open with nothing stored.
    if (!m_KeywordPage.ConfirmClose()) return;
  }
  if (m_CategoryPage.IsSearchRunning()) m_CategoryPage.StopSearch();
  EndPages(IDOK);
  // OK without a selected row ends as a cancel, and no state is recorded.
  if (CurrentGrid().GetCurSel() < 0) {
    EndDialog(IDCANCEL);
    return;
  }
  StoreBrowserState();
  CDialog::OnOK();
}

void RGrcBrowser::OnCancel() {
  // During a search the first Cancel only asks it to stop; the browser closes on a Cancel given
  // when no search is running.
  if (m_KeywordPage.IsSearching() || m_CategoryPage.IsSearchRunning()) {
    m_KeywordPage.StopSearch();
    m_CategoryPage.StopSearch();
    return;
  }
  EndPages(IDCANCEL);
  CDialog::OnCancel();
}

void RGrcBrowser::StoreBrowserState() {
  const SearchResult* chosen = nullptr;
  if (m_CurrentPage != kImportPage && m_pResults != nullptr && m_pResults->Count() > 0) {
    const int selected = m_ThumbnailGrid.GetCurSel();
    // A row outside the results falls back to the first result, so a context from a page with
    // results names an item.
    chosen = &(*m_pResults)[selected >= 0 && selected < m_pResults->Count() ? selected : 0];
  }
  bool categoryRemembered = false;
  if (m_CurrentPage == kCategoryPage) {
    m_ContextData.m_Page = kCategoryPage;
    CTreeCtrl& tree = m_CategoryPage.GetTree();
    HTREEITEM item = m_CategoryPage.GetSelectedItem();
    m_ContextData.m_Category = item != nullptr ? static_cast<uint16_t>(tree.GetItemData(item)) : 0;
    if (item != nullptr && item != tree.GetRootItem()) {
      HTREEITEM parent = tree.GetParentItem(item);
      // The application is told the upper category: for an item below another category its
      // parent's number, for one directly under the root its own.
      const auto category = static_cast<int32_t>(
          tree.GetItemData(parent != nullptr && parent != tree.GetRootItem() ? parent : item));
      categoryRemembered = true;
      RArtCategoryOwner* owner = RArtCategoryOwner::GetRunning();
      if (owner != nullptr && category != kUnrememberedCategory) owner->SetLastArtCategory(category);
    }
  } else if (m_CurrentPage == kKeywordPage) {
    m_ContextData.m_Page = kKeywordPage;
    m_ContextData.m_KeywordChoice = m_KeywordPage.GetSearchKind();
    m_ContextData.m_KeywordText = static_cast<LPCSTR>(m_KeywordPage.GetKeywordText());
    m_ContextData.m_NameText = static_cast<LPCSTR>(m_KeywordPage.GetNameText());
    m_ContextData.m_SubjectId = m_KeywordPage.GetSubjectId();
    m_ContextData.m_Reserved1 = 0;
    m_ContextData.m_Reserved2 = 0;
  } else {
    m_ContextData.m_Page = kImportPage;
  }
  if (chosen != nullptr) {
    try {
      // When the item cannot be read, the page, type, display and sort order are still recorded.
      m_ContextData.SetChosenItem(*chosen);
    } catch (YException) {
    }
    // Used when no category was taken from the tree: on the keyword page, or with the root or
    // nothing selected.
    if (!categoryRemembered) art::UpdateLastArtCategory(0, *chosen);
    m_ContextData.m_TypeIndex = m_TypeIndex;
  }
  // In the list display neither button is checked, and the type in s_PreviewType is recorded.
  if (IsDlgButtonChecked(kEnlargeId) == BST_CHECKED)
    m_ContextData.m_BrowsingMode = RBackdropGridCntrl::kEnlargement;
  else if (IsDlgButtonChecked(kOverviewId) == BST_CHECKED)
    m_ContextData.m_BrowsingMode = RBackdropGridCntrl::kOverview;
  else
    m_ContextData.m_BrowsingMode = s_PreviewType;
  const int order = m_SortCombo.GetCurSel();
  // A combo with no selection gives -1, which must not overwrite the order in use.
  if (order >= 0) {
    m_ContextData.m_SortOrder = static_cast<uint8_t>(order);
    s_SortOrder = order;
  }
}

// The caller owns the result, which is null when no row is selected or the item is damaged.
// OnSelectionChanged also calls this for the import preview, when OnOK has not yet filled
// m_ContextData.
RComponentDocument* RGrcBrowser::CreateSelectedComponent() {
  std::unique_ptr<RComponentDocument> component;
  try {
    if (m_CurrentPage == kImportPage) {
      component.reset(m_ImportGrid.CreateComponentForSelection());
    } else if (const SearchResult* chosen = m_ThumbnailGrid.GetResult(m_ThumbnailGrid.GetCurSel())) {
      component.reset(CreateComponentFromSearchResult(*chosen, m_pOwner, false, 0, RRealSize(0, 0)));
    }
  } catch (YException) {
    art::ReportDamagedChoice();
    return nullptr;
  }
  if (component != nullptr) m_ContextData.Write(component->GetUIContextData());
  return component.release();
}

LRESULT RGrcBrowser::OnImportFileList(WPARAM index, LPARAM files) {
  // Without a file list the grid keeps its files and only the selection moves. An index of -1 sent
  // as WPARAM becomes row -1 again through the cast below.
  if (files != 0) m_ImportGrid.SetFiles(*reinterpret_cast<const CStringArray*>(files));
  m_ImportGrid.SetCurSel(static_cast<int>(index));
  m_ImportGrid.Invalidate();
  if (m_ImportGrid.GetCurSel() >= 0) EnableItem(*this, kEditImageId, true);
  OnSelectionChanged();
  return 0;
}

LRESULT RGrcBrowser::OnImportSelection(WPARAM, LPARAM) {
  OnSelectionChanged();
  return 0;
}
