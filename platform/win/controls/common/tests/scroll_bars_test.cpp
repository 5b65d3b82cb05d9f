// The scroll bars of the tree view, the list view and the rich edit: their range,
// page and position over what each shows, and the view moved by clicks on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "commctrl_test_support.h"
#include "win/detail/headless.h"
#include "win/gdi.h"

using commctrl_test::Parent;
namespace hl = win::headless;

namespace {

SCROLLINFO Bar(HWND hwnd, int bar) {
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, bar, &info);
  return info;
}

bool HasStyle(HWND hwnd, DWORD bits) { return (GetWindowLongA(hwnd, GWL_STYLE) & bits) == bits; }

// Points on a bar in the control's client coordinates: `across` in the middle of
// its breadth, `length` its extent along the client edge.
struct Strip {
  bool vertical;
  int across, length;
  POINT At(int along) const { return vertical ? POINT{across, along} : POINT{along, across}; }
};

Strip VerticalStrip(HWND hwnd) {
  RECT c;
  GetClientRect(hwnd, &c);
  return {true, static_cast<int>(c.right) + GetSystemMetrics(SM_CXVSCROLL) / 2, static_cast<int>(c.bottom)};
}

Strip HorizontalStrip(HWND hwnd) {
  RECT c;
  GetClientRect(hwnd, &c);
  return {false, static_cast<int>(c.bottom) + GetSystemMetrics(SM_CYHSCROLL) / 2, static_cast<int>(c.right)};
}

// The middle of the thumb along the strip, from the bar's state as it is drawn.
int ThumbMiddle(const Strip& strip, const SCROLLINFO& info) {
  int arrow = std::min(GetSystemMetrics(strip.vertical ? SM_CXVSCROLL : SM_CYHSCROLL), strip.length / 2);
  int track = strip.length - 2 * arrow;
  int range = info.nMax - info.nMin + 1;
  int thumb = std::clamp(track * static_cast<int>(info.nPage) / range, std::min(8, track), track);
  int span = info.nMax - static_cast<int>(info.nPage) + 1 - info.nMin;
  return arrow + (span > 0 ? (track - thumb) * (info.nPos - info.nMin) / span : 0) + thumb / 2;
}

void ClickAt(HWND hwnd, POINT p) {
  hl::Click(hwnd, p.x, p.y);
  hl::PumpMessages();
}

void DragThumbToEnd(HWND hwnd, const Strip& strip, int bar) {
  hl::Drag(hwnd, strip.At(ThumbMiddle(strip, Bar(hwnd, bar))), strip.At(strip.length + 40), 5);
  hl::PumpMessages();
}

std::string SavePicture(HWND hwnd, const char* name) {
  const char* base = std::getenv("TEST_UNDECLARED_OUTPUTS_DIR");
  std::filesystem::path dir = base ? base : std::filesystem::temp_directory_path() / "zyl_commctrl_pictures";
  std::filesystem::create_directories(dir);
  std::string path = (dir / name).string();
  EXPECT_TRUE(hl::SavePng(hwnd, path.c_str()));
  return path;
}

HTREEITEM AddItem(HWND tree, HTREEITEM parent, const std::string& text) {
  TVINSERTSTRUCTA in{};
  in.hParent = parent;
  in.hInsertAfter = TVI_LAST;
  in.item.mask = TVIF_TEXT;
  in.item.pszText = const_cast<char*>(text.c_str());
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&in)));
}

HTREEITEM FirstVisible(HWND tree) {
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
}

RECT ItemTextRect(HWND tree, HTREEITEM item) {
  RECT r{};
  std::memcpy(&r, &item, sizeof item);
  SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
  return r;
}

// A tree of one expanded root with 39 folders below it, ten rows high.
struct FolderTree {
  explicit FolderTree(Parent& parent, DWORD style = 0) {
    tree = parent.Make(WC_TREEVIEWA, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | style, 10, 10, 180, 100);
    int row = static_cast<int>(SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0));
    SetWindowPos(tree, nullptr, 0, 0, 180, 10 * row, SWP_NOMOVE | SWP_NOZORDER);
    root = AddItem(tree, TVI_ROOT, "Desktop");
    for (int i = 0; i < 39; ++i) rows[i + 1] = AddItem(tree, root, "Cartella " + std::to_string(i + 1) + " citt\xE0");
    rows[0] = root;
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
  }
  HWND tree = nullptr;
  HTREEITEM root = nullptr;
  HTREEITEM rows[40] = {};
};

}  // namespace

// Catches a tree without a bar, a range not over the visible rows, and arrow,
// track and thumb presses that do not move the first visible item with the bar.
TEST(TreeViewBars, ArrowsTrackAndThumbMoveTheView) {
  Parent parent;
  FolderTree t(parent);
  hl::PumpMessages();
  ASSERT_TRUE(HasStyle(t.tree, WS_VSCROLL));
  EXPECT_FALSE(HasStyle(t.tree, WS_HSCROLL));
  SCROLLINFO info = Bar(t.tree, SB_VERT);
  EXPECT_EQ(info.nMax, 39);
  EXPECT_EQ(info.nPage, 10u);
  EXPECT_EQ(SendMessageA(t.tree, TVM_GETVISIBLECOUNT, 0, 0), 10);

  Strip strip = VerticalStrip(t.tree);
  ClickAt(t.tree, strip.At(strip.length - 3));  // down arrow
  EXPECT_EQ(FirstVisible(t.tree), t.rows[1]);
  EXPECT_EQ(Bar(t.tree, SB_VERT).nPos, 1);
  ClickAt(t.tree, strip.At(strip.length - GetSystemMetrics(SM_CXVSCROLL) - 3));  // track below the thumb
  EXPECT_EQ(FirstVisible(t.tree), t.rows[11]);
  ClickAt(t.tree, strip.At(3));  // up arrow
  EXPECT_EQ(FirstVisible(t.tree), t.rows[10]);
  EXPECT_EQ(Bar(t.tree, SB_VERT).nPos, 10);

  DragThumbToEnd(t.tree, strip, SB_VERT);
  EXPECT_EQ(FirstVisible(t.tree), t.rows[30]);  // the last page, not past it
  EXPECT_EQ(Bar(t.tree, SB_VERT).nPos, 30);
  SavePicture(parent.hwnd, "scrolled_tree.png");

  SetForegroundWindow(parent.hwnd);
  SetFocus(t.tree);
  hl::Key(VK_HOME);  // selecting the root by key scrolls back to it
  hl::PumpMessages();
  EXPECT_EQ(FirstVisible(t.tree), t.root);
  EXPECT_EQ(Bar(t.tree, SB_VERT).nPos, 0);
}

// Catches a bar whose range stays over rows that collapse, delete or
// TVM_ENSUREVISIBLE changed, a page that misses a font or size change, or a
// view left past the end after a collapse.
TEST(TreeViewBars, RangeFollowsTheVisibleRows) {
  Parent parent;
  FolderTree t(parent);
  SendMessageA(t.tree, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(Bar(t.tree, SB_VERT).nPos, 30);
  HTREEITEM inner = AddItem(t.tree, t.rows[5], "Sottocartella");
  SendMessageA(t.tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(t.rows[5]));
  EXPECT_EQ(Bar(t.tree, SB_VERT).nMax, 40);

  SendMessageA(t.tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(t.root));
  EXPECT_FALSE(HasStyle(t.tree, WS_VSCROLL));  // one row fits
  EXPECT_EQ(FirstVisible(t.tree), t.root);
  EXPECT_EQ(Bar(t.tree, SB_VERT).nMax, 0);

  SendMessageA(t.tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(inner));  // expands the way to it
  EXPECT_TRUE(HasStyle(t.tree, WS_VSCROLL));
  SCROLLINFO info = Bar(t.tree, SB_VERT);
  EXPECT_EQ(info.nMax, 40);
  EXPECT_LE(info.nPos, 7);
  EXPECT_GE(info.nPos + static_cast<int>(info.nPage), 8);  // row 7 shows

  for (int i = 39; i >= 10; --i) SendMessageA(t.tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(t.rows[i]));
  EXPECT_EQ(Bar(t.tree, SB_VERT).nMax, 10);
  SendMessageA(t.tree, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(Bar(t.tree, SB_VERT).nPos, static_cast<int>(11 - SendMessageA(t.tree, TVM_GETVISIBLECOUNT, 0, 0)));

  // A larger font and a smaller tree change the rows per page.
  LOGFONTA lf{};
  lf.lfHeight = -30;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT big = CreateFontIndirectA(&lf);
  SendMessageA(t.tree, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
  int bigPage = static_cast<int>(SendMessageA(t.tree, TVM_GETVISIBLECOUNT, 0, 0));
  EXPECT_LT(bigPage, 10);
  EXPECT_EQ(Bar(t.tree, SB_VERT).nPage, static_cast<UINT>(bigPage));
  SendMessageA(t.tree, WM_SETFONT, 0, TRUE);
  DeleteObject(big);
  RECT window;
  GetWindowRect(t.tree, &window);
  SetWindowPos(t.tree, nullptr, 0, 0, window.right - window.left, (window.bottom - window.top) / 2,
               SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(Bar(t.tree, SB_VERT).nPage, 5u);
  EXPECT_EQ(SendMessageA(t.tree, TVM_GETVISIBLECOUNT, 0, 0), 5);
}

// Catches a missing horizontal bar over a row wider than the tree, rows that do
// not move with it, and TVS_NOHSCROLL or TVS_NOSCROLL still showing bars.
TEST(TreeViewBars, HorizontalBarOverTheWidestRow) {
  Parent parent;
  FolderTree t(parent);
  HTREEITEM wide = AddItem(t.tree, t.rows[1], "Una cartella dal nome molto lungo che non entra");
  SendMessageA(t.tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(t.rows[1]));
  hl::PumpMessages();
  ASSERT_TRUE(HasStyle(t.tree, WS_HSCROLL));
  RECT client;
  GetClientRect(t.tree, &client);
  SCROLLINFO info = Bar(t.tree, SB_HORZ);
  EXPECT_EQ(info.nPage, static_cast<UINT>(client.right));
  EXPECT_EQ(info.nMax + 1, ItemTextRect(t.tree, wide).right);  // the widest row's right edge
  EXPECT_EQ(SendMessageA(t.tree, TVM_GETVISIBLECOUNT, 0, 0), client.bottom / SendMessageA(t.tree, TVM_GETITEMHEIGHT, 0, 0));

  int left = ItemTextRect(t.tree, wide).left;
  Strip strip = HorizontalStrip(t.tree);
  ClickAt(t.tree, strip.At(strip.length - 3));  // right arrow
  int moved = left - ItemTextRect(t.tree, wide).left;
  EXPECT_GT(moved, 0);
  EXPECT_EQ(Bar(t.tree, SB_HORZ).nPos, moved);
  DragThumbToEnd(t.tree, strip, SB_HORZ);
  EXPECT_EQ(ItemTextRect(t.tree, wide).right, client.right);

  Parent other;
  for (DWORD style : {DWORD{TVS_NOHSCROLL}, DWORD{TVS_NOSCROLL}}) {
    FolderTree plain(other, style);
    AddItem(plain.tree, plain.rows[1], "Una cartella dal nome molto lungo che non entra");
    SendMessageA(plain.tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(plain.rows[1]));
    EXPECT_FALSE(HasStyle(plain.tree, WS_HSCROLL)) << style;
    EXPECT_EQ(HasStyle(plain.tree, WS_VSCROLL), style == TVS_NOHSCROLL) << style;
    DestroyWindow(plain.tree);
  }
}

namespace {

// A report of 40 rows under three columns 450 pixels wide, in a list 300 wide.
HWND MakeReport(Parent& parent, DWORD style = 0) {
  HWND list = parent.Make(WC_LISTVIEWA, LVS_REPORT | style, 10, 10, 300, 200);
  const char* heads[] = {"Elemento", "Valore", "Note"};
  int widths[] = {150, 200, 100};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = const_cast<char*>(heads[i]);
    col.cx = widths[i];
    SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
  }
  for (int i = 0; i < 40; ++i) {
    std::string first = "Voce " + std::to_string(i), second = "Valore " + std::to_string(i * 7) + " \x80";
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = first.data();
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 1;
    item.pszText = second.data();
    SendMessageA(list, LVM_SETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
  }
  return list;
}

RECT Bounds(HWND list, int index) {
  RECT r{};
  r.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  return r;
}

int Top(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0)); }

}  // namespace

// Catches report bars not over the rows below the header and the columns' width,
// and clicks, keys, LVM_SCROLL and LVM_ENSUREVISIBLE that move the view apart from them.
TEST(ListViewBars, ReportScrollsByRowsAndPixels) {
  Parent parent;
  HWND list = MakeReport(parent);
  hl::PumpMessages();
  ASSERT_TRUE(HasStyle(list, WS_VSCROLL | WS_HSCROLL));
  RECT client;
  GetClientRect(list, &client);
  int perPage = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  int rowHeight = Bounds(list, 1).top - Bounds(list, 0).top;
  EXPECT_EQ(perPage, (client.bottom - Bounds(list, 0).top) / rowHeight);
  SCROLLINFO v = Bar(list, SB_VERT), h = Bar(list, SB_HORZ);
  EXPECT_EQ(v.nMax, 39);
  EXPECT_EQ(v.nPage, static_cast<UINT>(perPage));
  EXPECT_EQ(h.nMax, 449);
  EXPECT_EQ(h.nPage, static_cast<UINT>(client.right));

  Strip down = VerticalStrip(list);
  ClickAt(list, down.At(down.length - 3));
  EXPECT_EQ(Top(list), 1);
  ClickAt(list, down.At(down.length - GetSystemMetrics(SM_CXVSCROLL) - 3));  // a page down
  EXPECT_EQ(Top(list), 1 + perPage);
  EXPECT_EQ(Bar(list, SB_VERT).nPos, 1 + perPage);

  Strip across = HorizontalStrip(list);
  ClickAt(list, across.At(across.length - 3));
  int scrolled = -Bounds(list, 0).left;
  EXPECT_GT(scrolled, 0);
  EXPECT_EQ(Bar(list, SB_HORZ).nPos, scrolled);
  DragThumbToEnd(list, across, SB_HORZ);
  EXPECT_EQ(Bounds(list, 0).right, client.right);  // the last column's edge at the right
  EXPECT_EQ(Bar(list, SB_HORZ).nPos, 450 - client.right);
  SavePicture(parent.hwnd, "scrolled_report.png");

  SendMessageA(list, LVM_SCROLL, -1000, -100 * rowHeight);
  EXPECT_EQ(Top(list), 0);
  EXPECT_EQ(Bounds(list, 0).left, 0);
  SetForegroundWindow(parent.hwnd);
  SetFocus(list);
  hl::Key(VK_RIGHT);  // sideways in report view
  hl::PumpMessages();
  EXPECT_LT(Bounds(list, 0).left, 0);
  EXPECT_EQ(Bar(list, SB_HORZ).nPos, -Bounds(list, 0).left);
  SendMessageA(list, LVM_SCROLL, 0, 2 * rowHeight + rowHeight / 3);  // whole rows only
  EXPECT_EQ(Top(list), 2);
  SendMessageA(list, LVM_ENSUREVISIBLE, 39, FALSE);
  EXPECT_EQ(Top(list), 40 - perPage);
  EXPECT_EQ(Bar(list, SB_VERT).nPos, 40 - perPage);
  for (int i = 39; i >= 5; --i) SendMessageA(list, LVM_DELETEITEM, i, 0);
  EXPECT_EQ(Top(list), 0);  // the view comes back over the rows left
  EXPECT_FALSE(HasStyle(list, WS_VSCROLL));
}

// Catches LVS_NOSCROLL showing bars, and an icon view whose bar is not over its
// rows of icons.
TEST(ListViewBars, NoScrollAndIconRows) {
  Parent parent;
  HWND fixed = MakeReport(parent, LVS_NOSCROLL);
  EXPECT_FALSE(HasStyle(fixed, WS_VSCROLL));
  EXPECT_FALSE(HasStyle(fixed, WS_HSCROLL));
  DestroyWindow(fixed);

  HWND icons = MakeReport(parent);
  SetWindowLongA(icons, GWL_STYLE, static_cast<LONG>((GetWindowLongA(icons, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_ICON));
  SendMessageA(icons, LVM_ARRANGE, 0, 0);
  EXPECT_FALSE(HasStyle(icons, WS_HSCROLL));
  ASSERT_TRUE(HasStyle(icons, WS_VSCROLL));
  RECT first = Bounds(icons, 0);
  int perRow = 0;
  while (perRow < 40 && Bounds(icons, perRow).top == first.top) ++perRow;
  SCROLLINFO v = Bar(icons, SB_VERT);
  EXPECT_EQ(v.nMax, (40 + perRow - 1) / perRow - 1);
  SendMessageA(icons, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Bounds(icons, perRow).top, first.top);  // the second row of icons is at the top
  EXPECT_EQ(Bar(icons, SB_VERT).nPos, 1);
}

namespace {

// A rich edit with `lines` numbered lines.
HWND MakeRichEdit(Parent& parent, int lines, DWORD style = 0) {
  HWND edit = parent.Make(RICHEDIT_CLASSA, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | style, 10, 10, 200, 120);
  std::string text;
  for (int i = 0; i < lines; ++i) text += (i ? "\r\n" : "") + std::string("Riga ") + std::to_string(i) + " perch\xE9";
  SetWindowTextA(edit, text.c_str());
  return edit;
}

int FirstLine(HWND edit) { return static_cast<int>(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0)); }

}  // namespace

// Catches a rich edit bar not over the laid-out height, bar presses that do not
// move the first visible line or send EN_VSCROLL, and a last page that stops
// short of the text's end or runs past it.
TEST(RichEditBars, ManyLinesScrollByTheBar) {
  Parent parent;
  HWND edit = MakeRichEdit(parent, 60);
  SendMessageA(edit, EM_SETEVENTMASK, 0, ENM_SCROLL);
  hl::PumpMessages();
  ASSERT_TRUE(HasStyle(edit, WS_VSCROLL));
  RECT client;
  GetClientRect(edit, &client);
  SCROLLINFO info = Bar(edit, SB_VERT);
  EXPECT_EQ(info.nPage, static_cast<UINT>(client.bottom - 2));  // the text area inside the margin

  Strip strip = VerticalStrip(edit);
  ClickAt(edit, strip.At(strip.length - 3));
  EXPECT_EQ(FirstLine(edit), 1);
  int lineHeight = Bar(edit, SB_VERT).nPos;  // pixels: the first line went out of view
  ASSERT_GT(lineHeight, 5);
  EXPECT_EQ(info.nMax + 1, 60 * lineHeight);
  ASSERT_FALSE(parent.commands.empty());
  EXPECT_EQ(HIWORD(parent.commands.back()), EN_VSCROLL);
  ClickAt(edit, strip.At(strip.length - GetSystemMetrics(SM_CXVSCROLL) - 3));  // a page down
  EXPECT_EQ(Bar(edit, SB_VERT).nPos, lineHeight + static_cast<int>(info.nPage));

  DragThumbToEnd(edit, strip, SB_VERT);
  EXPECT_EQ(Bar(edit, SB_VERT).nPos, 60 * lineHeight - static_cast<int>(info.nPage));
  EXPECT_EQ(FirstLine(edit), (60 * lineHeight - static_cast<int>(info.nPage)) / lineHeight);

  SetForegroundWindow(parent.hwnd);
  SetFocus(edit);
  hl::Wheel(edit, 20, 20, WHEEL_DELTA);  // three lines up, to the top of a line
  hl::PumpMessages();
  EXPECT_EQ(Bar(edit, SB_VERT).nPos, (FirstLine(edit)) * lineHeight);
}

// Catches EM_LINESCROLL and EM_SCROLL that do not move by lines, report the
// wrong count or scroll past either end, and EM_SCROLLCARET that needs the focus.
TEST(RichEditBars, LineScrollAndScrollMessages) {
  Parent parent;
  HWND edit = MakeRichEdit(parent, 40);
  EXPECT_TRUE(SendMessageA(edit, EM_LINESCROLL, 0, 5));
  EXPECT_EQ(FirstLine(edit), 5);
  int lineHeight = Bar(edit, SB_VERT).nPos / 5;
  EXPECT_EQ(SendMessageA(edit, EM_SCROLL, SB_LINEDOWN, 0), MAKELRESULT(1, TRUE));
  EXPECT_EQ(SendMessageA(edit, EM_SCROLL, SB_LINEUP, 0), MAKELRESULT(static_cast<WORD>(-1), TRUE));
  EXPECT_EQ(SendMessageA(edit, EM_SCROLL, SB_TOP, 0), FALSE);  // not one of its codes
  LRESULT page = SendMessageA(edit, EM_SCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(HIWORD(page), TRUE);
  EXPECT_EQ(FirstLine(edit), 5 + static_cast<SHORT>(LOWORD(page)));
  SendMessageA(edit, EM_LINESCROLL, 0, -100);
  EXPECT_EQ(FirstLine(edit), 0);
  EXPECT_EQ(Bar(edit, SB_VERT).nPos, 0);
  SendMessageA(edit, EM_LINESCROLL, 0, 100);
  SCROLLINFO info = Bar(edit, SB_VERT);
  EXPECT_EQ(info.nPos, 40 * lineHeight - static_cast<int>(info.nPage));  // the last page, not past it

  SendMessageA(edit, EM_SETSEL, 0, 0);  // not focused: the view stays
  EXPECT_GT(FirstLine(edit), 30);
  SendMessageA(edit, EM_SCROLLCARET, 0, 0);
  EXPECT_EQ(FirstLine(edit), 0);
  EXPECT_EQ(Bar(edit, SB_VERT).nPos, 0);
}

// Catches a bar shown over text that fits, ES_DISABLENOSCROLL not keeping it, and
// a kept bar that still scrolls.
TEST(RichEditBars, ShortTextHidesOrDisablesTheBar) {
  Parent parent;
  HWND plain = MakeRichEdit(parent, 2);
  EXPECT_FALSE(HasStyle(plain, WS_VSCROLL));
  HWND kept = MakeRichEdit(parent, 2, ES_DISABLENOSCROLL);
  hl::PumpMessages();
  ASSERT_TRUE(HasStyle(kept, WS_VSCROLL));
  Strip strip = VerticalStrip(kept);
  ClickAt(kept, strip.At(strip.length - 3));
  EXPECT_EQ(Bar(kept, SB_VERT).nPos, 0);
  std::string more;
  for (int i = 0; i < 30; ++i) more += "\r\naltra riga";
  SendMessageA(plain, EM_SETSEL, 100000, 100000);  // the end
  SendMessageA(plain, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(more.c_str()));
  EXPECT_TRUE(HasStyle(plain, WS_VSCROLL));  // needed now
}

// Catches unwrapped text without a horizontal bar over its widest line, or a
// bar and EM_LINESCROLL that do not move the text sideways.
TEST(RichEditBars, UnwrappedTextScrollsSideways) {
  Parent parent;
  HWND edit = parent.Make(RICHEDIT_CLASSA, ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL, 10, 10, 150, 80);
  SetWindowTextA(edit, "Una riga molto lunga che con lo scorrimento orizzontale non va a capo\r\nbreve");
  hl::PumpMessages();
  ASSERT_TRUE(HasStyle(edit, WS_HSCROLL));
  EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 2);  // not wrapped
  SCROLLINFO info = Bar(edit, SB_HORZ);
  EXPECT_GT(info.nMax + 1, 2 * static_cast<int>(info.nPage));
  Strip strip = HorizontalStrip(edit);
  ClickAt(edit, strip.At(strip.length - 3));
  int step = Bar(edit, SB_HORZ).nPos;
  EXPECT_GT(step, 0);
  SendMessageA(edit, EM_LINESCROLL, 1000, 0);
  info = Bar(edit, SB_HORZ);
  EXPECT_EQ(info.nPos, info.nMax + 1 - static_cast<int>(info.nPage));  // the widest line's end, no further
  SendMessageA(edit, WM_HSCROLL, SB_LEFT, 0);
  EXPECT_EQ(Bar(edit, SB_HORZ).nPos, 0);
}
