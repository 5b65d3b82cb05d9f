// Tree view: items in a tree of their own; handles are the items' addresses,
// checked against the live set before use so a stale handle fails cleanly. The
// vertical bar counts visible rows, the horizontal one pixels of the widest row.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "common_internal.h"
#include "scroll_bars.h"

namespace win::commctrl {
namespace {

// Keeps items as nodes linked by raw pointers under an invisible root, and derives what is visible
// from that tree on demand. Rows flattens the expanded part into a list; top, hit testing and
// painting use indexes into it, so an index is stale once rows are added, removed, expanded or
// collapsed. A message enters at TreeProc, which lets TreeMessage change the tree and then has
// SyncBars clamp the view and refresh the bars. The live set owns the nodes and decides whether a
// handle from outside may be used. Selecting and expanding ask the parent first, which may veto.
struct Node {
  Node* parent = nullptr;
  std::vector<Node*> children;
  std::string text;
  bool textCallback = false;
  int image = 0, selectedImage = 0;
  UINT state = 0;
  int childrenFlag = -2;  // -2: from the children present; I_CHILDRENCALLBACK; 0; 1
  LPARAM param = 0;
  int textWidth = -1;  // pixels in the tree's font; -1 until measured
};

struct Tree {
  HWND hwnd = nullptr;
  Node root;
  // Owner of each node except root. Insert adds to it and DeleteNode removes, so its size is also
  // the item count.
  std::unordered_set<Node*> live;
  Node* caret = nullptr;
  Node* dropHilite = nullptr;
  int top = 0;      // index of the first visible row
  int scrollX = 0;  // pixels scrolled off at the left
  int indent = 19;
  int itemHeight = 0;
  COLORREF background = CLR_NONE, textColor = CLR_NONE;
  HIMAGELIST normal = nullptr, stateImages = nullptr;
  HFONT font = nullptr;
  ScrollBars bars;
  // Deletes from the flat set instead of walking the tree, so no node is met twice and no
  // notification is sent at this point.
  ~Tree() {
    for (Node* n : live) delete n;
  }
};

HTREEITEM Handle(Node* n) { return reinterpret_cast<HTREEITEM>(n); }

// Looks the address up without reading through it, so a deleted item's handle or a TVI_ constant
// gives null.
Node* Find(Tree& t, HTREEITEM item) {
  auto* n = reinterpret_cast<Node*>(item);
  return t.live.count(n) ? n : nullptr;
}

// The parent a caller names: null and TVI_ROOT mean the invisible root.
Node* ParentOf(Tree& t, HTREEITEM item) {
  if (!item || item == TVI_ROOT) return &t.root;
  return Find(t, item);
}

// An explicit flag wins over the real children. That lets an owner show a button on an empty item
// and insert the children when TVN_ITEMEXPANDING arrives.
bool HasChildren(const Node* n) {
  if (n->childrenFlag == -2) return !n->children.empty();
  return n->childrenFlag != 0;
}

bool Expanded(const Node* n) { return n->state & TVIS_EXPANDED; }

// A height set by TVM_SETITEMHEIGHT wins; otherwise the font and the icons decide. A line height
// of 13 gives 15, and a 16-pixel icon raises that to 17. The result is not cached, so a new font
// or image list takes effect at once.
int RowHeight(Tree& t) {
  if (t.itemHeight > 0) return t.itemHeight;
  HDC dc = GetDC(t.hwnd);
  HGDIOBJ old = SelectObject(dc, FontOrDefault(t.font));
  int h = LineHeight(dc) + 2;
  SelectObject(dc, old);
  ReleaseDC(t.hwnd, dc);
  int cx = 0, cy = 0;
  if (t.normal && ImageList_GetIconSize(t.normal, &cx, &cy)) h = std::max(h, cy + 1);
  return h;
}

// Visible rows in order: items whose ancestors are all expanded.
void VisibleRows(Node* parent, int depth, std::vector<std::pair<Node*, int>>& rows) {
  // Parents come before their children, with the depth beside each: an expanded A holding B,
  // followed by C, gives (A, 0), (B, 1), (C, 0).
  for (Node* child : parent->children) {
    rows.push_back({child, depth});
    if (Expanded(child)) VisibleRows(child, depth + 1, rows);
  }
}

std::vector<std::pair<Node*, int>> Rows(Tree& t) {
  std::vector<std::pair<Node*, int>> rows;
  VisibleRows(&t.root, 0, rows);
  return rows;
}

int RowOf(Tree& t, Node* n) {
  auto rows = Rows(t);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].first == n) return static_cast<int>(i);
  return -1;
}

void FillItem(Tree& t, Node* n, TVITEMA& item, UINT mask);
void SyncBars(Tree& t);

// The parent may fill the buffer or point pszText at its own text; either is copied before the
// buffer goes out of scope. No answer leaves the zeroed buffer and so an empty string.
std::string TextOf(Tree& t, Node* n) {
  if (!n->textCallback) return n->text;
  NMTVDISPINFOA info{};
  char buffer[260] = {};
  info.item.mask = TVIF_TEXT;
  info.item.hItem = Handle(n);
  info.item.pszText = buffer;
  info.item.cchTextMax = sizeof buffer;
  info.item.lParam = n->param;
  SendNotify(t.hwnd, TVN_GETDISPINFOA, &info.hdr);
  return info.item.pszText ? std::string(info.item.pszText) : std::string();
}

void FillItem(Tree& t, Node* n, TVITEMA& item, UINT mask) {
  item.mask = mask;
  item.hItem = Handle(n);
  item.state = n->state;
  item.stateMask = 0xFFFF;
  item.iImage = n->image;
  item.iSelectedImage = n->selectedImage;
  item.cChildren = HasChildren(n) ? 1 : 0;
  item.lParam = n->param;
  (void)t;
}

// Sends a tree notification about one or two items; returns the parent's answer.
LRESULT NotifyTree(Tree& t, UINT code, UINT action, Node* oldItem, Node* newItem) {
  NMTREEVIEWA note{};
  note.action = action;
  if (oldItem) FillItem(t, oldItem, note.itemOld, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
  if (newItem) FillItem(t, newItem, note.itemNew, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
  return SendNotify(t.hwnd, code, &note.hdr);
}

void EnsureVisible(Tree& t, Node* n) {
  // Expands the ancestors directly, with no notification and without setting TVIS_EXPANDEDONCE, so
  // a later TVM_EXPAND on them can still notify.
  for (Node* p = n->parent; p && p != &t.root; p = p->parent) p->state |= TVIS_EXPANDED;
  int row = RowOf(t, n);
  RECT c;
  GetClientRect(t.hwnd, &c);
  int page = std::max(1, static_cast<int>((c.bottom - c.top) / RowHeight(t)));
  // Scrolls by the least amount: with 10 rows on the page and top 0, row 12 gives top 3, which
  // shows rows 3 to 12.
  if (row < t.top) t.top = row;
  else if (row >= t.top + page) t.top = row - page + 1;
  InvalidateRect(t.hwnd, nullptr, TRUE);
}

// Moves the caret to n, or clears it when n is null. A nonzero answer to TVN_SELCHANGINGA vetoes
// the move before anything has changed. TVIS_SELECTED is kept on the caret alone, which is why
// Insert and SetItem strip that bit from what callers pass.
bool Select(Tree& t, Node* n, UINT action) {
  if (n == t.caret) return true;
  if (NotifyTree(t, TVN_SELCHANGINGA, action, t.caret, n)) return false;
  Node* old = t.caret;
  if (old) old->state &= ~TVIS_SELECTED;
  t.caret = n;
  if (n) {
    n->state |= TVIS_SELECTED;
    EnsureVisible(t, n);
  }
  InvalidateRect(t.hwnd, nullptr, TRUE);
  NotifyTree(t, TVN_SELCHANGEDA, action, old, n);
  return true;
}

void DeleteChildren(Tree& t, Node* n);

// Works from the leaves up, so TVN_DELETEITEMA arrives for a child before the item that holds it,
// and while the node can still be read. Clearing caret and dropHilite prevents dangling pointers;
// losing the caret this way sends no selection notification.
void DeleteNode(Tree& t, Node* n) {
  DeleteChildren(t, n);
  NotifyTree(t, TVN_DELETEITEMA, 0, n, nullptr);
  if (t.caret == n) t.caret = nullptr;
  if (t.dropHilite == n) t.dropHilite = nullptr;
  auto& siblings = n->parent->children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), n));
  t.live.erase(n);
  delete n;
}

// DeleteNode erases the node from this same vector, so the loop looks at it afresh instead of
// iterating.
void DeleteChildren(Tree& t, Node* n) {
  while (!n->children.empty()) DeleteNode(t, n->children.back());
}

// Expands, collapses or toggles. `byUser`: clicks and keys notify every time,
// TVM_EXPAND only until the item has been expanded once.
bool Expand(Tree& t, Node* n, UINT code, bool byUser) {
  // The low two bits hold the action: TVE_COLLAPSE is 1, TVE_EXPAND 2 and TVE_TOGGLE 3.
  // TVE_COLLAPSERESET is a flag above them.
  UINT action = code & 3;
  if (action == TVE_TOGGLE) action = Expanded(n) ? TVE_COLLAPSE : TVE_EXPAND;
  bool expand = action == TVE_EXPAND;
  // Nothing to do when the item is already in the wanted state, unless a reset must still delete
  // the children of a collapsed item.
  if (expand == Expanded(n) && !(code & TVE_COLLAPSERESET)) return expand ? !n->children.empty() : true;
  bool notify = (byUser || !(n->state & TVIS_EXPANDEDONCE)) && HasChildren(n);
  // Sent before the children are checked, because the parent may insert them while handling this.
  if (notify && NotifyTree(t, TVN_ITEMEXPANDINGA, action, nullptr, n)) return false;
  if (expand) {
    if (n->children.empty()) return false;
    n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  } else {
    n->state &= ~TVIS_EXPANDED;
    if (code & TVE_COLLAPSERESET) {
      // With the bit gone the item counts as never expanded, so the next TVM_EXPAND notifies again
      // if HasChildren still holds, and the parent can refill it. A caret among the deleted
      // children is cleared by DeleteNode, so the loop below then has nothing to move.
      n->state &= ~TVIS_EXPANDEDONCE;
      DeleteChildren(t, n);
    }
    // A selection inside the collapsed part moves up to the item.
    for (Node* p = t.caret ? t.caret->parent : nullptr; p; p = p->parent)
      if (p == n) {
        Select(t, n, TVC_UNKNOWN);
        break;
      }
  }
  InvalidateRect(t.hwnd, nullptr, TRUE);
  SyncBars(t);
  if (notify) NotifyTree(t, TVN_ITEMEXPANDEDA, action, nullptr, n);
  return true;
}

bool TextLess(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; }

// Creates a node under the named parent and returns it, or null for an unknown parent. Fields
// outside the mask keep their defaults, so childrenFlag stays -2 unless the caller sets it.
Node* Insert(Tree& t, const TVINSERTSTRUCTA& in) {
  Node* parent = ParentOf(t, in.hParent);
  if (!parent) return nullptr;
  auto node = std::make_unique<Node>();
  const TVITEMA& item = in.item;
  if (item.mask & TVIF_TEXT) {
    node->textCallback = item.pszText == LPSTR_TEXTCALLBACKA;
    node->text = TextIn(item.pszText);
  }
  if (item.mask & TVIF_IMAGE) node->image = item.iImage;
  if (item.mask & TVIF_SELECTEDIMAGE) node->selectedImage = item.iSelectedImage;
  if (item.mask & TVIF_STATE) node->state = item.state & item.stateMask & ~TVIS_SELECTED;
  if (item.mask & TVIF_CHILDREN) node->childrenFlag = item.cChildren == I_CHILDRENCALLBACK ? 1 : (item.cChildren ? 1 : 0);
  if (item.mask & TVIF_PARAM) node->param = item.lParam;
  node->parent = parent;
  auto& siblings = parent->children;
  auto at = siblings.end();
  if (in.hInsertAfter == TVI_FIRST) {
    at = siblings.begin();
  } else if (in.hInsertAfter == TVI_SORT) {
    std::string text = node->text;
    // Finds the first sibling that sorts after the new text, so equal texts keep their order of
    // arrival: b goes between B and c, as the comparison ignores case. This relies on the siblings
    // being sorted already.
    at = std::find_if(siblings.begin(), siblings.end(), [&](Node* s) { return TextLess(text, TextOf(t, s)); });
  } else if (in.hInsertAfter && in.hInsertAfter != TVI_LAST) {
    // An item that is not a child of this parent is not found, and the new one then goes to the
    // end.
    auto after = std::find(siblings.begin(), siblings.end(), reinterpret_cast<Node*>(in.hInsertAfter));
    if (after != siblings.end()) at = after + 1;
  }
  Node* raw = node.release();
  siblings.insert(at, raw);
  t.live.insert(raw);
  InvalidateRect(t.hwnd, nullptr, TRUE);
  return raw;
}

// Reorders the child lists and nothing else, so handles, caret and state stay valid. The sort is
// stable, and less must be a strict order, giving false for equal items.
void Sort(Tree& t, Node* parent, bool recurse, const std::function<bool(Node*, Node*)>& less) {
  std::stable_sort(parent->children.begin(), parent->children.end(), less);
  if (recurse)
    for (Node* c : parent->children) Sort(t, c, true, less);
  InvalidateRect(t.hwnd, nullptr, TRUE);
}

// Rectangle parts of a visible row.
struct RowGeometry {
  RECT row, button, image, text;
};

// Measured once and kept, since ContentWidth needs it for each visible row. SetItem resets it for
// new text and ForgetTextWidths for a new font.
int TextWidth(Tree& t, Node* n) {
  if (n->textWidth >= 0) return n->textWidth;
  HDC dc = GetDC(t.hwnd);
  HGDIOBJ old = SelectObject(dc, FontOrDefault(t.font));
  std::string text = TextOf(t, n);
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(t.hwnd, dc);
  n->textWidth = static_cast<int>(size.cx);
  return n->textWidth;
}

void ForgetTextWidths(Tree& t) {
  for (Node* n : t.live) n->textWidth = -1;
}

// Left edge of a row's image (its text when there is no image list), unscrolled.
int RowIndent(Tree& t, int depth) {
  // TVS_LINESATROOT adds a level to make room for buttons beside the top items: with indent 19,
  // depth 1 starts at 2 + 2 * 19 = 40, and at 21 without the style.
  int level = depth + ((StyleOf(t.hwnd) & TVS_LINESATROOT) ? 1 : 0);
  return 2 + level * t.indent;
}

int ImageWidth(Tree& t) {
  int cx = 0, cy = 0;
  if (t.normal) ImageList_GetIconSize(t.normal, &cx, &cy);
  return cx;
}

// Here row is an index into Rows and depth the value stored beside it. With top 3 and a row height
// of 17, row 5 spans y 34 to 51. An item at x 40 with a 16-pixel image and 50 pixels of text gets
// its image at 40 to 56 and its text at 58 to 112.
RowGeometry Geometry(Tree& t, Node* n, int row, int depth) {
  RowGeometry g{};
  int h = RowHeight(t);
  RECT c;
  GetClientRect(t.hwnd, &c);
  int y = (row - t.top) * h;
  g.row = {c.left, y, c.right, y + h};
  int x = RowIndent(t, depth) - t.scrollX;
  g.button = {x - t.indent, y, x, y + h};
  int cx = ImageWidth(t);
  g.image = {x, y, x + cx, y + h};
  if (cx) x += cx + 2;
  g.text = {x, y, x + TextWidth(t, n) + 4, y + h};
  return g;
}

// Reports one flag for the place hit; flags may be null. The label is tried first, and what
// matches none of the parts, such as the two-pixel gap between image and text, counts as
// TVHT_ONITEMRIGHT. Below the last row the result is null with TVHT_NOWHERE.
Node* HitTest(Tree& t, POINT pt, UINT* flags) {
  RECT c;
  GetClientRect(t.hwnd, &c);
  UINT f = TVHT_NOWHERE;
  Node* found = nullptr;
  if (pt.y < c.top) f = TVHT_ABOVE;
  else if (pt.y >= c.bottom) f = TVHT_BELOW;
  else if (pt.x < c.left) f = TVHT_TOLEFT;
  else if (pt.x >= c.right) f = TVHT_TORIGHT;
  else {
    auto rows = Rows(t);
    int row = t.top + pt.y / RowHeight(t);
    if (row >= 0 && row < static_cast<int>(rows.size())) {
      found = rows[static_cast<size_t>(row)].first;
      RowGeometry g = Geometry(t, found, row, rows[static_cast<size_t>(row)].second);
      if (PtInRect(&g.text, pt)) f = TVHT_ONITEMLABEL;
      else if (t.normal && PtInRect(&g.image, pt)) f = TVHT_ONITEMICON;
      else if (PtInRect(&g.button, pt)) f = TVHT_ONITEMBUTTON;
      else if (pt.x < g.button.left) f = TVHT_ONITEMINDENT;
      else f = TVHT_ONITEMRIGHT;
    }
  }
  if (flags) *flags = f;
  return found;
}

void Paint(Tree& t) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(t.hwnd, &ps);
  RECT c;
  GetClientRect(t.hwnd, &c);
  COLORREF back = t.background == CLR_NONE ? GetSysColor(COLOR_WINDOW) : t.background;
  FillSolid(dc, c, back);
  HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(t.font));
  SetBkMode(dc, TRANSPARENT);
  HPEN linePen = CreatePen(PS_DOT, 1, GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ oldPen = SelectObject(dc, linePen);
  DWORD style = StyleOf(t.hwnd);
  auto rows = Rows(t);
  int h = RowHeight(t);
  bool focused = GetFocus() == t.hwnd;
  // Starts at the first visible row and stops below the client area, so a long list costs no
  // drawing beyond the window.
  for (int row = t.top; row < static_cast<int>(rows.size()); ++row) {
    Node* n = rows[static_cast<size_t>(row)].first;
    RowGeometry g = Geometry(t, n, row, rows[static_cast<size_t>(row)].second);
    if (g.row.top >= c.bottom) break;
    int midY = (g.row.top + g.row.bottom) / 2, midX = (g.button.left + g.button.right) / 2;
    bool hasButtonColumn = n->parent != &t.root || (style & TVS_LINESATROOT);
    if ((style & TVS_HASLINES) && hasButtonColumn) {
      MoveToEx(dc, midX, midY, nullptr);
      LineTo(dc, g.button.right, midY);
      // The last child's line ends at its middle to form a corner; others run on to meet the next
      // sibling.
      bool last = n->parent->children.back() == n;
      MoveToEx(dc, midX, g.row.top, nullptr);
      LineTo(dc, midX, last ? midY : g.row.bottom);
    }
    if ((style & TVS_HASBUTTONS) && hasButtonColumn && HasChildren(n)) {
      // A box of 9 by 9 pixels, filled to cover the dotted lines behind it. The bar across makes a
      // minus, and the second bar turns it into a plus for a collapsed item.
      RECT box{midX - 4, midY - 4, midX + 5, midY + 5};
      FillSolid(dc, box, back);
      FrameRect(dc, &box, GetSysColorBrush(COLOR_GRAYTEXT));
      RECT minus{midX - 2, midY, midX + 3, midY + 1};
      FillRect(dc, &minus, GetSysColorBrush(COLOR_WINDOWTEXT));
      if (!Expanded(n)) {
        RECT plus{midX, midY - 2, midX + 1, midY + 3};
        FillRect(dc, &plus, GetSysColorBrush(COLOR_WINDOWTEXT));
      }
    }
    // Without focus the highlight needs TVS_SHOWSELALWAYS, yet the choice of the selected image
    // below depends on the state bit alone.
    bool selected = (n->state & TVIS_SELECTED) && (focused || (style & TVS_SHOWSELALWAYS));
    if (t.normal) {
      int cx = 0, cy = 0;
      ImageList_GetIconSize(t.normal, &cx, &cy);
      int image = (n->state & TVIS_SELECTED) ? n->selectedImage : n->image;
      ImageList_Draw(t.normal, image, dc, g.image.left, g.row.top + (h - cy) / 2,
                     ILD_TRANSPARENT | (selected && focused ? ILD_SELECTED : 0));
    }
    std::string text = TextOf(t, n);
    if (selected || n == t.dropHilite) {
      FillSolid(dc, g.text, GetSysColor(focused || n == t.dropHilite ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(focused || n == t.dropHilite ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    } else {
      SetTextColor(dc, t.textColor == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : t.textColor);
    }
    RECT textRect = g.text;
    textRect.left += 2;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (n == t.caret && focused) DrawFocusRect(dc, &g.text);
  }
  SelectObject(dc, oldPen);
  DeleteObject(linePen);
  SelectObject(dc, oldFont);
  EndPaint(t.hwnd, &ps);
}

LRESULT GetNext(Tree& t, UINT code, Node* n) {
  auto rows = Rows(t);
  auto rowIndex = [&](Node* x) { return RowOf(t, x); };
  switch (code) {
    case TVGN_ROOT: return t.root.children.empty() ? 0 : reinterpret_cast<LRESULT>(t.root.children.front());
    case TVGN_CARET: return reinterpret_cast<LRESULT>(t.caret);
    case TVGN_DROPHILITE: return reinterpret_cast<LRESULT>(t.dropHilite);
    case TVGN_FIRSTVISIBLE:
      return t.top < static_cast<int>(rows.size()) ? reinterpret_cast<LRESULT>(rows[static_cast<size_t>(t.top)].first) : 0;
    case TVGN_LASTVISIBLE: return rows.empty() ? 0 : reinterpret_cast<LRESULT>(rows.back().first);
  }
  // No item given means the invisible root, so TVGN_CHILD then gives the first top-level item.
  if (code == TVGN_CHILD && !n) n = &t.root;
  if (!n) return 0;
  switch (code) {
    case TVGN_CHILD: return n->children.empty() ? 0 : reinterpret_cast<LRESULT>(n->children.front());
    case TVGN_PARENT: return n->parent == &t.root ? 0 : reinterpret_cast<LRESULT>(n->parent);
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
      auto& s = n->parent->children;
      auto at = std::find(s.begin(), s.end(), n) - s.begin();
      // Stepping before the first sibling gives -1 and past the last gives the size; both return
      // 0.
      at += code == TVGN_NEXT ? 1 : -1;
      return at >= 0 && at < static_cast<long>(s.size()) ? reinterpret_cast<LRESULT>(s[static_cast<size_t>(at)]) : 0;
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      int row = rowIndex(n);
      if (row < 0) return 0;
      row += code == TVGN_NEXTVISIBLE ? 1 : -1;
      return row >= 0 && row < static_cast<int>(rows.size()) ? reinterpret_cast<LRESULT>(rows[static_cast<size_t>(row)].first) : 0;
    }
  }
  return 0;
}

void SetItem(Tree& t, Node* n, const TVITEMA& item) {
  if (item.mask & TVIF_TEXT) {
    n->textCallback = item.pszText == LPSTR_TEXTCALLBACKA;
    n->text = TextIn(item.pszText);
    n->textWidth = -1;
  }
  if (item.mask & TVIF_IMAGE) n->image = item.iImage;
  if (item.mask & TVIF_SELECTEDIMAGE) n->selectedImage = item.iSelectedImage;
  if (item.mask & TVIF_STATE) {
    UINT mask = item.stateMask & ~TVIS_SELECTED;
    // Bits outside the mask survive: with TVIS_BOLD (0x10) in the mask and clear in the new state,
    // 0x30 becomes 0x20, which leaves TVIS_EXPANDED set.
    n->state = (n->state & ~mask) | (item.state & mask);
  }
  if (item.mask & TVIF_CHILDREN) n->childrenFlag = item.cChildren ? 1 : 0;
  if (item.mask & TVIF_PARAM) n->param = item.lParam;
  InvalidateRect(t.hwnd, nullptr, TRUE);
}

void GetItem(Tree& t, Node* n, TVITEMA& item) {
  if (item.mask & TVIF_TEXT) CopyOut(TextOf(t, n), item.pszText, item.cchTextMax);
  if (item.mask & TVIF_IMAGE) item.iImage = n->image;
  if (item.mask & TVIF_SELECTEDIMAGE) item.iSelectedImage = n->selectedImage;
  if (item.mask & TVIF_STATE) item.state = n->state & item.stateMask;
  if (item.mask & TVIF_CHILDREN) item.cChildren = HasChildren(n) ? 1 : 0;
  if (item.mask & TVIF_PARAM) item.lParam = n->param;
}

// Rows that fit wholly in the client area, as TVM_GETVISIBLECOUNT reports them.
int VisibleCount(Tree& t) {
  RECT c;
  GetClientRect(t.hwnd, &c);
  // A height of 100 with rows of 17 counts 5. A window lower than one row gives 0, so callers that
  // step by pages raise it to 1.
  return std::max(0, static_cast<int>(c.bottom - c.top) / RowHeight(t));
}

int MaxTop(Tree& t, int rows) { return std::max(0, rows - VisibleCount(t)); }

// The right edge of the widest visible row, unscrolled.
int ContentWidth(Tree& t) {
  // Follows the same sums as Geometry and must change with it: indent 40, image 16 + 2 and text 50
  // + 4 make 112.
  int widest = 0, image = ImageWidth(t);
  for (auto [n, depth] : Rows(t))
    widest = std::max(widest, RowIndent(t, depth) + (image ? image + 2 : 0) + TextWidth(t, n) + 4);
  return widest;
}

int MaxScrollX(Tree& t) {
  if (StyleOf(t.hwnd) & TVS_NOHSCROLL) return 0;
  RECT c;
  GetClientRect(t.hwnd, &c);
  return std::max(0, ContentWidth(t) - static_cast<int>(c.right - c.left));
}

// Clamps both offsets and does nothing when they are unchanged. Calling it with the current values
// therefore pulls the view back after rows vanish: top 15 with 12 rows left and 5 visible becomes
// 7.
void ScrollTo(Tree& t, int top, int x) {
  top = std::clamp(top, 0, MaxTop(t, static_cast<int>(Rows(t).size())));
  x = std::clamp(x, 0, MaxScrollX(t));
  if (top == t.top && x == t.scrollX) return;
  t.top = top;
  t.scrollX = x;
  InvalidateRect(t.hwnd, nullptr, TRUE);
}

void Scroll(Tree& t, int rows) { ScrollTo(t, t.top + rows, t.scrollX); }

// Keeps the view inside the rows after they changed, and the bars over them.
void SyncBars(Tree& t) {
  DWORD style = StyleOf(t.hwnd);
  if (style & TVS_NOSCROLL) {
    ScrollTo(t, t.top, t.scrollX);
    return;
  }
  t.bars.Sync(t.hwnd, [&t](int bar) {
    // The clamp and the client size are worked out inside the callback, from the window as it is
    // at that call, since showing one bar shrinks the area left for the other.
    ScrollTo(t, t.top, t.scrollX);
    RECT c;
    GetClientRect(t.hwnd, &c);
    BarWant want;
    if (bar == SB_VERT) {
      // The range ends are inclusive, so 20 rows run from 0 to 19.
      want = {true, static_cast<int>(Rows(t).size()) - 1, VisibleCount(t), t.top};
    } else if (!(StyleOf(t.hwnd) & TVS_NOHSCROLL)) {
      want = {true, ContentWidth(t) - 1, static_cast<int>(c.right - c.left), t.scrollX};
    }
    return want;
  });
}

void HorizontalScroll(Tree& t, int code) {
  RECT c;
  GetClientRect(t.hwnd, &c);
  int page = std::max(1, static_cast<int>(c.right - c.left));
  // One line is half an indent, 9 pixels by default, and a page is the client width.
  ScrollTo(t, t.top, ScrollTarget(t.hwnd, SB_HORZ, code, t.scrollX, std::max(1, t.indent / 2), page, MaxScrollX(t)));
}

void VerticalScroll(Tree& t, int code) {
  int rows = static_cast<int>(Rows(t).size());
  ScrollTo(t, ScrollTarget(t.hwnd, SB_VERT, code, t.top, 1, std::max(1, VisibleCount(t)), MaxTop(t, rows)), t.scrollX);
}

LRESULT TreeMessage(Tree* t, HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case TVM_INSERTITEMA: {
      auto* in = reinterpret_cast<const TVINSERTSTRUCTA*>(lp);
      return in ? reinterpret_cast<LRESULT>(Insert(*t, *in)) : 0;
    }
    case TVM_DELETEITEM: {
      HTREEITEM item = reinterpret_cast<HTREEITEM>(lp);
      if (!item || item == TVI_ROOT) {
        DeleteChildren(*t, &t->root);
        t->top = 0;
      } else if (Node* n = Find(*t, item)) {
        DeleteNode(*t, n);
      } else {
        return FALSE;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TVM_EXPAND: {
      Node* n = Find(*t, reinterpret_cast<HTREEITEM>(lp));
      return n && Expand(*t, n, static_cast<UINT>(wp), false);
    }
    case TVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lp);
      if (!r) return FALSE;
      HTREEITEM item;
      std::memcpy(&item, r, sizeof item);  // the item comes in the rectangle's place
      Node* n = Find(*t, item);
      int row = n ? RowOf(*t, n) : -1;
      if (row < 0) return FALSE;
      int depth = 0;
      for (Node* p = n->parent; p != &t->root; p = p->parent) ++depth;
      RowGeometry g = Geometry(*t, n, row, depth);
      *r = wp ? g.text : g.row;
      return TRUE;
    }
    case TVM_GETCOUNT: return static_cast<LRESULT>(t->live.size());
    case TVM_GETINDENT: return t->indent;
    case TVM_SETINDENT: t->indent = std::max(static_cast<int>(wp), 4); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(wp == TVSIL_STATE ? t->stateImages : t->normal);
    case TVM_SETIMAGELIST: {
      HIMAGELIST& slot = wp == TVSIL_STATE ? t->stateImages : t->normal;
      HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM: {
      Node* n = lp ? Find(*t, reinterpret_cast<HTREEITEM>(lp)) : nullptr;
      // Keeps a stale handle apart from no handle: null has its own meaning in GetNext.
      if (lp && !n) return 0;
      return GetNext(*t, static_cast<UINT>(wp), n);
    }
    case TVM_SELECTITEM: {
      Node* n = lp ? Find(*t, reinterpret_cast<HTREEITEM>(lp)) : nullptr;
      if (lp && !n) return FALSE;
      if (wp == TVGN_CARET) return Select(*t, n, TVC_UNKNOWN);
      if (wp == TVGN_DROPHILITE) {
        t->dropHilite = n;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
      }
      if (wp == TVGN_FIRSTVISIBLE && n) {
        // EnsureVisible opens the ancestors so that the item has a row; ScrollTo then brings it to
        // the top as far as MaxTop allows. With 20 rows and 5 visible, row 18 gives top 15.
        EnsureVisible(*t, n);
        ScrollTo(*t, RowOf(*t, n), t->scrollX);
        return TRUE;
      }
      return FALSE;
    }
    case TVM_GETITEMA: {
      auto* item = reinterpret_cast<TVITEMA*>(lp);
      Node* n = item ? Find(*t, item->hItem) : nullptr;
      if (!n) return FALSE;
      GetItem(*t, n, *item);
      return TRUE;
    }
    case TVM_SETITEMA: {
      auto* item = reinterpret_cast<const TVITEMA*>(lp);
      Node* n = item ? Find(*t, item->hItem) : nullptr;
      if (!n) return FALSE;
      SetItem(*t, n, *item);
      return TRUE;
    }
    case TVM_GETVISIBLECOUNT: return VisibleCount(*t);
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lp);
      if (!info) return 0;
      info->hItem = Handle(HitTest(*t, info->pt, &info->flags));
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_SORTCHILDREN: {
      Node* parent = ParentOf(*t, reinterpret_cast<HTREEITEM>(lp));
      if (!parent) return FALSE;
      Sort(*t, parent, wp != 0, [&](Node* a, Node* b) { return TextLess(TextOf(*t, a), TextOf(*t, b)); });
      return TRUE;
    }
    case TVM_SORTCHILDRENCB: {
      auto* sort = reinterpret_cast<const TVSORTCB*>(lp);
      Node* parent = sort ? ParentOf(*t, sort->hParent) : nullptr;
      if (!parent || !sort->lpfnCompare) return FALSE;
      Sort(*t, parent, wp != 0,
           [&](Node* a, Node* b) { return sort->lpfnCompare(a->param, b->param, sort->lParam) < 0; });
      return TRUE;
    }
    case TVM_ENSUREVISIBLE: {
      Node* n = Find(*t, reinterpret_cast<HTREEITEM>(lp));
      if (!n) return FALSE;
      EnsureVisible(*t, n);
      return TRUE;
    }
    case TVM_EDITLABELA:
    case TVM_GETEDITCONTROL: return 0;
    case TVM_ENDEDITLABELNOW: return FALSE;
    case TVM_SETITEMHEIGHT: {
      int old = RowHeight(*t);
      // The cast keeps the sign, so -1 is seen as negative and returns to the automatic height.
      t->itemHeight = static_cast<int>(static_cast<SHORT>(wp));
      if (t->itemHeight <= 0) t->itemHeight = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case TVM_GETITEMHEIGHT: return RowHeight(*t);
    case TVM_SETBKCOLOR: {
      COLORREF old = t->background;
      t->background = static_cast<COLORREF>(lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      // Sign-extended so that CLR_NONE comes back as -1 in a 64-bit result too.
      return static_cast<LRESULT>(static_cast<int32_t>(old));
    }
    case TVM_GETBKCOLOR: return static_cast<LRESULT>(static_cast<int32_t>(t->background));
    case TVM_SETTEXTCOLOR: {
      COLORREF old = t->textColor;
      t->textColor = static_cast<COLORREF>(lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(static_cast<int32_t>(old));
    }
    case TVM_GETTEXTCOLOR: return static_cast<LRESULT>(static_cast<int32_t>(t->textColor));
    case WM_SETFONT:
      t->font = reinterpret_cast<HFONT>(wp);
      ForgetTextWidths(*t);
      if (lp) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(t->font);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(hwnd);
      UINT flags = 0;
      Node* n = HitTest(*t, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, &flags);
      // A press on the button toggles the item and returns before the selection code; Expand
      // itself may still move up a selection it hides.
      if (n && flags == TVHT_ONITEMBUTTON) {
        Expand(*t, n, TVE_TOGGLE, true);
        return 0;
      }
      NMHDR note{};
      if (message == WM_LBUTTONDBLCLK) {
        if (!SendNotify(hwnd, NM_DBLCLK, &note) && n) Expand(*t, n, TVE_TOGGLE, true);
        return 0;
      }
      if (n && (flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT))) Select(*t, n, TVC_BYMOUSE);
      SendNotify(hwnd, NM_CLICK, &note);
      return 0;
    }
    case WM_RBUTTONDOWN: {
      NMHDR note{};
      SendNotify(hwnd, NM_RCLICK, &note);
      return 0;
    }
    case WM_KEYDOWN: {
      Node* n = t->caret;
      Node* next = nullptr;
      switch (wp) {
        case VK_UP: next = reinterpret_cast<Node*>(GetNext(*t, TVGN_PREVIOUSVISIBLE, n)); break;
        case VK_DOWN: next = n ? reinterpret_cast<Node*>(GetNext(*t, TVGN_NEXTVISIBLE, n)) : reinterpret_cast<Node*>(GetNext(*t, TVGN_ROOT, nullptr)); break;
        case VK_HOME: next = reinterpret_cast<Node*>(GetNext(*t, TVGN_ROOT, nullptr)); break;
        case VK_END: next = reinterpret_cast<Node*>(GetNext(*t, TVGN_LASTVISIBLE, nullptr)); break;
        case VK_PRIOR:
        case VK_NEXT: {
          auto rows = Rows(*t);
          if (rows.empty()) break;
          // A page keeps one row in common with the last: 5 visible rows step by 4.
          int step = std::max(1, VisibleCount(*t) - 1) * (wp == VK_NEXT ? 1 : -1);
          int row = n ? RowOf(*t, n) + step : 0;
          next = rows[static_cast<size_t>(std::clamp(row, 0, static_cast<int>(rows.size()) - 1))].first;
          break;
        }
        case VK_LEFT:
          // Left first closes an open item and, on a closed one, goes to its parent; Right opens
          // an item and then goes to its first child.
          if (n && Expanded(n)) Expand(*t, n, TVE_COLLAPSE, true);
          else if (n && n->parent != &t->root) next = n->parent;
          break;
        case VK_RIGHT:
          if (n && !Expanded(n) && HasChildren(n)) Expand(*t, n, TVE_EXPAND, true);
          else if (n && !n->children.empty()) next = n->children.front();
          break;
        case VK_ADD: if (n) Expand(*t, n, TVE_EXPAND, true); break;
        case VK_SUBTRACT: if (n) Expand(*t, n, TVE_COLLAPSE, true); break;
        case VK_RETURN: { NMHDR note{}; SendNotify(hwnd, NM_RETURN, &note); break; }
      }
      if (next) Select(*t, next, TVC_BYKEYBOARD);
      return 0;
    }
    case WM_MOUSEWHEEL: Scroll(*t, WheelLines(wp)); return 0;
    case WM_VSCROLL: VerticalScroll(*t, LOWORD(wp)); return 0;
    case WM_HSCROLL: HorizontalScroll(*t, LOWORD(wp)); return 0;
    case WM_GETDLGCODE: return 0x0001 | 0x0080;  // arrows and characters
    case WM_SETFOCUS: {
      InvalidateRect(hwnd, nullptr, TRUE);
      NMHDR note{};
      SendNotify(hwnd, NM_SETFOCUS, &note);
      return 0;
    }
    case WM_KILLFOCUS: {
      InvalidateRect(hwnd, nullptr, TRUE);
      NMHDR note{};
      SendNotify(hwnd, NM_KILLFOCUS, &note);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(*t); return 0;
  }
  return DefWindowProcA(hwnd, message, wp, lp);
}

LRESULT CALLBACK TreeProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  Tree* t = TrackState<Tree>(hwnd, message);
  if (!t) return DefWindowProcA(hwnd, message, wp, lp);
  LRESULT result = TreeMessage(t, hwnd, message, wp, lp);
  // A handler in the parent may have destroyed the window, so the state is looked up again and
  // compared by address before t is used.
  if (!LeavesBarsAlone(message) && StateOf<Tree>(hwnd) == t) SyncBars(*t);
  return result;
}

}  // namespace

void RegisterTreeViewClass() {
  WNDCLASSA wc{};
  // Windows sends WM_LBUTTONDBLCLK just to classes with CS_DBLCLKS.
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = TreeProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = WC_TREEVIEWA;
  RegisterClassA(&wc);
}

}  // namespace win::commctrl
