// The category tree and the category search that the border, line and frame browsers
// share: a tree started on the remembered category, each category's results shown with
// the remembered item selected once, and OK and Cancel held while a search runs.
#pragma once

#include <cstdint>

#include "RArray.h"
#include "SearchResult.h"
#include "mfc/CTreeCtrl.h"

class CDialog;
class CWnd;
class RBackdropGridCntrl;

namespace art {

// What a browser opened on a component it made comes back to: the category shown at
// start and the item to select once that category's results are shown (0 for none).
struct RRememberedChoice {
  uint32_t category = 0;
  uint32_t itemNumber = 0;
};

// Fills the tree from the category readers' results under the root `rootString`, white,
// and selects the remembered category (the last art category when none is remembered,
// which then becomes the remembered one; the root when the tree does not list it).
// Selecting searches through the tree's selection notification; the tree is redrawn
// at once.
void StartCategoryTree(CTreeCtrl& tree, const RArray<SearchResult>* categories, uint32_t rootString,
                       RRememberedChoice& remembered);

// Shows a category's results in the grid and selects the remembered item when the
// category is the remembered one (the focus goes to the grid; the item is forgotten;
// the first result when the item is gone), else the first result. The grid is redrawn
// at once.
void ShowCategoryResults(CDialog& dialog, RBackdropGridCntrl& grid, const RArray<SearchResult>* results,
                         uint32_t category, RRememberedChoice& remembered);

// OK and Cancel disabled while it lives, as a category search runs.
class ROkCancelHeld {
 public:
  ROkCancelHeld(CWnd& ok, CWnd& cancel);
  ~ROkCancelHeld();
  ROkCancelHeld(const ROkCancelHeld&) = delete;
  ROkCancelHeld& operator=(const ROkCancelHeld&) = delete;

 private:
  CWnd& m_Ok;
  CWnd& m_Cancel;
};

}  // namespace art
