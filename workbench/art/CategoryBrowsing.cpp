/*
 * Opens a category tree on a remembered category, then shows results in a grid and selects the
 * remembered item once. Both steps share the caller's RRememberedChoice: the tree step settles its
 * category, and the result step compares against that and clears the item number. A separate scope
 * object keeps two buttons disabled for its lifetime.
 */
#include "CategoryBrowsing.h"

#include "BrowserRules.h"
#include "RBackdropGridCntrl.h"
#include "mfc/CDialog.h"

namespace art {

void StartCategoryTree(CTreeCtrl& tree, const RArray<SearchResult>* categories, uint32_t rootString,
                       RRememberedChoice& remembered) {
  // Settled before the selection below, because selecting can lead to ShowCategoryResults, which
  // compares its category with this one.
  if (remembered.category == 0) remembered.category = static_cast<uint32_t>(GetLastArtCategory());
  HTREEITEM chosen =
      FillCategoryTree(tree, categories, ResourceText(rootString), static_cast<int32_t>(remembered.category), true);
  SelectInCategoryTree(tree, chosen);
}

void ShowCategoryResults(CDialog& dialog, RBackdropGridCntrl& grid, const RArray<SearchResult>* results,
                         uint32_t category, RRememberedChoice& remembered) {
  grid.SetSearchResults(results);
  if (remembered.itemNumber != 0 && category == remembered.category) {
    const int32_t index = FindSearchResultById(results, remembered.itemNumber);
    dialog.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(grid.GetSafeHwnd()), TRUE);
    // An index at or past the count means the item is not listed, so row 0 is selected; with 5
    // results, index 5 gives row 0.
    grid.SetCurSel(results != nullptr && index < results->Count() ? index : 0);
    // Cleared so that a later visit to the same category starts at the first result.
    remembered.itemNumber = 0;
  } else {
    grid.SetCurSel(0);
  }
  grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

ROkCancelHeld::ROkCancelHeld(CWnd& ok, CWnd& cancel) : m_Ok(ok), m_Cancel(cancel) {
  m_Ok.EnableWindow(FALSE);
  m_Cancel.EnableWindow(FALSE);
}

// Enables both buttons whatever their state was before, also when an exception leaves the scope.
ROkCancelHeld::~ROkCancelHeld() {
  m_Ok.EnableWindow(TRUE);
  m_Cancel.EnableWindow(TRUE);
}

}  // namespace art
