#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_test_ids.h"
#include "controls_test_support.h"

namespace controlstest {

namespace {

std::vector<std::string> Items(HWND control, UINT countMsg, UINT textMsg) {
  std::vector<std::string> out;
  int n = static_cast<int>(SendMessageA(control, countMsg, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[128] = {};
    SendMessageA(control, textMsg, i, reinterpret_cast<LPARAM>(text));
    out.push_back(text);
  }
  return out;
}

// Owner-drawn items without strings: the parent compares, measures and draws.
struct OwnerLog {
  int compares = 0;
  std::vector<UINT> drawn;
  std::vector<ULONG_PTR> deleted;
  std::vector<WPARAM> keys;  // WM_VKEYTOITEM and WM_CHARTOITEM, as sent
};
OwnerLog* g_owner = nullptr;

LRESULT CALLBACK OwnerParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMPAREITEM: {
      ++g_owner->compares;
      auto* c = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
      return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
    }
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      m->itemHeight = m->CtlType == ODT_LISTBOX ? 10 + static_cast<UINT>(m->itemData) : 20;
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      g_owner->drawn.push_back(static_cast<UINT>(d->itemData));
      FillRect(d->hDC, &d->rcItem, GetSysColorBrush((d->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      return TRUE;
    }
    case WM_DELETEITEM:
      g_owner->deleted.push_back(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->itemData);
      return TRUE;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      // Down and 'c' move to item 2, Home is handled here, the rest is the list's.
      g_owner->keys.push_back(wParam);
      if (LOWORD(wParam) == VK_DOWN || LOWORD(wParam) == 'c') return 2;
      return LOWORD(wParam) == VK_HOME ? -2 : -1;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

class ListTest : public ControlsTest {
 protected:
  HWND MakeParent() {
    parent_ = MakeTestWindow("ListTestParent", OwnerParentProc, Background::None, "", WS_OVERLAPPED | WS_VISIBLE,
                             RECT{0, 0, 400, 300});
    return parent_;
  }
  void TearDown() override {
    if (parent_) DestroyWindow(parent_);
    ControlsTest::TearDown();
  }
  HWND parent_ = nullptr;
};

// DLGINIT strings land in the combo as the dialog opens (sorted by CBS_SORT, the
// accented one converted to Windows-1252).
TEST_F(ListTest, DlgInitFillsCombo) {
  HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_LISTS), nullptr, nullptr, 0);
  ASSERT_TRUE(dialog);
  HWND combo = GetDlgItem(dialog, IDC_COMBO);
  EXPECT_EQ(Items(combo, CB_GETCOUNT, CB_GETLBTEXT), (std::vector<std::string>{"Citt\xE0", "Mela", "Pesca"}));
  DestroyWindow(dialog);
}

// Sorted list boxes order without regard to case; searches match prefixes and, for
// the exact forms, whole strings without regard to case, from after the start.
TEST_F(ListTest, SortedAndFind) {
  HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_LISTS), nullptr, nullptr, 0);
  ASSERT_TRUE(dialog);
  HWND list = GetDlgItem(dialog, IDC_LIST);
  for (const char* s : {"pera", "Arancia", "banana", "Albicocca"})
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  EXPECT_EQ(Items(list, LB_GETCOUNT, LB_GETTEXT), (std::vector<std::string>{"Albicocca", "Arancia", "banana", "pera"}));
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("a")), 0);
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, 0, reinterpret_cast<LPARAM>("a")), 1);
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, 1, reinterpret_cast<LPARAM>("a")), 0);  // wraps
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("BANANA")), 2);
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("banan")), LB_ERR);

  HWND combo = GetDlgItem(dialog, IDC_DROPLIST);
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Rosso"));
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Verde"));
  EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("vErDe")), 1);
  EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 1, 0), 1);
  char text[32] = {};
  GetWindowTextA(combo, text, sizeof text);
  EXPECT_STREQ(text, "Verde");
  EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 5, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  DestroyWindow(dialog);
}

// Typing letters selects the next item that starts with them; a repeated letter
// steps through those items.
TEST_F(ListTest, TypeAhead) {
  HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_LISTS), nullptr, nullptr, 0);
  ASSERT_TRUE(dialog);
  ShowWindow(dialog, SW_SHOW);
  HWND list = GetDlgItem(dialog, IDC_LIST);
  for (const char* s : {"Mare", "Monte", "Lago", "Mondo", "Fiume"})
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SetFocus(list);
  auto type = [&](char c) {
    SendMessageA(list, WM_CHAR, static_cast<WPARAM>(c), 0);
    return static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
  };
  EXPECT_EQ(type('m'), 2);  // Fiume Lago [Mare] Mondo Monte
  EXPECT_EQ(type('o'), 3);  // "mo": Mondo
  EXPECT_EQ(type('n'), 3);
  EXPECT_EQ(type('t'), 4);  // "mont": Monte
  DestroyWindow(dialog);
}

// Owner-drawn lists without strings sort through WM_COMPAREITEM, measure variable
// items through WM_MEASUREITEM, draw through WM_DRAWITEM and report deletions.
TEST_F(ListTest, OwnerDrawnItems) {
  OwnerLog log;
  g_owner = &log;
  HWND parent = MakeParent();
  HWND list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_OWNERDRAWVARIABLE, 0, 0, 200,
                              200, parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  for (ULONG_PTR v : {30u, 10u, 20u}) SendMessageA(list, LB_ADDSTRING, 0, static_cast<LPARAM>(v));
  EXPECT_GT(log.compares, 0);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 0, 0), 10);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 2, 0), 30);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 2, 0), 40);
  RECT third;
  SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
  EXPECT_EQ(third.top, 20 + 30);
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  UpdateWindow(list);
  EXPECT_EQ(log.drawn, (std::vector<UINT>{10, 20, 30}));
  SendMessageA(list, LB_DELETESTRING, 0, 0);
  EXPECT_EQ(log.deleted, (std::vector<ULONG_PTR>{10}));

  HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 0,
                               210, 200, 100, parent, reinterpret_cast<HMENU>(8), nullptr, nullptr);
  SendMessageA(combo, CB_ADDSTRING, 0, 5);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), 20);
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  log.drawn.clear();
  UpdateWindow(combo);
  EXPECT_EQ(log.drawn, (std::vector<UINT>{5}));
  DestroyWindow(list);
  DestroyWindow(combo);
  g_owner = nullptr;
}

// Catches a list box with LBS_WANTKEYBOARDINPUT that never asks its parent about
// keys, or ignores the parent's answer.
TEST_F(ListTest, KeysOfferedToTheParent) {
  OwnerLog log;
  g_owner = &log;
  HWND parent = MakeParent();
  HWND list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_WANTKEYBOARDINPUT | LBS_OWNERDRAWFIXED,
                              0, 0, 200, 200, parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  for (ULONG_PTR v : {1u, 2u, 3u, 4u}) SendMessageA(list, LB_ADDSTRING, 0, static_cast<LPARAM>(v));
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  const auto selection = [&] { return static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)); };
  SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(selection(), 2);  // the parent's item, not the next one
  SendMessageA(list, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(selection(), 2);  // handled by the parent
  SendMessageA(list, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(selection(), 3);  // left to the list
  SendMessageA(list, WM_CHAR, 'c', 0);
  EXPECT_EQ(selection(), 2);
  EXPECT_EQ(log.keys, (std::vector<WPARAM>{MAKEWPARAM(VK_DOWN, 0), MAKEWPARAM(VK_HOME, 2), MAKEWPARAM(VK_END, 2),
                                           MAKEWPARAM('c', 3)}));
  DestroyWindow(list);
  g_owner = nullptr;
}

// A drop-down combo's edit takes the limit; choosing by arrow keys reports
// CBN_SELCHANGE and shows the item.
TEST_F(ListTest, ComboEditAndKeys) {
  HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_LISTS), nullptr, nullptr, 0);
  ASSERT_TRUE(dialog);
  HWND combo = GetDlgItem(dialog, IDC_COMBO);
  EXPECT_TRUE(SendMessageA(combo, CB_LIMITTEXT, 4, 0));
  SetWindowTextA(combo, "");
  SetFocus(combo);
  HWND edit = GetFocus();
  EXPECT_TRUE(IsChild(combo, edit));
  for (char c : std::string("Pescara")) SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
  char text[32] = {};
  GetWindowTextA(combo, text, sizeof text);
  EXPECT_STREQ(text, "Pesc");
  SendMessageA(edit, WM_KEYDOWN, VK_DOWN, 0);
  GetWindowTextA(combo, text, sizeof text);
  EXPECT_STREQ(text, "Citt\xE0");
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
  DestroyWindow(dialog);
}

}  // namespace

}  // namespace controlstest

namespace controlstest {

namespace {

class ComboDropTest : public ControlsTest {};

// A drop-down list opens on a click, shows its list below the combo, and a click
// on an item chooses it and closes the list.
TEST_F(ComboDropTest, ClickChoosesFromDroppedList) {
  HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_LISTS), nullptr, nullptr, 0);
  ASSERT_TRUE(dialog);
  ShowWindow(dialog, SW_SHOW);
  HWND combo = GetDlgItem(dialog, IDC_DROPLIST);
  for (const char* s : {"Rosso", "Verde", "Blu"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  win::headless::Click(combo, 10, 5);
  win::headless::PumpMessages();
  ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  RECT comboRect, dropped;
  GetWindowRect(combo, &comboRect);
  SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_GT(dropped.bottom, comboRect.bottom);
  // The list lies just below the combo; its second item is one item height down.
  int itemHeight = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
  HWND list = WindowFromPoint(POINT{comboRect.left + 10, comboRect.bottom + itemHeight + itemHeight / 2});
  ASSERT_TRUE(list);
  POINT inList{comboRect.left + 10, comboRect.bottom + itemHeight + itemHeight / 2};
  ScreenToClient(list, &inList);
  win::headless::Click(list, inList.x, inList.y);
  win::headless::PumpMessages();
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  std::string picture = PictureFolder() + "/lists_dialog.png";
  EXPECT_TRUE(win::headless::SavePng(dialog, picture.c_str(), true));
  DestroyWindow(dialog);
}

// A dropped list longer than it shows has its scroll bar, and a click on the bar
// scrolls it without closing it.
TEST_F(ComboDropTest, DroppedListScrollsByItsBar) {
  HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_LISTS), nullptr, nullptr, 0);
  ASSERT_TRUE(dialog);
  ShowWindow(dialog, SW_SHOW);
  HWND combo = GetDlgItem(dialog, IDC_DROPLIST);
  EXPECT_FALSE(GetWindowLongA(combo, GWL_STYLE) & WS_VSCROLL);  // the list's, not the field's
  for (int i = 0; i < 30; ++i) {
    std::string item = "Colore " + std::to_string(i);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  win::headless::Click(combo, 10, 5);
  win::headless::PumpMessages();
  ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  RECT dropped;
  SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  POINT arrow{dropped.right - 2 - GetSystemMetrics(SM_CXVSCROLL) / 2, dropped.bottom - 4};
  HWND list = WindowFromPoint(arrow);
  ASSERT_TRUE(list);
  EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
  ScreenToClient(list, &arrow);
  win::headless::Click(list, arrow.x, arrow.y);
  win::headless::PumpMessages();
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(combo, CB_GETTOPINDEX, 0, 0), 1);
  DestroyWindow(dialog);
}

// A list chosen in before it first drops (a dialog setting the current printer)
// opens on a full page with the choice in view, and its bar when it holds more items
// than rows: not scrolled to the choice with empty rows below.
TEST_F(ComboDropTest, DroppedListOpensOnAFullPageWithTheChoiceInView) {
  HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_LISTS), nullptr, nullptr, 0);
  ASSERT_TRUE(dialog);
  ShowWindow(dialog, SW_SHOW);
  struct Case {
    int items, chosen;
    bool bar;
  };
  for (const Case c : {Case{30, 29, true}, Case{30, 0, true}, Case{30, 14, true}, Case{3, 2, false}}) {
    SCOPED_TRACE(testing::Message() << c.items << " items, " << c.chosen << " chosen");
    HWND combo = GetDlgItem(dialog, IDC_DROPLIST);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < c.items; ++i) {
      std::string item = "Stampante " + std::to_string(100 + i);
      SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(c.chosen), 0);
    win::headless::AdvanceInputClock(2000);  // a click of its own, not a double click
    win::headless::Click(combo, 10, 5);
    win::headless::PumpMessages();
    ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    RECT dropped;
    SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    HWND list = WindowFromPoint(POINT{dropped.left + 5, dropped.bottom - 5});
    ASSERT_TRUE(list);
    RECT client;
    GetClientRect(list, &client);
    const int rows = client.bottom / static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    const int top = static_cast<int>(SendMessageA(combo, CB_GETTOPINDEX, 0, 0));
    EXPECT_LE(top, c.chosen);
    EXPECT_LT(c.chosen, top + rows);
    EXPECT_GE(std::min(c.items - top, rows), std::min(c.items, rows)) << "empty rows below the last item";
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    const bool bar = GetScrollInfo(list, SB_VERT, &info) && static_cast<int>(info.nPage) <= info.nMax;
    EXPECT_EQ(bar, c.bar);
    if (bar) EXPECT_EQ(info.nPos, top);
    win::headless::Key(VK_ESCAPE);
    win::headless::PumpMessages();
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  }
  DestroyWindow(dialog);
}

}  // namespace

}  // namespace controlstest
