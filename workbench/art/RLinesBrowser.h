// The line browser: decorative lines by category, horizontal or vertical as the caller
// asks, in overview, enlargement or (restored from a line made in it) a list of names
// with a preview of the chosen line. It starts in two steps as the border browser does.
#pragma once

#include <cstdint>
#include <memory>

#include "CategoryBrowsing.h"
#include "CollectionSearchers.h"
#include "RBackdropGridCntrl.h"
#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapStatic.h"
#include "RBrowserContextData.h"
#include "RSingleGraphicPreview.h"
#include "mfc/CTreeCtrl.h"

class IComponentInfo;
class RComponentDocument;

class RLinesBrowser : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 13111;
  enum : int {
    kTreeId = 1002,
    kGridId = 1003,
    kPreviewId = 1004,
    kOverviewId = 1005,
    kEnlargeId = 1006,
    kNameListId = 1190,
    kPreviewLabelId = 1194,
    kHorizontalLabelId = 1244,
    kVerticalLabelId = 1245,
    kOverviewLabelId = 1246,
    kEnlargeLabelId = 1247,
    kHorizontalId = 2000,
    kVerticalId = 2001
  };

  RLinesBrowser(IComponentInfo* owner, RComponentDocument* replaced, bool vertical);
  ~RLinesBrowser() override;

  // The selected line in the chosen direction (the caller's), or null. Also fills the
  // preview pane. A line the collection cannot give is told with string 6511 and gives
  // null.
  RComponentDocument* CreateSelectedComponent();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg LRESULT OnDeferredInit(WPARAM, LPARAM);
  afx_msg void OnEnlarge();
  afx_msg void OnOverview();
  afx_msg void OnGridSelChange();
  afx_msg void OnListSelChange();
  afx_msg void OnHorizontal();
  afx_msg void OnVertical();
  afx_msg void OnCategorySelChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnLabelClicked(UINT id, NMHDR* header, LRESULT* result);
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowListLayout();
  void ShowDisplay(int checked, int unchecked, int16_t mode);
  void SetDirection(uint8_t vertical);

  CTreeCtrl m_CategoryTree;
  RSingleGraphicPreview m_Preview;
  RBackdropGridCntrl m_Grid;
  RBackdropGridCntrl m_NameList;
  RBitmapButton m_OkButton;
  RBitmapButton m_CancelButton;
  RBitmapStatic m_Labels[5];
  RArray<RChunkStorage*> m_Collections{64};
  RArray<SearchResult>* m_pResults = nullptr;
  IComponentInfo* m_pOwner;
  uint8_t m_Vertical;
  RComponentDocument* m_pReplaced;
  int32_t m_PreviewWidth = 0;
  CSize m_GridSize;
  art::RRememberedChoice m_Remembered;
  CFont m_LabelFont;
  std::unique_ptr<RCollectionSearcher<RSearchLineCollectionCategories>> m_pCategoriesSearcher;
  std::unique_ptr<RCollectionSearcher<RLineSearchCollection>> m_pItemSearcher;
  RLineBrowserContextData m_ContextData;
  bool m_fCollectionsOpen = false;
};
