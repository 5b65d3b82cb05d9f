// The backdrop browser: a category tree, a grid of backdrop thumbnails and its hidden
// twin list of names, the preview type ("Vista d'insieme" or "Ingrandimento", kept from
// one opening to the next), a tint and bitmap OK and Cancel buttons. After IDOK the
// caller asks for the chosen backdrop, which remembers the choice in its UI context
// data; opened on that backdrop, the browser shows the choice again.
#pragma once

#include <cstdint>
#include <memory>

#include "CollectionSearchers.h"
#include "RBackdropGridCntrl.h"
#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapStatic.h"
#include "mfc/CComboBox.h"
#include "mfc/CTreeCtrl.h"

class IComponentInfo;
class RComponentDocument;

class RBackdropBrowserDlg : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 13108;
  enum : int {
    kTreeId = 1000,
    kGridId = 1001,
    kTintId = 1002,
    kOverviewId = 1003,
    kEnlargeId = 1005,
    kNameListId = 1008,
    kPreviewLabelId = 1194,
    kTintLabelId = 1204,
    kOverviewLabelId = 1238,
    kEnlargeLabelId = 1239
  };

  // `kind` is the panel's backdrop kind (its shape: it picks the category table and the
  // backdrops that fit); `replaced` the backdrop being replaced, or null.
  RBackdropBrowserDlg(IComponentInfo* owner, int32_t kind, RComponentDocument* replaced);
  ~RBackdropBrowserDlg() override;

  // After IDOK: the chosen backdrop with the grid's tint (the caller's), or null. A
  // backdrop the collection cannot give is told with string 6511 and gives null.
  RComponentDocument* CreateSelectedComponent();

  // The preview type every opening starts with: 0 overview, 1 enlargement.
  static int32_t GetRememberedPreviewType() { return s_PreviewType; }
  static void SetRememberedPreviewType(int32_t type) { s_PreviewType = type; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPreviewTypeClicked();
  afx_msg void OnTintSelChange();
  afx_msg void OnListSelChange();
  afx_msg void OnGridSelChange();
  afx_msg void OnCategorySelChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnLabelClicked(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void BuildCategoryTree();
  void SearchCategory();
  void ApplyPreviewType(int32_t type);

  CTreeCtrl m_CategoryTree;
  RBackdropGridCntrl m_ThumbnailGrid;
  RBackdropGridCntrl m_NameList;
  CComboBox m_TintList;
  RBitmapButton m_OkButton;
  RBitmapButton m_CancelButton;
  RBitmapStatic m_Labels[4];
  int16_t m_Category = 0;
  uint16_t m_FilterValue = 0;
  uint16_t m_BackdropKind;
  RComponentDocument* m_pReplaced;
  std::unique_ptr<RCollectionSearcher<RBackdropSearchCollection>> m_pItemSearcher;
  RArray<SearchResult>* m_pResults = nullptr;
  RArray<RChunkStorage*>* m_pCollections = nullptr;
  CRect m_GridRect;
  int32_t m_PreviewTypeAtOpening = 0;
  CFont m_LabelFont;

  static int32_t s_PreviewType;
};
