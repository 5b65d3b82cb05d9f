// The art browser's category page: a tree of the categories of the open graphic
// collections ("Tutte le Categorie" above the main categories, each above its
// sub-categories); choosing one lists its graphics in the browser's grid, the first
// finds at once, later ones in steps, while the user can still stop the search.
#pragma once

#include <cstdint>
#include <memory>

#include "CollectionSearchers.h"
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "mfc/CTreeCtrl.h"

class RGrcBrowser;

class RGrcCategoryTab : public CDialog {
 public:
  static constexpr UINT kTemplateId = 13105;
  enum : int { kTypeComboId = 1002, kTreeId = 2000 };

  RGrcCategoryTab();
  ~RGrcCategoryTab() override;

  bool IsSearchRunning() const { return m_fRunning; }
  // Ends the running search at its next advance.
  void StopSearch();
  // The category id of the tree's selection; false without one.
  bool GetSelectedCategory(uint16_t& category) const;
  // The tree's selected item, or null.
  HTREEITEM GetSelectedItem() const;
  CTreeCtrl& GetTree() { return m_CategoryTree; }
  // Deletes the searchers; the page's window is gone or about to go.
  void ReleaseSearchers();
  // Searches the category: the browser's grid lists its graphics of the chosen type.
  void SearchCategory(uint16_t category);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  afx_msg void OnCategorySelChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnTypeChanged();
  afx_msg LRESULT OnSearchProgress(WPARAM found, LPARAM scanned);
  afx_msg LRESULT OnDeferredInit(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void DisableSearchControls();
  void EnableSearchControls();
  // With no grid selection: selects the first item and tells the browser.
  void SelectFirstIfNone();

  CComboBox m_TypeCombo;
  CTreeCtrl m_CategoryTree;
  bool m_fInitialized = false;
  RGrcBrowser* m_pBrowser = nullptr;
  bool m_fRunning = false;
  bool m_fMoved = false;
  std::unique_ptr<RCollectionSearcher<RGraphicCategorySearchCollection>> m_pGraphicSearcher;
  std::unique_ptr<RCollectionSearcher<RSearchGraphicCollectionCategories>> m_pCategorySearcher;

  static RGraphicCategorySearchCriteria s_Criteria;
};
