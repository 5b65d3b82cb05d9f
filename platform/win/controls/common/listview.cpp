// List view: items with sub-item texts, shown as a grid of icons, rows of small
// icons, or a report with a header row of columns. The header is drawn by the
// list itself (LVM_GETHEADER gives none). The vertical bar counts rows (rows of
// icons in icon view); in report view the horizontal bar counts pixels over the
// columns and the header moves with them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common_internal.h"
#include "scroll_bars.h"

namespace win::commctrl {
namespace {

// A column shows the item text numbered subItem, not the one at its own position, so inserting or
// deleting columns never moves the texts stored in items.
struct Column {
  std::string text;
  int width = 60;
  int format = LVCFMT_LEFT;
  int subItem = 0;
};

struct Item {
  // The braces make a vector of one empty string, since 1 cannot convert to a string. Nothing
  // shrinks the vector afterwards, so texts[0] can be read without a check, as Insert does when
  // sorting.
  std::vector<std::string> texts{1};
  // Set when the parent supplies the text on demand; it covers sub-item 0 only.
  bool textCallback = false;
  int image = 0;
  UINT state = 0;
  LPARAM param = 0;
  // Counted in widths of the small icon, not in pixels.
  int indent = 0;
};

// The state of one list window. Messages arrive in ListProc, ListMessage changes this state and
// invalidates the window, and SyncBars then brings the scroll position back into range. Layout is
// not stored: ItemRect works it out from these fields for painting, hit testing and
// LVM_GETITEMRECT alike, so the three agree.
struct List {
  HWND hwnd = nullptr;
  std::vector<Item> items;
  std::vector<Column> columns;
  int top = 0;      // first row shown
  int scrollX = 0;  // pixels scrolled off at the left (report mode)
  // The fixed end of a Shift+click range, or -1 for none. It is an index, so Insert and Delete
  // must shift it along with the items.
  int selectionMark = -1;
  DWORD extended = 0;
  // For the background and text colours, CLR_NONE means the system window colours, looked up at
  // the time of use.
  COLORREF background = CLR_NONE, textColor = CLR_NONE, textBackground = CLR_NONE;
  // Plain handles set by LVM_SETIMAGELIST. List has no destructor, so dropping the state does not
  // destroy the image lists.
  HIMAGELIST normal = nullptr, small = nullptr, stateImages = nullptr;
  HFONT font = nullptr;
  ScrollBars bars;
};

// Read from the window style on each call, so a change of view style takes effect without any
// update of List.
DWORD View(const List& l) { return StyleOf(l.hwnd) & LVS_TYPEMASK; }

int TextHeight(const List& l) {
  HDC dc = GetDC(l.hwnd);
  HGDIOBJ old = SelectObject(dc, FontOrDefault(l.font));
  // The height depends on the selected font, so the list's font goes in first, and the old one is
  // put back before the DC is released.
  int h = LineHeight(dc);
  SelectObject(dc, old);
  ReleaseDC(l.hwnd, dc);
  return h;
}

int TextWidth(const List& l, const std::string& text) {
  HDC dc = GetDC(l.hwnd);
  HGDIOBJ old = SelectObject(dc, FontOrDefault(l.font));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(l.hwnd, dc);
  return size.cx;
}

SIZE IconSize(HIMAGELIST list, int fallback) {
  int cx = 0, cy = 0;
  if (list && ImageList_GetIconSize(list, &cx, &cy)) return {cx, cy};
  return {fallback, fallback};
}

// The taller of text and small icon sets the row: text of 13 gives 15, a 16 pixel icon gives 17,
// so the row is 17.
int RowHeight(const List& l) {
  return std::max<int>(TextHeight(l) + 2, l.small ? IconSize(l.small, 16).cy + 1 : 0);
}

// Returns 0 when no header is shown, so callers can add or subtract it in any view without asking.
int HeaderHeight(const List& l) {
  if (View(l) != LVS_REPORT || (StyleOf(l.hwnd) & LVS_NOCOLUMNHEADER)) return 0;
  return TextHeight(l) + 6;
}

// Leaves room for the icon and two text lines. A 32 pixel icon with text 13 high gives max(72, 75)
// = 75 by 32 + 26 + 10 = 68.
SIZE IconCell(const List& l) {
  SIZE icon = IconSize(l.normal, 32);
  return {std::max<int>(icon.cx + 40, 75), icon.cy + 2 * TextHeight(l) + 10};
}

// Never less than 1, even in a window narrower than a cell, because callers divide by it.
int ColumnsPerRow(const List& l) {
  RECT c;
  GetClientRect(l.hwnd, &c);
  return std::max<int>(1, (c.right - c.left) / IconCell(l).cx);
}

// The index must be valid. For callback items this sends a notification to the parent, and since
// ItemRect measures text, layout, hit testing and painting can all reach the parent through here.
std::string TextOf(const List& l, int index, int subItem) {
  const Item& item = l.items[static_cast<size_t>(index)];
  if (item.textCallback && subItem == 0) {
    NMLVDISPINFOA info{};
    char buffer[260] = {};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = index;
    info.item.pszText = buffer;
    info.item.cchTextMax = sizeof buffer;
    info.item.lParam = item.param;
    SendNotify(l.hwnd, LVN_GETDISPINFOA, &info.hdr);
    // The parent may fill the buffer or point pszText at a string of its own, so the pointer is
    // read back after the call. The text is copied before the local buffer goes away.
    return info.item.pszText ? std::string(info.item.pszText) : std::string();
  }
  return static_cast<size_t>(subItem) < item.texts.size() ? item.texts[static_cast<size_t>(subItem)] : std::string();
}

// The whole rectangle of an item (LVIR_BOUNDS) and its parts.
RECT ItemRect(const List& l, int index, int part) {
  RECT c;
  GetClientRect(l.hwnd, &c);
  DWORD view = View(l);
  if (view == LVS_ICON) {
    SIZE cell = IconCell(l), icon = IconSize(l.normal, 32);
    int perRow = ColumnsPerRow(l);
    // Index 5 with 4 cells per row is column 1 of row 1. With 75 by 68 cells and top 0 it lands at
    // (75, 68). Rows above top get a negative y.
    int x = (index % perRow) * cell.cx, y = (index / perRow - l.top) * cell.cy;
    RECT bounds{x, y, x + cell.cx, y + cell.cy};
    RECT iconRect{x + (cell.cx - icon.cx) / 2, y + 2, x + (cell.cx + icon.cx) / 2, y + 2 + icon.cy};
    // Long text is limited to the cell less a small margin, so labels of neighbouring items do not
    // overlap.
    int width = std::min<int>(cell.cx - 4, TextWidth(l, TextOf(l, index, 0)) + 4);
    RECT label{x + (cell.cx - width) / 2, iconRect.bottom + 2, x + (cell.cx + width) / 2,
               iconRect.bottom + 4 + TextHeight(l)};
    return part == LVIR_ICON ? iconRect : part == LVIR_LABEL ? label : bounds;
  }
  int h = RowHeight(l);
  int y = HeaderHeight(l) + (index - l.top) * h;
  SIZE icon = l.small ? IconSize(l.small, 16) : SIZE{0, 0};
  int width = 0;
  int left = c.left;
  if (view == LVS_REPORT) {
    for (const auto& col : l.columns) width += col.width;
    // Only report view moves sideways; shifting left moves the bounds, icon and label together.
    left -= l.scrollX;
  } else {
    width = std::max<int>(c.right - c.left, icon.cx + TextWidth(l, TextOf(l, index, 0)) + 6);
  }
  // Without a small image list icon.cx is 0, and the indent has no effect.
  int indent = l.items[static_cast<size_t>(index)].indent * icon.cx;
  RECT bounds{left, y, left + width, y + h};
  RECT iconRect{left + 2 + indent, y, left + 2 + indent + icon.cx, y + h};
  // In a report the label fills the rest of the first column; in the other views, or without
  // columns, it ends just after the text.
  int labelRight = view == LVS_REPORT && !l.columns.empty() ? left + l.columns[0].width
                                                             : iconRect.right + TextWidth(l, TextOf(l, index, 0)) + 6;
  // The max keeps the label from turning inside out when the first column is narrower than the
  // icon and indent.
  RECT label{iconRect.right, y, std::max<int>(labelRight, static_cast<int>(iconRect.right)), y + h};
  if (part == LVIR_ICON) return iconRect;
  if (part == LVIR_LABEL) return label;
  if (part == LVIR_SELECTBOUNDS) {
    RECT r = label;
    UnionRect(&r, &label, &iconRect);
    if (l.extended & LVS_EX_FULLROWSELECT) r = bounds;
    return r;
  }
  return bounds;
}

// Returns the first item whose icon or label holds the point, or -1. It knows nothing of the
// header, so Click deals with that area before calling it.
int HitTest(const List& l, POINT pt, UINT* flags) {
  for (int i = 0; i < static_cast<int>(l.items.size()); ++i) {
    RECT icon = ItemRect(l, i, LVIR_ICON), label = ItemRect(l, i, LVIR_LABEL), bounds = ItemRect(l, i, LVIR_BOUNDS);
    UINT f = PtInRect(&icon, pt) ? LVHT_ONITEMICON : PtInRect(&label, pt) ? LVHT_ONITEMLABEL : 0;
    // In a report the other columns count as the label, so a click anywhere along the row finds
    // the item.
    if (!f && View(l) == LVS_REPORT && PtInRect(&bounds, pt)) f = LVHT_ONITEMLABEL;
    if (f) {
      if (flags) *flags = f;
      return i;
    }
  }
  if (flags) *flags = LVHT_NOWHERE;
  return -1;
}

// Changes the state bits of one item, asking (LVN_ITEMCHANGING) and telling
// (LVN_ITEMCHANGED) the parent. Returns false when the parent refused.
bool ChangeState(List& l, int index, UINT state, UINT mask) {
  Item& item = l.items[static_cast<size_t>(index)];
  // Only bits in the mask change: state 1 with mask 2 and new bits 2 gives 3.
  UINT next = (item.state & ~mask) | (state & mask);
  // No change means no notifications, so callers may apply a state to the whole list and only the
  // items that really change are reported.
  if (next == item.state) return true;
  NMLISTVIEW note{};
  note.iItem = index;
  note.uOldState = item.state;
  note.uNewState = next;
  note.uChanged = LVIF_STATE;
  note.lParam = item.param;
  note.ptAction = {-1, -1};
  if (SendNotify(l.hwnd, LVN_ITEMCHANGING, &note.hdr)) return false;
  // The new state is stored before other items are touched, so a parent asking during those nested
  // notifications already sees it.
  item.state = next;
  // Takes the focus away from other items. The nested calls only clear bits, so they do not enter
  // these loops again.
  if ((next & LVIS_FOCUSED) && (mask & LVIS_FOCUSED))
    for (int i = 0; i < static_cast<int>(l.items.size()); ++i)
      if (i != index && (l.items[static_cast<size_t>(i)].state & LVIS_FOCUSED)) ChangeState(l, i, 0, LVIS_FOCUSED);
  // With LVS_SINGLESEL a newly selected item pushes out the earlier selection in the same way.
  if ((next & LVIS_SELECTED) && (mask & LVIS_SELECTED) && (StyleOf(l.hwnd) & LVS_SINGLESEL))
    for (int i = 0; i < static_cast<int>(l.items.size()); ++i)
      if (i != index && (l.items[static_cast<size_t>(i)].state & LVIS_SELECTED)) ChangeState(l, i, 0, LVIS_SELECTED);
  note.hdr = {};
  SendNotify(l.hwnd, LVN_ITEMCHANGED, &note.hdr);
  InvalidateRect(l.hwnd, nullptr, TRUE);
  return true;
}

// Other items are deselected before the chosen one is selected, so the parent hears of the losses
// first. An index of -1 clears the selection, leaves the focus where it is and resets the mark.
void SelectOnly(List& l, int index) {
  for (int i = 0; i < static_cast<int>(l.items.size()); ++i)
    if (i != index) ChangeState(l, i, 0, LVIS_SELECTED);
  if (index >= 0) ChangeState(l, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  l.selectionMark = index;
}

// Rows of the view: items, or rows of icons in icon view.
int RowCount(const List& l) {
  int count = static_cast<int>(l.items.size());
  if (View(l) != LVS_ICON) return count;
  int perRow = ColumnsPerRow(l);
  // Rounds up so that a partly filled last row counts: 9 items at 4 per row give 12 / 4 = 3.
  return (count + perRow - 1) / perRow;
}

// Rows that fit wholly below the header (at least one).
int PageRows(const List& l) {
  RECT c;
  GetClientRect(l.hwnd, &c);
  int rowHeight = View(l) == LVS_ICON ? IconCell(l).cy : RowHeight(l);
  // With 200 pixels of height, a header of 19 and rows of 17, 181 / 17 gives 10 full rows.
  return std::max(1, static_cast<int>((c.bottom - c.top - HeaderHeight(l)) / std::max(1, rowHeight)));
}

// At this position the last page is full. When all rows fit it is 0 and the view cannot scroll.
int MaxTop(const List& l) { return std::max(0, RowCount(l) - PageRows(l)); }

// The columns' width in report view; other views do not scroll sideways.
int ContentWidth(const List& l) {
  if (View(l) != LVS_REPORT) return 0;
  int width = 0;
  for (const auto& col : l.columns) width += col.width;
  return width;
}

int MaxScrollX(const List& l) {
  RECT c;
  GetClientRect(l.hwnd, &c);
  return std::max(0, ContentWidth(l) - static_cast<int>(c.right - c.left));
}

// Mouse, keyboard and scroll bar movement all end here, so callers may pass positions that are out
// of range. Both limits are at least 0, as std::clamp requires, and an unchanged position causes
// no repaint.
void ScrollTo(List& l, int top, int x) {
  top = std::clamp(top, 0, MaxTop(l));
  x = std::clamp(x, 0, MaxScrollX(l));
  if (top == l.top && x == l.scrollX) return;
  l.top = top;
  l.scrollX = x;
  InvalidateRect(l.hwnd, nullptr, TRUE);
}

// Keeps the view inside the rows and columns after they changed, and the bars over them.
void SyncBars(List& l) {
  if (StyleOf(l.hwnd) & LVS_NOSCROLL) {
    // Without bars the position must still be pulled back, for instance after items at the end
    // were deleted.
    ScrollTo(l, l.top, l.scrollX);
    return;
  }
  l.bars.Sync(l.hwnd, [&l](int bar) {
    // Limits and client size are taken inside the callback, so each call works with the window as
    // it is at that moment.
    ScrollTo(l, l.top, l.scrollX);
    RECT c;
    GetClientRect(l.hwnd, &c);
    BarWant want;
    // The range ends at the last row's index, hence the - 1, and the page is given in the same
    // unit as the position: rows here, pixels for the horizontal bar.
    if (bar == SB_VERT) want = {true, RowCount(l) - 1, PageRows(l), l.top};
    else if (View(l) == LVS_REPORT) want = {true, ContentWidth(l) - 1, static_cast<int>(c.right - c.left), l.scrollX};
    return want;
  });
}

// LVM_SCROLL: pixels sideways, and down in whole rows (the nearest to `dy`).
void ScrollBy(List& l, int dx, int dy) {
  int rowHeight = View(l) == LVS_ICON ? IconCell(l).cy : RowHeight(l);
  // With rows of 17, a dy of 40 is 2.35 rows and moves 2, while -30 is -1.76 and moves -2.
  int rows = static_cast<int>(std::lround(static_cast<double>(dy) / std::max(1, rowHeight)));
  ScrollTo(l, l.top + rows, l.scrollX + dx);
}

void VerticalScroll(List& l, int code) {
  ScrollTo(l, ScrollTarget(l.hwnd, SB_VERT, code, l.top, 1, PageRows(l), MaxTop(l)), l.scrollX);
}

void HorizontalScroll(List& l, int code) {
  RECT c;
  GetClientRect(l.hwnd, &c);
  int page = std::max(1, static_cast<int>(c.right - c.left));
  // One line step sideways is the height of the text, and a page is the client width.
  ScrollTo(l, l.top, ScrollTarget(l.hwnd, SB_HORZ, code, l.scrollX, std::max(1, TextHeight(l)), page, MaxScrollX(l)));
}

// Scrolls as little as possible: a row above the view becomes the first one, a row below it the
// last full one. With 10 rows per page and top 0, row 12 sets top to 3.
void EnsureVisible(List& l, int index) {
  int row = View(l) == LVS_ICON ? index / ColumnsPerRow(l) : index;
  int page = PageRows(l);
  if (row < l.top) ScrollTo(l, row, l.scrollX);
  else if (row >= l.top + page) ScrollTo(l, row - page + 1, l.scrollX);
}

bool SetItem(List& l, const LVITEMA& in) {
  if (in.iItem < 0 || in.iItem >= static_cast<int>(l.items.size()) || in.iSubItem < 0) return false;
  Item& item = l.items[static_cast<size_t>(in.iItem)];
  if (in.mask & LVIF_TEXT) {
    // Setting sub-item 3 on an item with one text creates empty texts for 1 and 2 on the way.
    if (item.texts.size() <= static_cast<size_t>(in.iSubItem)) item.texts.resize(static_cast<size_t>(in.iSubItem) + 1);
    item.texts[static_cast<size_t>(in.iSubItem)] = TextIn(in.pszText);
    // Ordinary text turns callback mode off again, because the flag is set anew with each text for
    // sub-item 0.
    if (in.iSubItem == 0) item.textCallback = in.pszText == LPSTR_TEXTCALLBACKA;
  }
  // Image, param, indent and state belong to the whole item, so they are ignored when a sub-item
  // is addressed.
  if (in.iSubItem == 0) {
    if (in.mask & LVIF_IMAGE) item.image = in.iImage;
    if (in.mask & LVIF_PARAM) item.param = in.lParam;
    if (in.mask & LVIF_INDENT) item.indent = in.iIndent;
    // Goes through ChangeState so the parent is asked and the focus and single selection rules
    // hold. A refusal does not make SetItem fail.
    if (in.mask & LVIF_STATE) ChangeState(l, in.iItem, in.state, in.stateMask);
  }
  InvalidateRect(l.hwnd, nullptr, TRUE);
  return true;
}

bool GetItem(const List& l, LVITEMA& out) {
  if (out.iItem < 0 || out.iItem >= static_cast<int>(l.items.size())) return false;
  const Item& item = l.items[static_cast<size_t>(out.iItem)];
  if (out.mask & LVIF_TEXT) CopyOut(TextOf(l, out.iItem, out.iSubItem), out.pszText, out.cchTextMax);
  if (out.mask & LVIF_IMAGE) out.iImage = item.image;
  if (out.mask & LVIF_PARAM) out.lParam = item.param;
  // Reports only the state bits the caller asked for in stateMask.
  if (out.mask & LVIF_STATE) out.state = item.state & out.stateMask;
  if (out.mask & LVIF_INDENT) out.iIndent = item.indent;
  return true;
}

int Insert(List& l, const LVITEMA& in) {
  int count = static_cast<int>(l.items.size());
  Item item;
  if (in.mask & LVIF_TEXT) {
    item.texts[0] = TextIn(in.pszText);
    item.textCallback = in.pszText == LPSTR_TEXTCALLBACKA;
  }
  if (in.mask & LVIF_IMAGE) item.image = in.iImage;
  if (in.mask & LVIF_PARAM) item.param = in.lParam;
  if (in.mask & LVIF_INDENT) item.indent = in.iIndent;
  // A position beyond the end appends, a negative one inserts at the front.
  int at = std::clamp(in.iItem, 0, count);
  DWORD style = StyleOf(l.hwnd);
  // The sort styles override the requested position. The search stops at the first item that must
  // follow the new one, so equal texts keep their order of insertion: "b" put into a, b, c gets
  // index 2.
  if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
    bool ascending = style & LVS_SORTASCENDING;
    at = 0;
    while (at < count) {
      int order = lstrcmpiA(item.texts[0].c_str(), l.items[static_cast<size_t>(at)].texts[0].c_str());
      if (ascending ? order < 0 : order > 0) break;
      ++at;
    }
  }
  l.items.insert(l.items.begin() + at, item);
  // The mark stays with its item: with the mark at 3, an insertion at 1 moves it to 4.
  if (l.selectionMark >= at) ++l.selectionMark;
  // The state waits until the item is in the list, because ChangeState works by index and may have
  // to change other items.
  if ((in.mask & LVIF_STATE) && in.stateMask) ChangeState(l, at, in.state, in.stateMask);
  NMLISTVIEW note{};
  note.iItem = at;
  SendNotify(l.hwnd, LVN_INSERTITEM, &note.hdr);
  InvalidateRect(l.hwnd, nullptr, TRUE);
  return at;
}

bool Delete(List& l, int index) {
  if (index < 0 || index >= static_cast<int>(l.items.size())) return false;
  NMLISTVIEW note{};
  note.iItem = index;
  note.lParam = l.items[static_cast<size_t>(index)].param;
  // Sent before the erase, while the index and lParam still refer to an item the parent can query.
  SendNotify(l.hwnd, LVN_DELETEITEM, &note.hdr);
  l.items.erase(l.items.begin() + index);
  // The mark is lost with its own item and moves down when an earlier one goes. The scroll
  // position is not touched here; SyncBars corrects it after the message.
  if (l.selectionMark == index) l.selectionMark = -1;
  else if (l.selectionMark > index) --l.selectionMark;
  InvalidateRect(l.hwnd, nullptr, TRUE);
  return true;
}

// Finds the next item that has all of the wanted state bits; with none wanted, the first candidate
// matches. The search leaves out the start item itself, and a negative start begins at the first
// item, or at the last when going backwards.
int NextItem(const List& l, int start, UINT flags) {
  UINT want = flags & (LVNI_SELECTED | LVNI_FOCUSED);
  int count = static_cast<int>(l.items.size());
  int step = (flags & (LVNI_ABOVE | LVNI_TOLEFT)) ? -1 : 1;
  // Up and down in icon view move by whole rows: at 4 per row, going below from item 5 looks at 9,
  // 13 and so on.
  if (View(l) == LVS_ICON && (flags & (LVNI_ABOVE | LVNI_BELOW))) step *= ColumnsPerRow(l);
  for (int i = start < 0 ? (step > 0 ? 0 : count - 1) : start + step; i >= 0 && i < count; i += step)
    if ((l.items[static_cast<size_t>(i)].state & want) == want) return i;
  return -1;
}

void DrawHeader(List& l, HDC dc) {
  int h = HeaderHeight(l);
  if (!h) return;
  // Starting left of the window by scrollX keeps the header over its columns, which ItemRect
  // shifts by the same amount.
  int x = -l.scrollX;
  for (const auto& col : l.columns) {
    RECT r{x, 0, x + col.width, h};
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    RECT text = r;
    InflateRect(&text, -4, 0);
    UINT align = col.format == LVCFMT_RIGHT ? DT_RIGHT : col.format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, col.text.c_str(), static_cast<int>(col.text.size()), &text,
              align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    x += col.width;
  }
  // Covers the space right of the last column with an empty header piece, running far past the
  // window edge.
  RECT rest{x, 0, 32767, h};
  FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT);
}

void Paint(List& l) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(l.hwnd, &ps);
  RECT c;
  GetClientRect(l.hwnd, &c);
  COLORREF back = l.background == CLR_NONE ? GetSysColor(COLOR_WINDOW) : l.background;
  // The whole client area is filled here, since WM_ERASEBKGND claims to have erased it and draws
  // nothing.
  FillSolid(dc, c, back);
  HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(l.font));
  SetBkMode(dc, TRANSPARENT);
  bool focused = GetFocus() == l.hwnd;
  // Without the focus a selection is shown only with LVS_SHOWSELALWAYS, and then in grey.
  bool showSelection = focused || (StyleOf(l.hwnd) & LVS_SHOWSELALWAYS);
  DWORD view = View(l);
  int header = HeaderHeight(l);
  // Keeps items out of the header area. The clip is lifted again before DrawHeader runs.
  IntersectClipRect(dc, c.left, c.top + header, c.right, c.bottom);
  for (int i = 0; i < static_cast<int>(l.items.size()); ++i) {
    RECT bounds = ItemRect(l, i, LVIR_BOUNDS);
    if (bounds.bottom <= header) continue;
    // Tops never decrease with the index, so once an item starts below the window no later one can
    // be visible.
    if (bounds.top >= c.bottom) break;
    const Item& item = l.items[static_cast<size_t>(i)];
    bool selected = (item.state & LVIS_SELECTED) && showSelection;
    RECT iconRect = ItemRect(l, i, LVIR_ICON), label = ItemRect(l, i, LVIR_LABEL);
    HIMAGELIST images = view == LVS_ICON ? l.normal : l.small;
    if (images)
      ImageList_Draw(images, item.image, dc, iconRect.left,
                     iconRect.top + (iconRect.bottom - iconRect.top - IconSize(images, 16).cy) / 2,
                     ILD_TRANSPARENT | (selected && focused ? ILD_SELECTED : 0));
    RECT highlight = (l.extended & LVS_EX_FULLROWSELECT) && view == LVS_REPORT ? bounds : label;
    if (selected) FillSolid(dc, highlight, GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    COLORREF text = l.textColor == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : l.textColor;
    SetTextColor(dc, selected && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
    std::string first = TextOf(l, i, 0);
    RECT textRect = label;
    InflateRect(&textRect, -2, 0);
    UINT format = view == LVS_ICON ? DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX
                                   : DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    DrawTextA(dc, first.c_str(), static_cast<int>(first.size()), &textRect, format);
    if (view == LVS_REPORT) {
      // Column 0 was drawn above as the label, so the remaining cells start at its right edge.
      int x = bounds.left + (l.columns.empty() ? 0 : l.columns[0].width);
      for (size_t col = 1; col < l.columns.size(); ++col) {
        RECT cell{x + 4, bounds.top, x + l.columns[col].width - 4, bounds.bottom};
        std::string sub = TextOf(l, i, l.columns[col].subItem);
        UINT align = l.columns[col].format == LVCFMT_RIGHT ? DT_RIGHT : l.columns[col].format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
        // The label may have left the highlight text colour in the DC. The other cells go back to
        // the normal colour unless the highlight covers the full row.
        if (!(selected && focused && (l.extended & LVS_EX_FULLROWSELECT))) SetTextColor(dc, text);
        DrawTextA(dc, sub.c_str(), static_cast<int>(sub.size()), &cell,
                  align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        x += l.columns[col].width;
      }
      if (l.extended & LVS_EX_GRIDLINES) {
        RECT line{bounds.left, bounds.bottom - 1, bounds.right, bounds.bottom};
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNFACE));
      }
    }
    if (focused && (item.state & LVIS_FOCUSED)) DrawFocusRect(dc, &highlight);
  }
  SelectClipRgn(dc, nullptr);
  DrawHeader(l, dc);
  SelectObject(dc, oldFont);
  EndPaint(l.hwnd, &ps);
}

void Click(List& l, POINT pt, bool doubleClick) {
  // Focus comes first, so the parent gets NM_SETFOCUS before the selection changes.
  SetFocus(l.hwnd);
  int header = HeaderHeight(l);
  if (pt.y < header) {
    // Walks the columns from the same scrolled origin as DrawHeader, so the column reported is the
    // one drawn under the pointer. A click right of the last column does nothing.
    int x = -l.scrollX;
    for (int col = 0; col < static_cast<int>(l.columns.size()); ++col) {
      if (pt.x >= x && pt.x < x + l.columns[static_cast<size_t>(col)].width) {
        NMLISTVIEW note{};
        note.iItem = -1;
        note.iSubItem = col;
        SendNotify(l.hwnd, LVN_COLUMNCLICK, &note.hdr);
        return;
      }
      x += l.columns[static_cast<size_t>(col)].width;
    }
    return;
  }
  int hit = HitTest(l, pt, nullptr);
  bool control = GetKeyState(VK_CONTROL) & 0x8000, shift = GetKeyState(VK_SHIFT) & 0x8000;
  bool single = StyleOf(l.hwnd) & LVS_SINGLESEL;
  // Ctrl flips the selection of one item and leaves the others alone. With LVS_SINGLESEL the Ctrl
  // and Shift branches are both skipped and a plain selection follows.
  if (hit >= 0 && control && !single) {
    UINT now = l.items[static_cast<size_t>(hit)].state & LVIS_SELECTED;
    // The XOR turns selected into clear and clear into selected; the focus bit is set either way.
    ChangeState(l, hit, (now ^ LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    l.selectionMark = hit;
  } else if (hit >= 0 && shift && !single && l.selectionMark >= 0) {
    // Selects everything between the mark and the clicked item and deselects the rest. The mark
    // does not move, so another Shift+click picks a new range from the same starting point.
    int lo = std::min(hit, l.selectionMark), hi = std::max(hit, l.selectionMark);
    for (int i = 0; i < static_cast<int>(l.items.size()); ++i)
      ChangeState(l, i, i >= lo && i <= hi ? LVIS_SELECTED : 0, LVIS_SELECTED);
    ChangeState(l, hit, LVIS_FOCUSED, LVIS_FOCUSED);
  } else if (hit >= 0) {
    SelectOnly(l, hit);
  } else if (!control) {
    SelectOnly(l, -1);
  }
  NMHDR note{};
  // Sent after the selection has changed, so a parent that reads the selection in its handler sees
  // the new one.
  SendNotify(l.hwnd, doubleClick ? NM_DBLCLK : NM_CLICK, &note);
}

LRESULT ListMessage(List* l, HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  int count = static_cast<int>(l->items.size());
  int index = static_cast<int>(wp);
  switch (message) {
    case LVM_GETITEMCOUNT: return count;
    case LVM_INSERTITEMA: return lp ? Insert(*l, *reinterpret_cast<const LVITEMA*>(lp)) : -1;
    case LVM_SETITEMA: return lp && SetItem(*l, *reinterpret_cast<const LVITEMA*>(lp));
    case LVM_GETITEMA: return lp && GetItem(*l, *reinterpret_cast<LVITEMA*>(lp));
    case LVM_SETITEMTEXTA: {
      auto* in = reinterpret_cast<const LVITEMA*>(lp);
      if (!in) return FALSE;
      LVITEMA item = *in;
      // The index comes from wParam for this message, so a copy of the caller's structure gets it
      // before SetItem checks the range.
      item.iItem = index;
      item.mask = LVIF_TEXT;
      return SetItem(*l, item);
    }
    case LVM_GETITEMTEXTA: {
      auto* out = reinterpret_cast<LVITEMA*>(lp);
      if (!out || index < 0 || index >= count) return 0;
      return CopyOut(TextOf(*l, index, out->iSubItem), out->pszText, out->cchTextMax);
    }
    case LVM_SETITEMSTATE: {
      auto* in = reinterpret_cast<const LVITEMA*>(lp);
      if (!in) return FALSE;
      // Index -1 applies the state to every item.
      if (index == -1) {
        for (int i = 0; i < count; ++i) ChangeState(*l, i, in->state, in->stateMask);
        return TRUE;
      }
      if (index < 0 || index >= count) return FALSE;
      ChangeState(*l, index, in->state, in->stateMask);
      if ((in->state & in->stateMask & LVIS_SELECTED)) l->selectionMark = index;
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return index >= 0 && index < count ? l->items[static_cast<size_t>(index)].state & static_cast<UINT>(lp) : 0;
    case LVM_DELETEITEM: return Delete(*l, index);
    case LVM_DELETEALLITEMS: {
      NMLISTVIEW note{};
      note.iItem = -1;
      // A non-zero answer means the parent wants no LVN_DELETEITEM per item.
      bool each = !SendNotify(hwnd, LVN_DELETEALLITEMS, &note.hdr);
      // Works from the end, so no remaining item has to move and the indexes sent to the parent
      // match the list.
      while (!l->items.empty()) {
        if (each) {
          Delete(*l, static_cast<int>(l->items.size()) - 1);
        } else {
          l->items.pop_back();
        }
      }
      l->top = 0;
      l->selectionMark = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETNEXTITEM: return NextItem(*l, index, static_cast<UINT>(LOWORD(lp)));
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(l->items.begin(), l->items.end(), [](const Item& i) { return i.state & LVIS_SELECTED; });
    case LVM_GETSELECTIONMARK: return l->selectionMark;
    case LVM_SETSELECTIONMARK: { int old = l->selectionMark; l->selectionMark = static_cast<int>(lp); return old; }
    case LVM_FINDITEMA: {
      auto* find = reinterpret_cast<const LVFINDINFOA*>(lp);
      if (!find) return -1;
      // The search starts after the given item, so -1 covers the whole list from the beginning.
      int start = index + 1;
      for (int n = 0; n < count; ++n) {
        int i = start + n;
        if (i >= count) {
          if (!(find->flags & LVFI_WRAP)) break;
          // With LVFI_WRAP the search comes back round to the start item last: with 5 items and
          // start index 3 the order is 4, 0, 1, 2, 3.
          i -= count;
        }
        const Item& item = l->items[static_cast<size_t>(i)];
        if ((find->flags & LVFI_PARAM) && item.param == find->lParam) return i;
        if ((find->flags & (LVFI_STRING | LVFI_PARTIAL)) && find->psz) {
          std::string text = TextOf(*l, i, 0), wanted = find->psz;
          // A partial search cuts the item text to the length of the wanted text, which turns the
          // comparison into a test of the prefix. Case is ignored both ways.
          if (find->flags & LVFI_PARTIAL) text = text.substr(0, wanted.size());
          if (lstrcmpiA(text.c_str(), wanted.c_str()) == 0) return i;
        }
      }
      return -1;
    }
    case LVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lp);
      // On entry r->left holds the LVIR_ code of the wanted part; the rectangle then overwrites
      // it.
      if (!r || index < 0 || index >= count) return FALSE;
      *r = ItemRect(*l, index, r->left);
      return TRUE;
    }
    case LVM_HITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lp);
      if (!info) return -1;
      info->iItem = HitTest(*l, info->pt, &info->flags);
      info->iSubItem = 0;
      return info->iItem;
    }
    case LVM_ENSUREVISIBLE: if (index < 0 || index >= count) return FALSE; EnsureVisible(*l, index); return TRUE;
    case LVM_GETTOPINDEX: return View(*l) == LVS_ICON ? 0 : l->top;
    case LVM_GETCOUNTPERPAGE: return View(*l) == LVS_ICON || View(*l) == LVS_SMALLICON ? count : PageRows(*l);
    case LVM_SCROLL: ScrollBy(*l, static_cast<int>(wp), static_cast<int>(lp)); return TRUE;
    case LVM_REDRAWITEMS:
    case LVM_UPDATE:
    case LVM_ARRANGE: InvalidateRect(hwnd, nullptr, TRUE); return TRUE;
    case LVM_SORTITEMS: {
      auto compare = reinterpret_cast<PFNLVCOMPARE>(lp);
      if (!compare) return FALSE;
      // The comparison function sees only the lParam values of the two items. Items it calls equal
      // keep their present order.
      std::stable_sort(l->items.begin(), l->items.end(), [&](const Item& a, const Item& b) {
        return compare(a.param, b.param, static_cast<LPARAM>(wp)) < 0;
      });
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    // Only reserves memory; the number of items stays the same.
    case LVM_SETITEMCOUNT: l->items.reserve(static_cast<size_t>(std::max(0, index))); return TRUE;
    case LVM_INSERTCOLUMNA: {
      auto* in = reinterpret_cast<const LVCOLUMNA*>(lp);
      if (!in || index < 0) return -1;
      Column col;
      int at = std::min(index, static_cast<int>(l->columns.size()));
      // The default pairs a new column with the text at its insertion position, and LVCF_SUBITEM
      // overrides it below. Columns already present keep their own subItem.
      col.subItem = at;
      if (in->mask & LVCF_TEXT) col.text = TextIn(in->pszText);
      if (in->mask & LVCF_WIDTH) col.width = in->cx;
      // Keeps only the alignment bits, since drawing compares the format with the plain LVCFMT_
      // values.
      if (in->mask & LVCF_FMT) col.format = in->fmt & 3;
      if (in->mask & LVCF_SUBITEM) col.subItem = in->iSubItem;
      l->columns.insert(l->columns.begin() + at, col);
      InvalidateRect(hwnd, nullptr, TRUE);
      return at;
    }
    case LVM_SETCOLUMNA: {
      auto* in = reinterpret_cast<const LVCOLUMNA*>(lp);
      if (!in || index < 0 || index >= static_cast<int>(l->columns.size())) return FALSE;
      Column& col = l->columns[static_cast<size_t>(index)];
      if (in->mask & LVCF_TEXT) col.text = TextIn(in->pszText);
      if (in->mask & LVCF_WIDTH) col.width = in->cx;
      if (in->mask & LVCF_FMT) col.format = in->fmt & 3;
      if (in->mask & LVCF_SUBITEM) col.subItem = in->iSubItem;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETCOLUMNA: {
      auto* out = reinterpret_cast<LVCOLUMNA*>(lp);
      if (!out || index < 0 || index >= static_cast<int>(l->columns.size())) return FALSE;
      const Column& col = l->columns[static_cast<size_t>(index)];
      if (out->mask & LVCF_TEXT) CopyOut(col.text, out->pszText, out->cchTextMax);
      if (out->mask & LVCF_WIDTH) out->cx = col.width;
      if (out->mask & LVCF_FMT) out->fmt = col.format;
      if (out->mask & LVCF_SUBITEM) out->iSubItem = col.subItem;
      return TRUE;
    }
    case LVM_DELETECOLUMN:
      if (index < 0 || index >= static_cast<int>(l->columns.size())) return FALSE;
      l->columns.erase(l->columns.begin() + index);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_GETCOLUMNWIDTH:
      return index >= 0 && index < static_cast<int>(l->columns.size()) ? l->columns[static_cast<size_t>(index)].width : 0;
    case LVM_SETCOLUMNWIDTH: {
      if (index < 0 || index >= static_cast<int>(l->columns.size())) return FALSE;
      Column& col = l->columns[static_cast<size_t>(index)];
      // The width travels in 16 bits, and the cast to SHORT restores the sign: 0xFFFE becomes -2,
      // so the negative autosize codes can be recognised.
      int width = static_cast<SHORT>(LOWORD(lp));
      if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        // A heading 40 wide starts at 52 and a longest text of 60 raises it to 72. Plain
        // LVSCW_AUTOSIZE starts at 0 and looks only at the items.
        width = width == LVSCW_AUTOSIZE_USEHEADER ? TextWidth(*l, col.text) + 12 : 0;
        for (int i = 0; i < count; ++i) width = std::max(width, TextWidth(*l, TextOf(*l, i, col.subItem)) + 12);
        // The first column also holds the small icon, so its width is added on top of the text.
        if (index == 0 && l->small) width += IconSize(l->small, 16).cx + 2;
      }
      col.width = std::max(0, width);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETSTRINGWIDTHA: return lp ? TextWidth(*l, reinterpret_cast<LPCSTR>(lp)) : 0;
    case LVM_SETIMAGELIST: {
      // Any type other than small or state means the normal icons. The old handle goes back to the
      // caller, who may then dispose of it or reuse it.
      HIMAGELIST& slot = wp == LVSIL_SMALL ? l->small : wp == LVSIL_STATE ? l->stateImages : l->normal;
      HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wp == LVSIL_SMALL ? l->small : wp == LVSIL_STATE ? l->stateImages : l->normal);
    case LVM_SETBKCOLOR: l->background = static_cast<COLORREF>(lp); InvalidateRect(hwnd, nullptr, TRUE); return TRUE;
    case LVM_GETBKCOLOR: return l->background == CLR_NONE ? GetSysColor(COLOR_WINDOW) : l->background;
    case LVM_SETTEXTCOLOR: l->textColor = static_cast<COLORREF>(lp); InvalidateRect(hwnd, nullptr, TRUE); return TRUE;
    case LVM_GETTEXTCOLOR: return l->textColor == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : l->textColor;
    case LVM_SETTEXTBKCOLOR: l->textBackground = static_cast<COLORREF>(lp); return TRUE;
    case LVM_GETTEXTBKCOLOR: return l->textBackground;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      DWORD old = l->extended;
      // A wParam of 0 means that all bits are replaced. Otherwise bits outside the mask stay: 0x21
      // with mask 0x20 and value 0 leaves 0x01.
      DWORD mask = wp ? static_cast<DWORD>(wp) : 0xFFFFFFFF;
      l->extended = (l->extended & ~mask) | (static_cast<DWORD>(lp) & mask);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return l->extended;
    case WM_SETFONT: l->font = reinterpret_cast<HFONT>(wp); if (lp) InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(l->font);
    case WM_LBUTTONDOWN: Click(*l, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, false); return 0;
    case WM_LBUTTONDBLCLK: Click(*l, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, true); return 0;
    case WM_RBUTTONDOWN: { NMHDR note{}; SendNotify(hwnd, NM_RCLICK, &note); return 0; }
    case WM_KEYDOWN: {
      // This is -1 when no item has the focus. VK_UP then gives a negative index, which the range
      // check below ignores, while VK_DOWN starts at item 0.
      int focus = NextItem(*l, -1, LVNI_FOCUSED);
      int next = -1;
      bool icons = View(*l) == LVS_ICON;
      switch (wp) {
        case VK_UP: next = focus - (icons ? ColumnsPerRow(*l) : 1); break;
        case VK_DOWN: next = focus < 0 ? 0 : focus + (icons ? ColumnsPerRow(*l) : 1); break;
        case VK_LEFT:
        case VK_RIGHT:
          if (icons) next = focus + (wp == VK_LEFT ? -1 : 1);
          else if (View(*l) == LVS_REPORT) HorizontalScroll(*l, wp == VK_LEFT ? SB_LINELEFT : SB_LINERIGHT);
          break;
        case VK_HOME: next = 0; break;
        case VK_END: next = count - 1; break;
        case VK_RETURN: { NMHDR note{}; SendNotify(hwnd, NM_RETURN, &note); return 0; }
      }
      if ((wp == VK_PRIOR || wp == VK_NEXT) && count > 0) {
        // A page moves one row less than is visible, so one row stays in view for orientation: 10
        // rows give a step of 9, multiplied by the cells per row in icon view.
        int step = std::max(1, PageRows(*l) - 1) * (icons ? ColumnsPerRow(*l) : 1);
        next = std::clamp(focus + (wp == VK_NEXT ? step : -step), 0, count - 1);
      }
      // Arrow moves past either end are dropped here, so the selection stays where it was.
      if (next >= 0 && next < count) {
        SelectOnly(*l, next);
        EnsureVisible(*l, next);
      }
      return 0;
    }
    case WM_MOUSEWHEEL: ScrollTo(*l, l->top + WheelLines(wp), l->scrollX); return 0;
    case WM_VSCROLL: VerticalScroll(*l, LOWORD(wp)); return 0;
    case WM_HSCROLL: HorizontalScroll(*l, LOWORD(wp)); return 0;
    case WM_GETDLGCODE: return 0x0001 | 0x0080;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // Selection colours and the focus rectangle depend on the focus, so the items must be
      // redrawn.
      InvalidateRect(hwnd, nullptr, TRUE);
      NMHDR note{};
      SendNotify(hwnd, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &note);
      return 0;
    }
    // Paint fills the background itself, so erasing it separately would only cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(*l); return 0;
  }
  return DefWindowProcA(hwnd, message, wp, lp);
}

LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  List* l = TrackState<List>(hwnd, message);
  // Messages for which there is no List state get the default handling.
  if (!l) return DefWindowProcA(hwnd, message, wp, lp);
  LRESULT result = ListMessage(l, hwnd, message, wp, lp);
  // A parent may destroy the window while it handles a notification, so the state is looked up
  // again before l is used. Syncing after the message means the handlers need not update the bars
  // themselves.
  if (!LeavesBarsAlone(message) && StateOf<List>(hwnd) == l) SyncBars(*l);
  return result;
}

}  // namespace

void RegisterListViewClass() {
  WNDCLASSA wc{};
  // CS_DBLCLKS is required for WM_LBUTTONDBLCLK to arrive, and the redraw styles repaint
  // everything on a resize, since icon view then arranges its cells anew.
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = ListProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = WC_LISTVIEWA;
  RegisterClassA(&wc);
}

}  // namespace win::commctrl
