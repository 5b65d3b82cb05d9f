// Tree view: insertion order, expansion with its notifications, sorting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "commctrl_test_support.h"
#include "win/detail/headless.h"

using commctrl_test::Parent;

namespace {

// The mask makes the control read only the text and lParam of the item. The const_cast is needed
// because the same structure also serves calls that write through pszText; an insert only reads
// it.
HTREEITEM Add(HWND tree, HTREEITEM parent, const char* text, LPARAM param, HTREEITEM after = TVI_LAST) {
  TVINSERTSTRUCTA in{};
  in.hParent = parent;
  in.hInsertAfter = after;
  in.item.mask = TVIF_TEXT | TVIF_PARAM;
  in.item.pszText = const_cast<char*>(text);
  in.item.lParam = param;
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&in)));
}

// `code` picks the relation to `item`. For TVGN_CARET the item plays no part, so the tests pass
// nullptr.
HTREEITEM Next(HWND tree, UINT code, HTREEITEM item) {
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

// Texts longer than 63 characters would be cut to the buffer; the ones used here are far shorter.
std::string Text(HWND tree, HTREEITEM item) {
  char buffer[64] = {};
  TVITEMA it{};
  it.mask = TVIF_TEXT | TVIF_HANDLE;
  it.hItem = item;
  it.pszText = buffer;
  it.cchTextMax = sizeof buffer;
  SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
  return buffer;
}

// The children's texts joined by commas.
std::string Children(HWND tree, HTREEITEM parent) {
  std::string out;
  // Walks one level only, in sibling order. A null parent starts at the first top-level item,
  // which is how the insertion test lists the root level.
  for (HTREEITEM c = Next(tree, TVGN_CHILD, parent); c; c = Next(tree, TVGN_NEXT, c))
    out += (out.empty() ? "" : ",") + Text(tree, c);
  return out;
}

// The stateMask asks for all of the low 16 state bits, so callers pick out the flags they need.
UINT State(HWND tree, HTREEITEM item) {
  TVITEMA it{};
  it.mask = TVIF_STATE | TVIF_HANDLE;
  it.hItem = item;
  it.stateMask = 0xFFFF;
  SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
  return it.state;
}

// `sign` arrives from TVSORTCB::lParam: 1 sorts descending, -1 ascending. For a = 2, b = 5 and
// sign 1 the result is 3, so 2 goes after 5. The narrowing to int is harmless only for small keys
// like these.
int CALLBACK ByParamDescending(LPARAM a, LPARAM b, LPARAM sign) { return static_cast<int>((b - a) * sign); }

}  // namespace

// Catches TVI_FIRST/TVI_SORT/after-item placement mistakes and a root that is not TVI_ROOT.
TEST(TreeView, InsertPlacesItemsWhereAsked) {
  Parent parent;
  HWND tree = parent.Make(WC_TREEVIEWA, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0, 0, 200, 200);
  HTREEITEM b = Add(tree, TVI_ROOT, "b", 2);
  Add(tree, TVI_ROOT, "a", 1, TVI_FIRST);
  Add(tree, TVI_ROOT, "d", 4);
  // The root level grows as "b", "a,b", "a,b,d", and then c goes directly after b, ahead of d.
  Add(tree, TVI_ROOT, "c", 3, b);
  EXPECT_EQ(Children(tree, nullptr), "a,b,c,d");
  HTREEITEM child = Add(tree, b, "Zeta", 0, TVI_SORT);
  Add(tree, b, "alpha", 0, TVI_SORT);
  Add(tree, b, "Mid", 0, TVI_SORT);
  // TVI_SORT has to ignore case: by byte value the capitals would come first, giving
  // "Mid,Zeta,alpha".
  EXPECT_EQ(Children(tree, b), "alpha,Mid,Zeta");
  EXPECT_EQ(Next(tree, TVGN_PARENT, child), b);
  // A top-level item reports a null parent, not the TVI_ROOT constant it was inserted under.
  EXPECT_EQ(Next(tree, TVGN_PARENT, b), nullptr);
  // Four items at the root and three below b.
  EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0), 7);
}

// Catches expansion without TVN_ITEMEXPANDING, a refused expansion that still
// opens, TVIS_EXPANDEDONCE not set or not cleared by TVE_COLLAPSERESET.
TEST(TreeView, ExpandAndCollapseNotifyAndTrackState) {
  Parent parent;
  HWND tree = parent.Make(WC_TREEVIEWA, TVS_HASBUTTONS, 0, 0, 200, 200);
  HTREEITEM top = Add(tree, TVI_ROOT, "top", 0);
  HTREEITEM child = Add(tree, top, "child", 0);
  bool refuse = true;
  // A nonzero answer to TVN_ITEMEXPANDING refuses the expansion. `refuse` is captured by
  // reference, so clearing it later lets the next attempt through without a new handler.
  parent.onNotify = [&](NMHDR* h) -> LRESULT { return h->code == TVN_ITEMEXPANDINGA && refuse; };
  EXPECT_FALSE(SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(top)));
  EXPECT_EQ(State(tree, top) & TVIS_EXPANDED, 0u);
  refuse = false;
  // The codes pile up across calls; clearing them lets the next check compare the exact sequence.
  parent.codes.clear();
  EXPECT_TRUE(SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(top)));
  EXPECT_EQ(parent.codes, (std::vector<UINT>{TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDEDA}));
  EXPECT_EQ(State(tree, top) & (TVIS_EXPANDED | TVIS_EXPANDEDONCE), UINT(TVIS_EXPANDED | TVIS_EXPANDEDONCE));
  EXPECT_EQ(Next(tree, TVGN_NEXTVISIBLE, top), child);

  // Selecting inside, then collapsing, moves the selection to the collapsed item.
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
  parent.codes.clear();
  EXPECT_TRUE(SendMessageA(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(top)));
  EXPECT_EQ(Next(tree, TVGN_CARET, nullptr), top);
  // With its child hidden, top is the last visible item, as it has no siblings.
  EXPECT_EQ(Next(tree, TVGN_NEXTVISIBLE, top), nullptr);
  // Once expanded, TVM_EXPAND no longer asks the parent.
  for (UINT code : parent.codes) EXPECT_NE(code, TVN_ITEMEXPANDINGA);
  // An ordinary collapse keeps the flag, which is why the parent is not asked again.
  EXPECT_TRUE(State(tree, top) & TVIS_EXPANDEDONCE);

  // The item is already collapsed here, yet the reset must still succeed. It deletes the children
  // as well, so `child` is a dead handle from this point on.
  EXPECT_TRUE(SendMessageA(tree, TVM_EXPAND, TVE_COLLAPSE | TVE_COLLAPSERESET, reinterpret_cast<LPARAM>(top)));
  EXPECT_EQ(State(tree, top) & TVIS_EXPANDEDONCE, 0u);
  EXPECT_EQ(Next(tree, TVGN_CHILD, top), nullptr);
  // A stale handle fails instead of touching freed memory.
  EXPECT_FALSE(SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(child)));
}

// Catches a click on the button that does not toggle, or TVM_EXPAND rules applied to the user.
TEST(TreeView, ClickOnTheButtonTogglesAndAlwaysNotifies) {
  Parent parent;
  // TVS_LINESATROOT matters here: without it, top-level items get no button to click.
  HWND tree = parent.Make(WC_TREEVIEWA, TVS_HASBUTTONS | TVS_LINESATROOT, 0, 0, 200, 200);
  HTREEITEM top = Add(tree, TVI_ROOT, "top", 0);
  Add(tree, top, "child", 0);
  RECT row{};
  std::memcpy(&row, &top, sizeof top);  // the item goes in, the rectangle comes out
  // TRUE asks for the rectangle of the text alone, so row.left is the text's left edge and the
  // button lies to its left.
  ASSERT_TRUE(SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&row)));
  int buttonX = row.left - 10, y = (row.top + row.bottom) / 2;
  for (int i = 0; i < 3; ++i) {
    parent.codes.clear();
    win::headless::Click(tree, buttonX, y);
    win::headless::PumpMessages();
    // Starting collapsed, clicks 0 and 2 leave the item open and click 1 leaves it closed.
    EXPECT_EQ(bool(State(tree, top) & TVIS_EXPANDED), i % 2 == 0);
    // By the third click the item has been expanded once already. TVM_EXPAND would stay silent
    // then, but a user's click must still notify.
    EXPECT_NE(std::find(parent.codes.begin(), parent.codes.end(), TVN_ITEMEXPANDINGA), parent.codes.end()) << i;
  }
}

// Catches a sort that ignores the callback's order, its lParam or the recursion flag.
TEST(TreeView, SortChildrenWithACallback) {
  Parent parent;
  HWND tree = parent.Make(WC_TREEVIEWA, 0, 0, 0, 200, 200);
  HTREEITEM top = Add(tree, TVI_ROOT, "top", 0);
  for (int i : {2, 5, 1, 4}) {
    // The number serves as both text and sort key. The temporary string lives until the end of the
    // statement, which covers the whole insert because SendMessageA is synchronous.
    HTREEITEM c = Add(tree, top, std::to_string(i).c_str(), i);
    Add(tree, c, "x", 1);
    Add(tree, c, "y", 2);
  }
  TVSORTCB sort{top, ByParamDescending, 1};
  // TRUE sorts the levels below as well, turning each "x,y" with keys 1 and 2 into "y,x".
  ASSERT_TRUE(SendMessageA(tree, TVM_SORTCHILDRENCB, TRUE, reinterpret_cast<LPARAM>(&sort)));
  EXPECT_EQ(Children(tree, top), "5,4,2,1");
  EXPECT_EQ(Children(tree, Next(tree, TVGN_CHILD, top)), "y,x");
  // Flipping the sign reverses the order with the same callback, which shows that lParam reaches
  // it.
  sort.lParam = -1;
  ASSERT_TRUE(SendMessageA(tree, TVM_SORTCHILDRENCB, FALSE, reinterpret_cast<LPARAM>(&sort)));
  EXPECT_EQ(Children(tree, top), "1,2,4,5");
  // Had this sort gone down a level, the ascending order would have made it "x,y".
  EXPECT_EQ(Children(tree, Next(tree, TVGN_CHILD, top)), "y,x");  // not recursive this time
}

// Catches selection changes that skip TVN_SELCHANGING/TVN_SELCHANGED or ignore a refusal.
TEST(TreeView, SelectionAsksAndTells) {
  Parent parent;
  HWND tree = parent.Make(WC_TREEVIEWA, 0, 0, 0, 200, 200);
  HTREEITEM a = Add(tree, TVI_ROOT, "a", 0), b = Add(tree, TVI_ROOT, "b", 0);
  EXPECT_TRUE(SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a)));
  // Refuses each selection change until the handler is removed; other notifications get 0.
  parent.onNotify = [](NMHDR* h) -> LRESULT { return h->code == TVN_SELCHANGINGA; };
  EXPECT_FALSE(SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b)));
  EXPECT_EQ(Next(tree, TVGN_CARET, nullptr), a);
  parent.onNotify = nullptr;
  // Drops the codes of the first selection and the refused one, so that just the accepted change
  // is compared.
  parent.codes.clear();
  EXPECT_TRUE(SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b)));
  EXPECT_EQ(parent.codes, (std::vector<UINT>{TVN_SELCHANGINGA, TVN_SELCHANGEDA}));
  EXPECT_TRUE(State(tree, b) & TVIS_SELECTED);
  EXPECT_FALSE(State(tree, a) & TVIS_SELECTED);
  SendMessageA(tree, TVM_SETBKCOLOR, 0, RGB(255, 255, 255));
  EXPECT_EQ(SendMessageA(tree, TVM_GETBKCOLOR, 0, 0), RGB(255, 255, 255));
}
