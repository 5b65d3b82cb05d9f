/*
 * Shared helpers for dialogs that let the user choose artwork by category. They fill and select in
 * the category tree, prepare labels and buttons, and carry the last category between dialogs
 * through the running application object. FillCategoryTree only returns the item to choose; the
 * caller passes it to SelectInCategoryTree afterwards.
 */
#include "BrowserRules.h"

#include "CollectionReading.h"
#include "RAlert.h"
#include "RArtCategoryOwner.h"
#include "RBitmapButton.h"
#include "RBitmapStatic.h"
#include "RChunkStorage.h"
#include "RLabelFont.h"
#include "RResourceManager.h"
#include "StringIds.h"
#include "mfc/CDialog.h"
#include "mfc/CGdiObject.h"
#include "mfc/CWinApp.h"

namespace {

constexpr uint32_t kDamagedCollection = kStrDamagedCollectionMessage;
constexpr int32_t kOkBitmaps[] = {22206, 22204, 22205};
constexpr int32_t kCancelBitmaps[] = {22212, 22210, 22211};

}  // namespace

// Gives null when the application object is missing or does not implement this interface, so
// callers have to check.
RArtCategoryOwner* RArtCategoryOwner::GetRunning() { return dynamic_cast<RArtCategoryOwner*>(AfxGetApp()); }

// Compare the result with the count before using it as an index: not found is one past the last
// result, and 0 can also mean that there is no array.
int32_t FindSearchResultById(const RArray<SearchResult>* results, uint32_t itemId) {
  if (results == nullptr) return 0;
  for (int32_t i = 0; i < results->Count(); ++i)
    if ((*results)[i].itemId == itemId) return i;
  return results->Count();
}

namespace art {

int32_t GetLastArtCategory() {
  const RArtCategoryOwner* owner = RArtCategoryOwner::GetRunning();
  return owner != nullptr ? owner->GetLastArtCategory() : 0;
}

void UpdateLastArtCategory(int32_t treeCategory, const SearchResult& chosen) {
  RArtCategoryOwner* owner = RArtCategoryOwner::GetRunning();
  if (owner == nullptr) return;
  if (treeCategory != 0) {
    owner->SetLastArtCategory(treeCategory);
    return;
  }
  RStorage* file = chosen.collection != nullptr ? chosen.collection->GetDataParent() : nullptr;
  if (file == nullptr) return;
  uint8_t head[8];
  try {
    // The collection's storage is shared, so its position is remembered here and put back after
    // the read.
    const YStreamPosition kept = file->GetPosition();
    // Widened to 64 bits so that a position near the 32-bit limit cannot wrap round and pass the
    // check.
    if (uint64_t{chosen.dataPosition} + sizeof head > file->GetSize()) return;
    file->SeekAbsolute(chosen.dataPosition);
    file->Read(sizeof head, head);
    file->SeekAbsolute(kept);
  } catch (YException) {
    return;
  }
  if (detail::GetU32(head + 4) == 0) return;
  // Integer division drops the last three digits: 12345 becomes 12000, and anything below 1000
  // becomes 0, which leaves the last category as it was.
  const int32_t category = detail::GetU16(head + 6) / 1000 * 1000;
  if (category != 0) owner->SetLastArtCategory(category);
}

void SetUpBrowserFrame(CFont& font, std::initializer_list<RBitmapStatic*> labels, RBitmapButton& ok,
                       RBitmapButton& cancel) {
  // Created only on the first call, so repeated calls with the same font object reuse it.
  if (font.GetSafeHandle() == nullptr) framework::CreateLabelFont(font);
  for (RBitmapStatic* label : labels) {
    if (label->GetSafeHwnd() == nullptr) continue;
    if (font.GetSafeHandle() != nullptr) label->SetFont(&font);
    CString text;
    label->GetWindowText(text);
    label->SetText(text);
  }
  ok.LoadBitmaps(kOkBitmaps[0], kOkBitmaps[1], kOkBitmaps[2], -1, -1);
  cancel.LoadBitmaps(kCancelBitmaps[0], kCancelBitmaps[1], kCancelBitmaps[2], -1, -1);
}

HTREEITEM FillCategoryTree(CTreeCtrl& tree, const RArray<SearchResult>* categories, const CString& rootText,
                           int32_t current, const RCategoryTreeFill& how) {
  HTREEITEM root = tree.InsertItem(rootText, TVI_ROOT, TVI_LAST);
  tree.SetItemData(root, 0);
  HTREEITEM chosen = nullptr;
  // Until a main category has been inserted, subcategories go to the top level beside the root.
  HTREEITEM mainCategory = TVI_ROOT;
  uint32_t previous = 0;
  const int32_t count = categories != nullptr ? categories->Count() : 0;
  for (int32_t i = 0; i < count; ++i) {
    const SearchResult& category = (*categories)[i];
    const uint32_t id = category.dataPosition;
    // Recorded before the filter below, so results that get no item still have their names in the
    // map. The key is the low 16 bits of the id.
    if (how.names != nullptr) (*how.names)[static_cast<uint16_t>(id)] = category.name != nullptr ? category.name : "";
    // Skips only repeats that follow each other, and a leading id of 0, since previous starts at
    // 0. The ids 100, 100, 110, 200 give items 100 and 200, with 110 under 100 when subcategories
    // are wanted.
    if (id != previous && (id % 100 == 0 || how.withSubCategories)) {
      HTREEITEM item = tree.InsertItem(category.name, id % 100 == 0 ? root : mainCategory, TVI_LAST);
      tree.SetItemData(item, id);
      if (id % 100 == 0) mainCategory = item;
      if (static_cast<int32_t>(id) == current) {
        tree.Expand(root, TVE_EXPAND);
        tree.EnsureVisible(item);
        chosen = item;
      }
    }
    // Updated for skipped results too, so 100, 110, 100 gives two items for 100 even without
    // subcategories.
    previous = id;
    if (how.expandEachTime) {
      tree.Expand(root, TVE_EXPAND);
      tree.UpdateWindow();
    }
  }
  tree.Expand(root, TVE_EXPAND);
  // A null result is possible only when nothing matched and rootWhenNotFound is off.
  return chosen != nullptr || !how.rootWhenNotFound ? chosen : root;
}

HTREEITEM FillCategoryTree(CTreeCtrl& tree, const RArray<SearchResult>* categories, const CString& rootText,
                           int32_t current, bool expandEachTime) {
  RCategoryTreeFill how;
  how.expandEachTime = expandEachTime;
  return FillCategoryTree(tree, categories, rootText, current, how);
}

void SelectInCategoryTree(CTreeCtrl& tree, HTREEITEM item) {
  tree.SetBkColor(RGB(255, 255, 255));
  tree.SelectItem(item);
  tree.UpdateWindow();
}

bool CheckRadioForLabel(CDialog& dialog, int radio, int other) {
  if (dialog.IsDlgButtonChecked(radio) == BST_CHECKED) return false;
  dialog.CheckDlgButton(radio, BST_CHECKED);
  // CheckDlgButton changes a single button and does not clear the rest of a radio group, so the
  // other one is cleared here.
  dialog.CheckDlgButton(other, BST_UNCHECKED);
  return true;
}

CString ResourceText(uint32_t id) { return RResourceManager::GetResourceManager().GetResourceString(id).GetBuffer(); }

void ReportDamagedChoice() { RAlert().AlertUser(kDamagedCollection); }

}  // namespace art
