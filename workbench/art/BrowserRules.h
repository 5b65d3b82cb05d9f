// What the backdrop, border and line browsers do alike: the dialog frame, the category
// tree, the search criteria's group, the last art category and finding a remembered
// item among the results.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "RArray.h"
#include "RKeywordSearchCollection.h"
#include "SearchResult.h"
#include "mfc/CString.h"
#include "mfc/CTreeCtrl.h"

// Posted by a browser or a page to itself to finish its start once it shows.
inline constexpr UINT kBrowserDeferredInit = WM_USER + 101;

class CDialog;
class CFont;
class RBitmapButton;
class RBitmapStatic;
class RComponentDocument;

// The index of the first result with the item id; the array's count when none has it
// (0 without an array).
int32_t FindSearchResultById(const RArray<SearchResult>* results, uint32_t itemId);

namespace art {

// The category's group: the category rounded down to a multiple of 100.
inline uint16_t CategoryGroupOf(uint16_t category) { return static_cast<uint16_t>(category - category % 100); }

// The running application's last art category; 0 without one.
int32_t GetLastArtCategory();
// After a confirmed choice: a tree category other than 0 becomes the last art category;
// under the whole tree the chosen item's own category (its header's 16-bit value at
// offset 6, when the 32 bits at offset 4 are not 0) rounded down to a multiple of
// 1000, unless that is 0. A file that cannot be read changes nothing.
void UpdateLastArtCategory(int32_t treeCategory, const SearchResult& chosen);

// The browsers' labels in the label font (framework::CreateLabelFont,
// created into `font`), each given its template text again, and the bitmap OK and
// Cancel buttons.
void SetUpBrowserFrame(CFont& font, std::initializer_list<RBitmapStatic*> labels, RBitmapButton& ok,
                       RBitmapButton& cancel);

// How a category tree is filled.
struct RCategoryTreeFill {
  // Expand the root and repaint the tree after every result.
  bool expandEachTime = false;
  // Other ids go under the last main category, at the top level before the first one;
  // without, they get no item.
  bool withSubCategories = false;
  // Choose the root when no item has the current category; without, choose none.
  bool rootWhenNotFound = true;
  // Receives each result's name under its id; may be null.
  RCategoryNameMap* names = nullptr;
};

// Fills the tree: the root (`rootText`, data 0) and, below it, one item per category
// group of the results (ids that are multiples of 100, each once in a row), with the id
// as its data. The root is expanded; the item whose data is `current` is returned for
// selection.
HTREEITEM FillCategoryTree(CTreeCtrl& tree, const RArray<SearchResult>* categories, const CString& rootText,
                           int32_t current, const RCategoryTreeFill& how);
// The same with the browsers' usual choices: `expandEachTime` as the border and line
// browsers do, main categories only, the root when the current one is not there.
HTREEITEM FillCategoryTree(CTreeCtrl& tree, const RArray<SearchResult>* categories, const CString& rootText,
                           int32_t current, bool expandEachTime);
// Shows the filled tree on white and selects `item` (none with null), which starts the
// item's search through the tree's selection notification.
void SelectInCategoryTree(CTreeCtrl& tree, HTREEITEM item);

// A click on a radio button's label: checks the button and unchecks `other` unless the
// button is already checked; true when it changed.
bool CheckRadioForLabel(CDialog& dialog, int radio, int other);

// The resource library's string `id`.
CString ResourceText(uint32_t id);

// Shows string 6511 once for a choice that could not be made into a component.
void ReportDamagedChoice();

}  // namespace art
