/*
 * Runs a tree control inside a parent that handles its notifications, covering insertion, both
 * kinds of sorting, expansion and selection. Calls on the tree make the control notify the parent,
 * whose message map leads to handlers that log the item's text and may veto an expansion. The test
 * then compares tree order, item states and the log. Item data does double duty, as sort key and
 * as the mark of a locked item.
 */
#include "mfc/CTreeCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/MessageMap.h"

namespace {

const UINT kTreeId = 1000;
const DWORD_PTR kLocked = 99;

// A parent that refuses to expand locked items and records what it is told.
class CTreeParent : public CWnd {
 public:
  // Both handlers read item texts through this pointer, so it must be set before the tree can send
  // a notification.
  CTreeCtrl* tree = nullptr;
  std::vector<std::string> told;

  // A nonzero result vetoes the expansion. The attempt is logged either way, so refused items
  // appear in told too.
  afx_msg void OnItemExpanding(NMHDR* header, LRESULT* result) {
    auto* note = reinterpret_cast<NMTREEVIEW*>(header);
    told.push_back("expanding " + std::string(tree->GetItemText(note->itemNew.hItem)));
    *result = tree->GetItemData(note->itemNew.hItem) == kLocked;
  }
  afx_msg void OnSelChanged(NMHDR* header, LRESULT*) {
    auto* note = reinterpret_cast<NMTREEVIEW*>(header);
    told.push_back("selected " + std::string(tree->GetItemText(note->itemNew.hItem)));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTreeParent, CWnd)
  ON_NOTIFY(TVN_ITEMEXPANDING, kTreeId, &CTreeParent::OnItemExpanding)
  ON_NOTIFY(TVN_SELCHANGED, kTreeId, &CTreeParent::OnSelChanged)
END_MESSAGE_MAP()

std::vector<std::string> ChildTexts(const CTreeCtrl& tree, HTREEITEM parent) {
  std::vector<std::string> texts;
  // Follows the sibling links from the first child, so the texts come out in the control's current
  // order, without grandchildren.
  for (HTREEITEM item = tree.GetChildItem(parent); item != nullptr; item = tree.GetNextSiblingItem(item))
    texts.push_back(std::string(tree.GetItemText(item)));
  return texts;
}

// A positive result puts b first, so larger data leads. For 1 and 3 it returns 2, placing 3 ahead.
// The subtraction suits the small values used here.
int CALLBACK ByDataDescending(LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }

// Catches insert forms that drop the parent or position, sorting that does not
// reach the control, or notifications that miss the parent's ON_NOTIFY entries.
TEST(CTreeCtrlTest, InsertSortExpandSelectThroughTheClass) {
  CTreeParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
  CTreeCtrl tree;
  parent.tree = &tree;
  ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &parent, kTreeId));
  EXPECT_EQ(CWnd::FromHandlePermanent(tree.m_hWnd), &tree);

  HTREEITEM root = tree.InsertItem("Tutte le Categorie");
  HTREEITEM zeta = tree.InsertItem("Zeta", root);
  HTREEITEM alfa = tree.InsertItem("Alfa", root);
  // TVI_FIRST puts "Mu" ahead of the two children already there. Its handle isn't kept, so it is
  // fetched below as the root's first child, which holds only until the sort.
  tree.InsertItem("Mu", 1, 2, root, TVI_FIRST);
  ASSERT_NE(alfa, nullptr);
  tree.SetItemData(zeta, 3);
  tree.SetItemData(alfa, 2);
  tree.SetItemData(tree.GetChildItem(root), 1);
  EXPECT_EQ(tree.GetCount(), 4u);
  EXPECT_EQ(ChildTexts(tree, root), (std::vector<std::string>{"Mu", "Zeta", "Alfa"}));
  EXPECT_EQ(tree.GetParentItem(alfa), root);
  int image = 0;
  int selected = 0;
  ASSERT_TRUE(tree.GetItemImage(tree.GetChildItem(root), image, selected));
  // Image 1 and selected image 2 combine to 1 * 10 + 2 = 12, so swapped values would give 21.
  EXPECT_EQ(image * 10 + selected, 12);

  EXPECT_TRUE(tree.SortChildren(root));
  EXPECT_EQ(ChildTexts(tree, root), (std::vector<std::string>{"Alfa", "Mu", "Zeta"}));
  TVSORTCB sort = {root, ByDataDescending, 0};
  EXPECT_TRUE(tree.SortChildrenCB(&sort));
  // The data are Zeta 3, Alfa 2 and Mu 1, an order that neither insertion nor the alphabet would
  // give.
  EXPECT_EQ(ChildTexts(tree, root), (std::vector<std::string>{"Zeta", "Alfa", "Mu"}));

  EXPECT_TRUE(tree.ItemHasChildren(root));
  EXPECT_TRUE(tree.Expand(root, TVE_EXPAND));
  EXPECT_EQ(tree.GetItemState(root, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
  HTREEITEM locked = tree.InsertItem("Chiuso", root);
  // With a child inside, the item has something to expand, so the failure below comes from the
  // parent's veto.
  tree.InsertItem("Dentro", locked);
  tree.SetItemData(locked, kLocked);
  EXPECT_FALSE(tree.Expand(locked, TVE_EXPAND));
  EXPECT_EQ(tree.GetItemState(locked, TVIS_EXPANDED), 0u);

  EXPECT_TRUE(tree.SelectItem(alfa));
  EXPECT_EQ(tree.GetSelectedItem(), alfa);
  // The exact match also shows that each Expand call notified once and that selecting "Alfa" under
  // the open root caused no further expansion.
  EXPECT_EQ(parent.told, (std::vector<std::string>{"expanding Tutte le Categorie", "expanding Chiuso", "selected Alfa"}));

  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
  parent.DestroyWindow();
}

}  // namespace
