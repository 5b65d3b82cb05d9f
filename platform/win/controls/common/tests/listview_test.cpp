// List view: columns of a report, sub-item texts, selection and its notifications.
#include <gtest/gtest.h>

#include <string>

#include "commctrl_test_support.h"
#include "win/detail/headless.h"

using commctrl_test::Parent;
namespace hl = win::headless;

namespace {

// A column inserted at an index in use pushes that column and the later ones to the right. The
// format is left at zero, which means left-aligned.
void AddColumn(HWND list, int at, const char* text, int width) {
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  col.pszText = const_cast<char*>(text);
  col.cx = width;
  SendMessageA(list, LVM_INSERTCOLUMNA, at, reinterpret_cast<LPARAM>(&col));
}

// The item's lParam is ten times the requested position, so a row added at 2 carries 20. It stays
// with the item when its index changes, which lets the tests recognise a row after a delete.
int AddRow(HWND list, int at, const char* first, const char* second) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = at;
  item.pszText = const_cast<char*>(first);
  item.lParam = at * 10;
  int index = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  // The second text is written through the index the list returned, since an insert sets the text
  // of the item itself and not of its sub-items.
  item.iSubItem = 1;
  item.pszText = const_cast<char*>(second);
  SendMessageA(list, LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
  return index;
}

// The buffer starts zeroed, so a call that writes nothing gives an empty string. Texts are limited
// to 63 characters and the terminator.
std::string SubText(HWND list, int index, int subItem) {
  char buffer[64] = {};
  LVITEMA item{};
  item.iSubItem = subItem;
  item.pszText = buffer;
  item.cchTextMax = sizeof buffer;
  SendMessageA(list, LVM_GETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
  return buffer;
}

bool Selected(HWND list, int index) { return SendMessageA(list, LVM_GETITEMSTATE, index, LVIS_SELECTED) != 0; }

}  // namespace

// Catches columns inserted at the wrong place, widths not kept and sub-items lost.
TEST(ListView, ReportColumnsAndSubItems) {
  Parent parent;
  HWND list = parent.Make(WC_LISTVIEWA, LVS_REPORT, 0, 0, 300, 200);
  AddColumn(list, 0, "Voce", 120);
  AddColumn(list, 1, "Valore", 80);
  // Inserting at 1 again moves "Valore" to 2, so the order is "Voce" 120, "Mezzo" 50, "Valore" 80.
  // Deleting column 1 later leaves indexes 0 and 1, and asking for 2 must fail.
  AddColumn(list, 1, "Mezzo", 50);
  char text[32] = {};
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH;
  col.pszText = text;
  col.cchTextMax = sizeof text;
  ASSERT_TRUE(SendMessageA(list, LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&col)));
  EXPECT_STREQ(text, "Mezzo");
  EXPECT_EQ(col.cx, 50);
  EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 2, 0), 80);
  EXPECT_TRUE(SendMessageA(list, LVM_DELETECOLUMN, 1, 0));
  EXPECT_FALSE(SendMessageA(list, LVM_GETCOLUMNA, 2, reinterpret_cast<LPARAM>(&col)));

  AddRow(list, 0, "Sistema", "NT");
  // This row also goes in at 0 and pushes "Sistema" to index 1. Reading "NT" at row 1 shows that
  // sub-item texts move with their row.
  AddRow(list, 0, "Memoria", "64 MB");
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(SubText(list, 0, 0), "Memoria");
  EXPECT_EQ(SubText(list, 1, 1), "NT");
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 1, LVSCW_AUTOSIZE);
  EXPECT_GT(SendMessageA(list, LVM_GETCOLUMNWIDTH, 1, 0), 12);
  // A row sits below the header and within the column widths.
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  // The left field carries the LVIR code in, and the call overwrites it with a coordinate.
  ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)));
  EXPECT_GT(r.top, 0);
  EXPECT_FALSE(SendMessageA(list, LVM_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&r)));
}

// Catches clicks that do not select, a single-selection list that keeps two items,
// and LVN_ITEMCHANGED missing or carrying wrong states.
TEST(ListView, SelectionByClickAndMessage) {
  Parent parent;
  HWND list = parent.Make(WC_LISTVIEWA, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0, 300, 200);
  AddColumn(list, 0, "Nome", 150);
  for (int i = 0; i < 3; ++i) AddRow(list, i, ("riga " + std::to_string(i)).c_str(), "");
  std::vector<NMLISTVIEW> changes;
  // The handler is set after the rows are added, so only later changes are recorded. Each
  // structure is copied because the pointer is good only during the notification.
  parent.onNotify = [&](NMHDR* h) -> LRESULT {
    if (h->code == LVN_ITEMCHANGED) changes.push_back(*reinterpret_cast<NMLISTVIEW*>(h));
    return 0;
  };
  RECT r{LVIR_LABEL, 0, 0, 0};
  SendMessageA(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  hl::Click(list, r.left + 5, (r.top + r.bottom) / 2);
  hl::PumpMessages();
  EXPECT_TRUE(Selected(list, 2));
  ASSERT_FALSE(changes.empty());
  // The last change must be item 2 gaining the selection, with the lParam of 2 * 10 = 20 that
  // AddRow gave it.
  EXPECT_EQ(changes.back().iItem, 2);
  EXPECT_TRUE(changes.back().uNewState & LVIS_SELECTED);
  EXPECT_EQ(changes.back().uChanged, UINT(LVIF_STATE));
  EXPECT_EQ(changes.back().lParam, 20);

  LVITEMA state{};
  state.state = state.stateMask = LVIS_SELECTED;
  SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
  EXPECT_TRUE(Selected(list, 0));
  EXPECT_FALSE(Selected(list, 2));
  EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  // Starting from -1 makes the search include item 0.
  EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED), 0);

  // A parent that refuses LVN_ITEMCHANGING keeps the old selection.
  parent.onNotify = [](NMHDR* h) -> LRESULT { return h->code == LVN_ITEMCHANGING; };
  // The earlier call replaced the LVIR code in `r` with a coordinate, so the rectangle is set up
  // again before it is passed. The new handler returns nonzero for LVN_ITEMCHANGING alone, which
  // vetoes the change.
  SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&(r = RECT{LVIR_LABEL, 0, 0, 0})));
  hl::Click(list, r.left + 5, (r.top + r.bottom) / 2);
  hl::PumpMessages();
  EXPECT_FALSE(Selected(list, 1));
  EXPECT_TRUE(Selected(list, 0));
}

// Catches a multiple-selection list that cannot extend with Ctrl, or deletes that keep stale indexes.
TEST(ListView, ControlClickExtendsAndDeleteShifts) {
  Parent parent;
  // Without LVS_SINGLESEL the list can hold several selected items.
  HWND list = parent.Make(WC_LISTVIEWA, LVS_ICON, 0, 0, 300, 200);
  for (int i = 0; i < 4; ++i) AddRow(list, i, ("icona " + std::to_string(i)).c_str(), "");
  RECT a{LVIR_ICON, 0, 0, 0}, b{LVIR_ICON, 0, 0, 0};
  SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&a));
  SendMessageA(list, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&b));
  hl::Click(list, a.left + 2, a.top + 2);
  // Ctrl must be down during the second click, or that click would replace the first selection
  // instead of adding to it.
  hl::KeyDown(VK_CONTROL);
  hl::Click(list, b.left + 2, b.top + 2);
  hl::KeyUp(VK_CONTROL);
  hl::PumpMessages();
  EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), 2);
  EXPECT_TRUE(SendMessageA(list, LVM_DELETEITEM, 0, 0));
  // Items 0 and 3 were selected. Deleting 0 shifts 3 down to 2, and the selection has to follow
  // it.
  EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED), 2);
  LVFINDINFOA find{};
  find.flags = LVFI_PARAM;
  // 30 is the lParam of the row added at 3, so the search must find it at its new index 2.
  find.lParam = 30;
  EXPECT_EQ(SendMessageA(list, LVM_FINDITEMA, -1, reinterpret_cast<LPARAM>(&find)), 2);
}
