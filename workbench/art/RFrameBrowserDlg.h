// The frame browser: a tree of frame categories, a grid of frame thumbnails with its
// hidden twin list, and the preview type ("Vista d'insieme" or "Ingrandimento"), one
// for every frame browser of the run. After IDOK the caller asks for the chosen frame,
// a "Photo Frame" with the replaced frame's fill colour that remembers the choice in its
// UI context data; opened on that frame, the browser shows the choice again.
#pragma once

#include <cstdint>
#include <memory>

#include "CategoryBrowsing.h"
#include "CollectionSearchers.h"
#include "RBackdropGridCntrl.h"
#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapColorButton.h"
#include "mfc/CGdiObject.h"
#include "mfc/CTreeCtrl.h"

class IComponentInfo;
class RComponentDocument;

class RFrameBrowserDlg : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 13118;
  enum : int {
    kTreeId = 1000,
    kGridId = 1001,
    kOverviewId = 1005,
    kEnlargeId = 1006,
    kListId = 1008,
    kPreviewLabelId = 1194
  };

  // `owner` (may be null) sizes the frames; `replaced` is the frame being replaced, or
  // null for a new one.
  RFrameBrowserDlg(IComponentInfo* owner, RComponentDocument* replaced);
  ~RFrameBrowserDlg() override;

  // After IDOK: the chosen frame (the caller's), or null when the grid gives none. A
  // frame the collection cannot give is told with string 6511 and gives null.
  RComponentDocument* CreateSelectedComponent();

  // The preview type of every frame browser: 0 overview, 1 enlargement.
  static int32_t GetSharedPreviewMode() { return s_PreviewMode; }
  static void SetSharedPreviewMode(int32_t mode) { s_PreviewMode = mode; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnGridSelChange();
  afx_msg void OnListSelChange();
  afx_msg void OnCategorySelChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnOverviewMode();
  afx_msg void OnEnlargedMode();
  afx_msg LRESULT OnSearchProgress(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void FillCategoryTree();
  void ShowSearchResults();
  void ShowPreviewMode(int checked, int unchecked, int32_t mode);

  CTreeCtrl m_CategoryTree;
  RWinColorBtn m_ColorButton{1};
  RBackdropGridCntrl m_MainGrid;
  RBackdropGridCntrl m_ListGrid;
  RBitmapButton m_OkButton;
  RBitmapButton m_CancelButton;
  RArray<RChunkStorage*> m_Collections{64};
  RComponentDocument* m_pComponent;
  // The category shown at start and the frame to select in it; after OK, the category.
  art::RRememberedChoice m_Start;
  std::unique_ptr<RCollectionSearcher<RSearchFrameCollectionCategories>> m_pCategorySearcher;
  std::unique_ptr<RCollectionSearcher<RFrameSearchCollection>> m_pItemSearcher;
  RArray<SearchResult>* m_pResults = nullptr;
  int32_t m_PreviewModeAtOpen = 0;
  CFont m_LabelFont;
  bool m_fCollectionsOpen = false;

  static int32_t s_PreviewMode;
};
