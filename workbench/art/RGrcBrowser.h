// The art browser "Seleziona illustrazione": graphics of the art collections by
// category or by keyword, or picture files by folder, in one of three pages beside a
// thumbnail grid, with a preview pane and the collections' sort order. On OK the caller
// asks for the chosen item's new component, which keeps the browser's state, so that
// the browser opened again on that component shows the same page, search and choice.
#pragma once

#include <cstdint>
#include <memory>

#include "BrowserRules.h"
#include "RArray.h"
#include "RBackdropGridCntrl.h"
#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapStatic.h"
#include "RBrowserContextData.h"
#include "RChunkStorage.h"
#include "RGrcCategoryTab.h"
#include "RGrcImportTab.h"
#include "RGrcKeywordTab.h"
#include "RImportGridCtrl.h"
#include "RKeywordSearchCollection.h"
#include "RSingleGraphicPreview.h"
#include "SearchResult.h"
#include "mfc/CArray.h"
#include "mfc/CComboBox.h"
#include "mfc/CString.h"
#include "mfc/CTabCtrl.h"

class IComponentInfo;
class RComponentDocument;

// The import page's new file list: wParam the index to select, lParam the CStringArray*.
inline constexpr UINT kImportFileListMessage = WM_USER + 102;
// The import page's selection changed.
inline constexpr UINT kImportSelectionMessage = WM_USER + 103;

// One entry of the graphic-type lists.
struct RTypeDropdownListObject {
  CString name;
  uint32_t id = 0;
};

class RGrcBrowser : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 13104;
  static constexpr UINT kBackgroundId = 10004;
  enum EPage : int { kCategoryPage = 0, kKeywordPage = 1, kImportPage = 2 };
  // Tab items: the import page is item 1, the keyword page has no item of its own.
  enum ETabItem : int { kCategoryItem = 0, kImportItem = 1, kKeywordItem = 2 };
  enum : int {
    kTabId = 1000,
    kExportId = 1002,
    kGridId = 1006,
    kImportGridId = 1007,
    kPreviewId = 1008,
    kEditImageId = 1010,
    kOverviewId = 1214,
    kEnlargeId = 1215,
    kPreviewLabelId = 1194,
    kOverviewLabelId = 1236,
    kEnlargeLabelId = 1237,
    kSortComboId = 3004
  };

  // `owner` is the project document's (may be null); `replaced` the component being
  // replaced, or null; `typeIndex` the type lists' first choice (0 all types); `page`
  // kCategoryPage or kImportPage.
  RGrcBrowser(IComponentInfo* owner, RComponentDocument* replaced, int32_t typeIndex, uint8_t fixedType,
              int32_t page);
  ~RGrcBrowser() override;

  // After IDOK: the chosen item's new component (the caller's), which holds the
  // browser's state, or null.
  RComponentDocument* CreateSelectedComponent();

  // What the pages call.
  void DisableControls();
  void EnableControls();
  // "Tutti i tipi" (data -1), then the collections' graphic types; selects the type index.
  void FillTypeCombo(CComboBox& combo);
  // The active page's results (its searcher's; null for none), shown in the grid.
  void SetResults(RArray<SearchResult>* results);
  void OnSelectionChanged();
  // Fills the category-name table; the number of categories read.
  int LoadCategoryNames();
  BOOL PreTranslateMessage(MSG* msg) override;

  RArray<RChunkStorage*>& GetCollections() { return m_Collections; }
  // The state read from the replaced component, or null.
  const RGraphicBrowserContextData* GetLoadedState() const { return m_pLoadedState.get(); }
  uint16_t GetRememberedCategory() const { return m_RememberedCategory; }
  uint32_t GetRememberedItemNumber() const { return m_RememberedItemNumber; }
  RArray<SearchResult>* GetResults() const { return m_pResults; }
  int32_t GetTypeIndex() const { return m_TypeIndex; }
  void SetTypeIndex(int32_t index) { m_TypeIndex = index; }
  bool IsFixedType() const { return m_FixedType != 0; }
  RCategoryNameMap& GetCategoryNames() { return m_CategoryNames; }
  RBackdropGridCntrl& GetThumbnailGrid() { return m_ThumbnailGrid; }
  RImportGridCtrl& GetImportGrid() { return m_ImportGrid; }
  int32_t GetCurrentPage() const { return m_CurrentPage; }
  const CString& GetPictureFolder() const { return m_PictureFolder; }

  // Program-wide: 0 alphabetical, else newest collection first; kept as "GrcSortOrder".
  static int32_t GetSortOrder() { return s_SortOrder; }
  static void SetSortOrder(int32_t order) { s_SortOrder = order; }
  // Program-wide: 0 overview, 1 enlargement, 2 name list with the preview pane.
  static int32_t GetPreviewType() { return s_PreviewType; }
  static void SetPreviewType(int32_t type) { s_PreviewType = type; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnOverview();
  afx_msg void OnEnlarge();
  afx_msg void OnLabelClicked(UINT id, NMHDR* header, LRESULT* result);
  afx_msg void OnTabChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnGridSelChange();
  afx_msg void OnGridDblClk();
  afx_msg LRESULT OnDeferredInit(WPARAM, LPARAM);
  afx_msg LRESULT OnImportFileList(WPARAM index, LPARAM files);
  afx_msg LRESULT OnImportSelection(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // 0 go on, 1 give up, 2 no collection.
  int OpenGraphicCollections();
  void CloseGraphicCollections();
  // Shows the page of the tab item; false when the browser cannot go on.
  bool SwitchPage(int tabItem);
  void RememberCategorySelection();
  void StoreBrowserState();
  void ShowPreviewType(int32_t type);
  void NarrowForPreview();
  // The grid of the current page.
  RBackdropGridCntrl& CurrentGrid();
  bool IsSearchRunning() const;
  void EndPages(int result);
  void DestroyCurrentPage();
  void ReleaseSearchers();

  RCategoryNameMap m_CategoryNames;
  CArray<RTypeDropdownListObject, const RTypeDropdownListObject&> m_GraphicTypes;
  RArray<RChunkStorage*> m_Collections{64};
  RArray<SearchResult>* m_pResults = nullptr;
  RGraphicBrowserContextData m_ContextData;
  std::unique_ptr<RGraphicBrowserContextData> m_pLoadedState;
  int32_t m_TypeIndex;
  uint8_t m_FixedType;
  RComponentDocument* m_pReplaced;
  int32_t m_InitialPage;
  bool m_fCollectionsOpen = false;
  int32_t m_CurrentPage = -1;
  CString m_PictureFolder;
  uint16_t m_RememberedCategory = 0;
  uint32_t m_RememberedItemNumber = 0;
  CComboBox m_SortCombo;
  RBackdropGridCntrl m_ThumbnailGrid;
  RSingleGraphicPreview m_Preview;
  CTabCtrl m_TabCtrl;
  RImportGridCtrl m_ImportGrid;
  RBitmapButton m_OkButton;
  RBitmapButton m_CancelButton;
  RBitmapStatic m_Labels[3];
  IComponentInfo* m_pOwner;
  RGrcCategoryTab m_CategoryPage;
  RGrcKeywordTab m_KeywordPage;
  RGrcImportTab m_ImportPage;
  int m_PreviewWidth = 0;
  int m_GridWidth = 0;
  int m_GridHeight = 0;
  CFont m_LabelFont;

  static int32_t s_SortOrder;
  static int32_t s_PreviewType;
};

// Dispatches the messages waiting for the browser and its children, so that a search
// running in a page can be stopped; ends early when the browser's PreTranslateMessage
// takes one. Paints wait until the last pumped ones are 40 ms old.
void PumpDialogMessages(RGrcBrowser& browser);
// Whether paints are due again: what a search shows need only be brought up to date
// then. A caller that asked hands the answer on to the pump.
bool DialogPaintDue();
void PumpDialogMessages(RGrcBrowser& browser, bool paint);
