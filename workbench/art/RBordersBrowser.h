// The border browser: full-page borders or mini-borders by category, drawn narrow or
// wide ("Normale", "Ampia"), in overview or enlargement. It starts in two steps: the
// dialog shows, then a posted message restores the replaced border's choice, builds
// the tree and searches. After IDOK the caller asks for the chosen border.
#pragma once

#include <cstdint>
#include <memory>

#include "BrowserRules.h"
#include "CategoryBrowsing.h"
#include "CollectionSearchers.h"
#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapStatic.h"
#include "RBorderGraphicPreview.h"
#include "RBorderGridCntrl.h"
#include "RBrowserContextData.h"
#include "mfc/CTreeCtrl.h"

class IComponentInfo;
class RComponentDocument;

class RBordersBrowser : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 13110;
  static constexpr UINT kMiniBorderHelpId = 1610;
  enum : int {
    kNormalId = 1000,
    kWideId = 1001,
    kTreeId = 1002,
    kGridId = 1003,
    kPreviewId = 1004,
    kOverviewId = 1005,
    kEnlargeId = 1006,
    kListViewsId = 1007,
    kPreviewLabelId = 1194,
    kNormalLabelId = 1240,
    kWideLabelId = 1241,
    kOverviewLabelId = 1242,
    kEnlargeLabelId = 1243
  };

  // `miniBorder` makes the browser choose mini-borders.
  RBordersBrowser(IComponentInfo* owner, RComponentDocument* replaced, bool miniBorder);
  ~RBordersBrowser() override;

  // After IDOK: the chosen border with the chosen band width (the caller's), or null
  // without a selection. A border the collection cannot give is told with string 6511
  // and gives null.
  RComponentDocument* CreateSelectedComponent();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg LRESULT OnDeferredInit(WPARAM, LPARAM);
  afx_msg void OnEnlarge();
  afx_msg void OnOverview();
  afx_msg void OnNormalWidth();
  afx_msg void OnWideWidth();
  afx_msg void OnCategorySelChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnLabelClicked(UINT id, NMHDR* header, LRESULT* result);
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowDisplay(int checked, int unchecked, int16_t mode);
  void SetWide(uint32_t wide);

  CTreeCtrl m_CategoryTree;
  RBorderGraphicPreview m_Preview;
  RBorderGridCntrl m_Grid;
  RBitmapButton m_OkButton;
  RBitmapButton m_CancelButton;
  RBitmapStatic m_Labels[5];
  RArray<RChunkStorage*> m_Collections{64};
  RArray<SearchResult>* m_pResults = nullptr;
  IComponentInfo* m_pOwner;
  uint8_t m_MiniBorder;
  uint8_t m_Wide = 0;
  RComponentDocument* m_pReplaced;
  CSize m_GridSize;
  art::RRememberedChoice m_Remembered;
  CFont m_LabelFont;
  std::unique_ptr<RCollectionSearcher<RSearchBorderCollectionCategories>> m_pCategoriesSearcher;
  std::unique_ptr<RCollectionSearcher<RBorderSearchCollection>> m_pItemSearcher;
  RBorderBrowserContextData m_ContextData;
  bool m_fCollectionsOpen = false;
};
