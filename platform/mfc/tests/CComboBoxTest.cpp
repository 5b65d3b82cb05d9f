#include "mfc/CComboBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "mfc/Geometry.h"
#include "test_text.h"
#include "win/detail/headless.h"

namespace {

class CNumberComboBox : public CComboBox {
 public:
  std::vector<UINT> drawnStates;
  int measures = 0;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override {
    ++measures;
    measureItem->itemHeight = 18;
  }
  int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override {
    return compareItem->itemData1 < compareItem->itemData2 ? -1 : compareItem->itemData1 > compareItem->itemData2;
  }
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override { drawnStates.push_back(drawItem->itemState); }
};

class CComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
  }
  CWnd host;
};

// Catches owner-drawn combo boxes whose items are not sorted, measured or drawn by
// the combo box's own virtuals.
TEST_F(CComboBoxTest, OwnerDrawnItemsGoThroughTheVirtuals) {
  CNumberComboBox combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_SORT, CRect(0, 0, 150, 120),
                           &host, 30));
  for (DWORD_PTR value : {7, 3, 5}) combo.AddString(reinterpret_cast<LPCSTR>(value));
  EXPECT_EQ(combo.GetItemData(0), 3u);
  EXPECT_EQ(combo.GetItemData(2), 7u);
  EXPECT_EQ(combo.measures, 3);
  EXPECT_EQ(combo.GetItemHeight(1), 18);

  combo.SetCurSel(1);
  combo.RedrawWindow();
  ASSERT_FALSE(combo.drawnStates.empty());
  EXPECT_NE(combo.drawnStates.back() & ODS_COMBOBOXEDIT, 0u);
}

// Catches list texts read past their length or left stale for a bad index, and an
// edit selection packed in the wrong words.
TEST_F(CComboBoxTest, TextsAndEditSelection) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 150, 120), &host, 31));
  const std::string city = A("Città");
  combo.AddString(city.c_str());
  CString text;
  combo.GetLBText(0, text);
  EXPECT_EQ(text, city.c_str());
  combo.GetLBText(4, text);
  EXPECT_TRUE(text.IsEmpty());

  combo.SetWindowText("abcdef");
  EXPECT_TRUE(combo.SetEditSel(1, 4));
  EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(1, 4)));
}

}  // namespace
