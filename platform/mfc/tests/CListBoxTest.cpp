#include "mfc/CListBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "mfc/Geometry.h"
#include "win/detail/headless.h"

namespace {

// Items without strings whose data is their sort key and, plus 10, their height.
class CNumberListBox : public CListBox {
 public:
  std::vector<DWORD_PTR> drawn;
  std::vector<DWORD_PTR> deleted;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override {
    measureItem->itemHeight = static_cast<UINT>(10 + measureItem->itemData);
  }
  int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override {
    return compareItem->itemData1 < compareItem->itemData2 ? -1 : compareItem->itemData1 > compareItem->itemData2;
  }
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override { drawn.push_back(drawItem->itemData); }
  void DeleteItem(LPDELETEITEMSTRUCT deleteItem) override { deleted.push_back(deleteItem->itemData); }
  int CharToItem(UINT ch, UINT) override { return ch == 'z' ? 2 : -2; }
};

class CListHost : public CWnd {
 public:
  int selChanges = 0;
  afx_msg void OnSelChange() { ++selChanges; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListHost, CWnd)
  ON_LBN_SELCHANGE(21, &CListHost::OnSelChange)
END_MESSAGE_MAP()

class CListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
  }
  CListHost host;
};

LPCSTR Data(DWORD_PTR value) { return reinterpret_cast<LPCSTR>(value); }

// Catches owner-drawn list boxes whose parent does not hand measuring, sorting,
// drawing and releasing to the list box's own virtuals.
TEST_F(CListBoxTest, OwnerDrawnItemsGoThroughTheVirtuals) {
  CNumberListBox list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_SORT | LBS_WANTKEYBOARDINPUT,
                          CRect(0, 0, 150, 150), &host, 20));
  for (DWORD_PTR value : {30, 10, 20}) list.AddString(Data(value));
  ASSERT_EQ(list.GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list.GetItemData(i), static_cast<DWORD_PTR>(10 * (i + 1))) << i;
    EXPECT_EQ(list.GetItemHeight(i), 20 + 10 * i) << i;
  }
  list.RedrawWindow();
  EXPECT_EQ(list.drawn, (std::vector<DWORD_PTR>{10, 20, 30}));

  LRESULT answer = host.SendMessage(WM_CHARTOITEM, MAKEWPARAM('z', 0), reinterpret_cast<LPARAM>(list.m_hWnd));
  EXPECT_EQ(answer, 2);

  list.ResetContent();
  EXPECT_EQ(list.deleted.size(), 3u);
}

// Catches type-ahead that does not extend the typed prefix, and a selection made by
// typing that the parent's message map never hears of.
TEST_F(CListBoxTest, TypingSelectsByPrefix) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY | LBS_SORT, CRect(0, 0, 150, 150), &host, 21));
  for (LPCSTR name : {"rosso", "grigio", "blu", "giallo"}) list.AddString(name);
  list.SetFocus();
  win::headless::TypeText("gr");
  win::headless::PumpMessages();
  CString text;
  list.GetText(list.GetCurSel(), text);
  EXPECT_EQ(text, "grigio");
  EXPECT_GT(host.selChanges, 0);

  list.GetText(9, text);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(list.FindStringExact(-1, "BLU"), 0);
}

}  // namespace
