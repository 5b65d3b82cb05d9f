/*
 * Takes a report-style list control through one continuous scenario: columns, then items, then
 * selection, then deletion. The steps build on each other, so a changed width, text or selection
 * shows up in later expectations.
 */
#include "mfc/CListCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Catches column and item calls that pack their records wrongly, or a selected
// item walk that skips or repeats items.
TEST(CListCtrlTest, ColumnsItemsAndSelection) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 380, 280), &parent, 1000));

  EXPECT_EQ(list.InsertColumn(0, "Elemento", LVCFMT_LEFT, 150), 0);
  EXPECT_EQ(list.InsertColumn(1, "Valore", LVCFMT_RIGHT, 200), 1);
  EXPECT_EQ(list.GetColumnWidth(0), 150);
  EXPECT_TRUE(list.SetColumnWidth(1, 120));
  EXPECT_EQ(list.GetColumnWidth(1), 120);
  char heading[32] = {};
  LVCOLUMN column{};
  // The mask names the fields GetColumn must fill, and cchTextMax limits what it writes to
  // heading.
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.pszText = heading;
  column.cchTextMax = static_cast<int>(sizeof(heading));
  ASSERT_TRUE(list.GetColumn(1, &column));
  EXPECT_STREQ(heading, "Valore");
  EXPECT_EQ(column.fmt, LVCFMT_RIGHT);

  const char* const facts[] = {"Sistema", "Processore", "Memoria", "Disco"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.InsertItem(i, facts[i]), i);
    EXPECT_TRUE(list.SetItemText(i, 1, ("valore " + std::to_string(i)).c_str()));
    // Each item carries 100 plus its index, so item 3 must return 103.
    EXPECT_TRUE(list.SetItemData(i, static_cast<DWORD_PTR>(100 + i)));
  }
  EXPECT_EQ(list.GetItemCount(), 4);
  EXPECT_EQ(std::string(list.GetItemText(2, 0)), "Memoria");
  EXPECT_EQ(std::string(list.GetItemText(2, 1)), "valore 2");
  EXPECT_EQ(list.GetItemData(3), 103u);
  const std::string longText(2000, 'x');
  EXPECT_TRUE(list.SetItemText(0, 1, longText.c_str()));
  EXPECT_EQ(std::string(list.GetItemText(0, 1)), longText);  // not cut at a buffer's size
  // Four bytes hold three characters and the terminator, so "Processore" comes back as "Pro".
  char shortBuffer[4] = {};
  list.GetItemText(1, 0, shortBuffer, static_cast<int>(sizeof(shortBuffer)));
  EXPECT_STREQ(shortBuffer, "Pro");

  EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_TRUE(list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  EXPECT_EQ(list.GetItemState(3, LVIS_FOCUSED), static_cast<UINT>(LVIS_FOCUSED));
  std::vector<int> selected;
  // GetNextSelectedItem returns the item at the position and moves the position on, so the loop
  // has no step of its own; it yields 1, then 3, then a null position.
  for (POSITION at = list.GetFirstSelectedItemPosition(); at != nullptr;) selected.push_back(list.GetNextSelectedItem(at));
  EXPECT_EQ(selected, (std::vector<int>{1, 3}));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);

  // Index -1 addresses every item, and state 0 under the LVIS_SELECTED mask clears the selection
  // alone.
  EXPECT_TRUE(list.SetItemState(-1, 0, LVIS_SELECTED));
  EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(std::string(list.GetItemText(0, 0)), "Processore");
  // Deleting column 0 moves "Valore" into its place, so width 120 is now found at index 0.
  EXPECT_TRUE(list.DeleteColumn(0));
  EXPECT_EQ(list.GetColumnWidth(0), 120);
  parent.DestroyWindow();
}

}  // namespace
