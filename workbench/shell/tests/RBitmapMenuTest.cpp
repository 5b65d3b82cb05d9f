#include "RBitmapMenu.h"

#include <gtest/gtest.h>

#include "RBitmapListBox.h"
#include "RBitmapTextMenu.h"
#include "canvas.h"
#include "host_window.h"
#include "mfc/Geometry.h"
#include "shell_test_ids.h"

namespace {

// Catches a break that does not start a column or a height that counts the wrong column.
TEST(RBitmapMenuTest, BreakStartsASecondColumnAndHeightCountsTheLonger) {
  RBitmapMenu menu(32, 32);
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AddItem(IDB_GREEN);
  menu.AddItem(IDB_YELLOW);
  menu.AddItem(IDB_GRID, MF_MENUBREAK);
  menu.AddItem(IDB_STRIP, MF_GRAYED);  // not a break flag: ignored
  menu.AddItem(IDB_GREEN);
  EXPECT_EQ(menu.GetItemCount(), 5);
  EXPECT_EQ(menu.GetHeight(), 3 * (32 + 2) + 6);
  EXPECT_TRUE(menu.GetMenuState(2, MF_BYPOSITION) & MF_MENUBREAK);
  EXPECT_FALSE(menu.GetMenuState(3, MF_BYPOSITION) & (MF_MENUBREAK | MF_GRAYED));
  EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_OWNERDRAW);

  RBitmapMenu first;
  ASSERT_TRUE(first.CreatePopupMenu());
  for (int i = 0; i < 4; ++i) first.AddItem(IDB_GREEN);
  first.AddItem(IDB_GREEN, MF_MENUBARBREAK);
  EXPECT_EQ(first.GetHeight(), 4 * (82 + 2) + 6);
}

TEST(RBitmapTextMenuTest, ItemSizeTakesTheCaptionLine) {
  RBitmapTextMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  ASSERT_GT(menu.GetCaptionLineHeight(), 3);
  ASSERT_GT(menu.GetCaptionWidth(), 0);
  menu.AddItem(IDB_GREEN, "Sfondo");
  menu.AddItem(IDB_YELLOW, "Città", MF_MENUBREAK);
  MEASUREITEMSTRUCT measure{ODT_MENU, 0, IDB_GREEN, 0, 0, 0};
  menu.MeasureItem(&measure);
  EXPECT_EQ(static_cast<int>(measure.itemHeight), menu.GetCaptionLineHeight() + 82 + 2);
  EXPECT_EQ(static_cast<int>(measure.itemWidth), std::max(82, menu.GetCaptionWidth()));
  EXPECT_EQ(menu.GetHeight(), menu.GetCaptionLineHeight() + 82 + 2 + 6);
}

// Catches a grayed item whose missing "+1" bitmap leaves the picture out, or a caption
// not drawn in the gray-text colour.
TEST(RBitmapTextMenuTest, GrayedItemFallsBackToItsOwnBitmapWithAGrayCaption) {
  RBitmapTextMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AddItem(IDB_YELLOW, "Città");  // IDB_YELLOW + 1 does not exist
  const int height = menu.GetCaptionLineHeight() + 82 + 2;
  Canvas canvas(200, height, ::GetSysColor(COLOR_MENU));
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_MENU;
  item.itemID = IDB_YELLOW;
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = ODS_GRAYED;
  item.hDC = *canvas.dc();
  item.rcItem = CRect(0, 0, 200, height);
  menu.DrawItem(&item);
  EXPECT_EQ(canvas.At(100 - 41 + 5, 2 + 5), RGB(255, 255, 0));  // copied at 82 wide from x 100 - 41
  int gray = 0;
  for (int y = 84; y < height; ++y)
    for (int x = 0; x < 200; ++x) gray += canvas.At(x, y) == ::GetSysColor(COLOR_GRAYTEXT);
  EXPECT_GT(gray, 0);
}

// Catches a list box that shows its item data instead of the id's string.
TEST(RBitmapListBoxTest, ItemsAreResourceIdsShownAsTheirStrings) {
  HostWindow host;
  RBitmapListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 200, 120), &host, 50));
  list.AddItem(IDS_CAPTION_A);
  list.AddItem(IDS_CAPTION_B);
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetItemData(1), static_cast<DWORD_PTR>(IDS_CAPTION_B));
  EXPECT_EQ(list.GetItemHeight(0), 18 + 4);
  list.SetCurSel(1);
  win::headless::PumpMessages();
  // The selected row's band, from the text start less 8, is in the highlight colour.
  EXPECT_EQ(PixelAt(list.m_hWnd, 150, 22 + 11), ::GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(PixelAt(list.m_hWnd, 150, 11), ::GetSysColor(COLOR_WINDOW));
  EXPECT_TRUE(SaveLook(host.m_hWnd, "bitmap_list_box.png"));
}

}  // namespace
