// The "ListBox" class: single, multiple and extended selection, sorting, owner-drawn
// items of fixed or variable height, item data and type-ahead search. A list box
// with LBS_COMBOBOX belongs to a combo box: its owner-draw messages name the combo.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls_internal.h"
#include "win/codepage.h"

namespace win::controls {

namespace {

constexpr DWORD kTypeAheadMs = 1000;

// Multiple-selection boxes use `selected`; a single-selection box keeps its choice in
// ListBoxState::current. A height of 0 means that the common itemHeight applies.
struct ListItem {
  std::string text;
  ULONG_PTR data = 0;
  bool selected = false;
  UINT height = 0;
};

// State of one list box window, attached at WM_NCCREATE and detached at WM_NCDESTROY. For current,
// caret and anchor -1 means none; Insert and Delete adjust these three so that they keep naming
// the same items.
struct ListBoxState {
  std::vector<ListItem> items;
  int current = -1;  // selection of a single-selection box
  int caret = -1;    // the item with the focus rectangle
  int anchor = -1;   // start of an extended range
  int top = 0;
  UINT itemHeight = 0;
  HFONT font = nullptr;
  bool focused = false;
  std::string typed;
  DWORD typedAt = 0;
  // Remembered from creation, because hiding a bar can clear WS_VSCROLL in the live style.
  bool wantsBar = false;  // created with WS_VSCROLL
  SCROLLINFO shownBar{};  // what the bar was last given
};

DWORD Style(HWND hwnd) { return StyleOf(hwnd); }
bool OwnerDraw(HWND hwnd) { return (Style(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
// An owner-drawn box without LBS_HASSTRINGS keeps the caller's lParam value in `data` instead of a
// string.
bool HasStrings(HWND hwnd) { return !OwnerDraw(hwnd) || (Style(hwnd) & LBS_HASSTRINGS); }
bool MultiSelect(HWND hwnd) { return (Style(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool InCombo(HWND hwnd) { return (Style(hwnd) & LBS_COMBOBOX) != 0; }

// The window whose parent gets the owner-draw messages, and its type and id.
HWND ItemOwner(HWND hwnd) {
  HWND combo = InCombo(hwnd) ? ComboOfList(hwnd) : nullptr;
  return combo ? combo : hwnd;
}
UINT OwnerType(HWND hwnd) { return InCombo(hwnd) ? ODT_COMBOBOX : ODT_LISTBOX; }

// A combo's list reports to its combo, which turns the codes into CBN_ ones.
void Notify(HWND hwnd, UINT code) {
  if (HWND combo = InCombo(hwnd) ? ComboOfList(hwnd) : nullptr) {
    SendMessageA(combo, WM_COMMAND, MAKEWPARAM(0, code), reinterpret_cast<LPARAM>(hwnd));
    return;
  }
  if (Style(hwnd) & LBS_NOTIFY) NotifyParent(hwnd, code);
}

// An index out of range, such as -1, yields the common height; LB_GETITEMHEIGHT relies on this.
UINT ItemHeight(ListBoxState* s, int index) {
  if (index >= 0 && index < static_cast<int>(s->items.size()) && s->items[index].height) return s->items[index].height;
  return s->itemHeight;
}

// Asks the owner's parent for a height and stores it in `item`, which need not be in the list yet.
// The common height goes in as the default, so it also comes out if the parent leaves it alone or
// answers 0.
void MeasureItem(HWND hwnd, ListBoxState* s, int index, ListItem& item) {
  MEASUREITEMSTRUCT m{};
  HWND owner = ItemOwner(hwnd);
  m.CtlType = OwnerType(hwnd);
  m.CtlID = static_cast<UINT>(GetDlgCtrlID(owner));
  m.itemID = static_cast<UINT>(std::max(index, 0));
  m.itemHeight = s->itemHeight;
  m.itemData = item.data;
  SendMessageA(GetParent(owner), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
  item.height = m.itemHeight ? m.itemHeight : s->itemHeight;
}

// Negative when `a` sorts before `b`: strings without regard to case, owner-drawn
// items without strings by the parent's WM_COMPAREITEM.
int Compare(HWND hwnd, const ListItem& a, int indexA, const ListItem& b, int indexB) {
  if (HasStrings(hwnd)) return lstrcmpiA(a.text.c_str(), b.text.c_str());
  HWND owner = ItemOwner(hwnd);
  COMPAREITEMSTRUCT c{};
  c.CtlType = OwnerType(hwnd);
  c.CtlID = static_cast<UINT>(GetDlgCtrlID(owner));
  c.hwndItem = owner;
  c.itemID1 = static_cast<UINT>(indexA);
  c.itemData1 = a.data;
  // The probe from SortedPosition has index -1, so the parent sees 0xFFFFFFFF here and must
  // compare by itemData2.
  c.itemID2 = static_cast<UINT>(indexB);
  c.itemData2 = b.data;
  return static_cast<int>(SendMessageA(GetParent(owner), WM_COMPAREITEM, c.CtlID, reinterpret_cast<LPARAM>(&c)));
}

bool Sorted(HWND hwnd) {
  DWORD style = Style(hwnd);
  return (style & LBS_SORT) != 0;
}

int Count(ListBoxState* s) { return static_cast<int>(s->items.size()); }

// Sums heights from the top item, so they may vary. With top 3 and 16-pixel items, item 5 starts
// at y 32 and item 1 at -32, above the client area.
RECT ItemRect(HWND hwnd, ListBoxState* s, int index) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int y = 0;
  if (index >= s->top) {
    for (int i = s->top; i < index; ++i) y += static_cast<int>(ItemHeight(s, i));
  } else {
    for (int i = index; i < s->top; ++i) y -= static_cast<int>(ItemHeight(s, i));
  }
  return RECT{0, y, rc.right, y + static_cast<int>(ItemHeight(s, index))};
}

// Counts whole items from the top index down, but returns at least 1. With 16-pixel items and a
// 40-pixel client area the result is 2, as the third item would end at 48.
int VisibleCount(HWND hwnd, ListBoxState* s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int y = 0, n = 0;
  for (int i = s->top; i < Count(s); ++i) {
    y += static_cast<int>(ItemHeight(s, i));
    if (y > rc.bottom) break;
    ++n;
  }
  return std::max(n, 1);
}

// Items that fit in the client area (at least one).
int PageCount(HWND hwnd, ListBoxState* s) {
  // Equal heights allow a division, which does not depend on the top index or on how many items
  // follow it, as VisibleCount does. The inner max prevents a division by zero.
  if (Style(hwnd) & LBS_OWNERDRAWVARIABLE) return VisibleCount(hwnd, s);
  RECT rc;
  GetClientRect(hwnd, &rc);
  return std::max(1, rc.bottom / std::max(1, static_cast<int>(s->itemHeight)));
}

// With 20 items of fixed height and room for 6, the last top index is 14, which keeps the final
// page full; a list that fits gives 0.
int MaxTop(HWND hwnd, ListBoxState* s) { return std::max(0, Count(s) - PageCount(hwnd, s)); }

// Keeps the vertical bar in step with the items: range over them, page the items
// that fit, position the top index.
void SyncScrollBar(HWND hwnd, ListBoxState* s) {
  if (!s->wantsBar) return;
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, Count(s) - 1),
                  static_cast<UINT>(PageCount(hwnd, s)), s->top, 0};
  // ListBoxProc calls this after handling a message, so an unchanged bar is left alone. cbSize is
  // 0 until the first update, which lets that one through.
  if (info.nMax == s->shownBar.nMax && info.nPage == s->shownBar.nPage && info.nPos == s->shownBar.nPos &&
      s->shownBar.cbSize)
    return;
  // Stored before the call, since showing or hiding the bar can resize the client area and bring
  // WM_SIZE back into this window.
  s->shownBar = info;
  if (Style(hwnd) & LBS_DISABLENOSCROLL) info.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// Limits the request to 0 through MaxTop, so callers may pass top - 1 at the first item or a page
// past the end. A request that changes nothing repaints nothing.
void ScrollTo(HWND hwnd, ListBoxState* s, int top) {
  top = std::clamp(top, 0, MaxTop(hwnd, s));
  if (top == s->top) return;
  s->top = top;
  InvalidateRect(hwnd, nullptr, TRUE);
}

void VerticalScroll(HWND hwnd, ListBoxState* s, int code) {
  int page = PageCount(hwnd, s);
  switch (code) {
    case SB_LINEUP: ScrollTo(hwnd, s, s->top - 1); break;
    case SB_LINEDOWN: ScrollTo(hwnd, s, s->top + 1); break;
    case SB_PAGEUP: ScrollTo(hwnd, s, s->top - page); break;
    case SB_PAGEDOWN: ScrollTo(hwnd, s, s->top + page); break;
    case SB_TOP: ScrollTo(hwnd, s, 0); break;
    case SB_BOTTOM: ScrollTo(hwnd, s, MaxTop(hwnd, s)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The thumb position in the message has 16 bits; nTrackPos gives the full value for long
      // lists.
      SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd, SB_VERT, &info);
      ScrollTo(hwnd, s, info.nTrackPos);
      break;
    }
    default: break;
  }
}

// Moves the top index just far enough to show the item: straight to it when it is above, one item
// at a time when it is below. The loop stops at the item itself, so one taller than the client
// area cannot make it run on. Callers must repaint.
void EnsureVisible(HWND hwnd, ListBoxState* s, int index) {
  if (index < 0) return;
  if (index < s->top) s->top = index;
  while (index >= s->top + VisibleCount(hwnd, s) && s->top < index) ++s->top;
}

int ItemFromPoint(ListBoxState* s, POINT p) {
  int y = 0;
  for (int i = s->top; i < Count(s); ++i) {
    int h = static_cast<int>(ItemHeight(s, i));
    if (p.y >= y && p.y < y + h) return i;
    y += h;
  }
  return -1;
}

void SetCaret(HWND hwnd, ListBoxState* s, int index) {
  s->caret = index;
  EnsureVisible(hwnd, s, index);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Returns whether the selection changed, so that UserSelect can notify. LB_SETCURSEL and
// LB_SELECTSTRING ignore the result, so they send no LBN_SELCHANGE. Clearing with -1 leaves the
// caret where it was.
bool SelectSingle(HWND hwnd, ListBoxState* s, int index) {
  if (index >= Count(s)) index = -1;
  bool changed = s->current != index;
  s->current = index;
  if (index >= 0) SetCaret(hwnd, s, index);
  InvalidateRect(hwnd, nullptr, TRUE);
  return changed;
}

// Takes the ends in either order and trims them to the list. On an empty list the range 0 to -1
// becomes -1 to 0 and touches nothing.
void SelectRange(ListBoxState* s, int from, int to, bool on) {
  if (from > to) std::swap(from, to);
  for (int i = std::max(from, 0); i <= to && i < Count(s); ++i) s->items[i].selected = on;
}

// Selection by user input (click or key) at `index`.
void UserSelect(HWND hwnd, ListBoxState* s, int index, bool shift, bool ctrl, bool toggle) {
  if (index < 0 || index >= Count(s)) return;
  // With LBS_NOSEL the caret still moves, but nothing is selected or notified.
  if (Style(hwnd) & LBS_NOSEL) {
    SetCaret(hwnd, s, index);
    return;
  }
  if (!MultiSelect(hwnd)) {
    if (SelectSingle(hwnd, s, index)) Notify(hwnd, LBN_SELCHANGE);
    return;
  }
  if (Style(hwnd) & LBS_MULTIPLESEL) {
    // `toggle` is true for clicks and the space bar and false for other keys, so type-ahead moves
    // the caret without flipping items.
    if (toggle) s->items[index].selected = !s->items[index].selected;
  } else if (shift && s->anchor >= 0) {
    // The anchor stays put while Shift extends: with anchor 2, Shift at 5 selects 2 to 5, and
    // Shift at 1 then selects 1 to 2. Ctrl keeps what was selected before.
    if (!ctrl) SelectRange(s, 0, Count(s) - 1, false);
    SelectRange(s, s->anchor, index, true);
  } else if (ctrl) {
    if (toggle) s->items[index].selected = !s->items[index].selected;
    s->anchor = index;
  } else {
    // Without Shift or Ctrl one item stays selected, and the next Shift range starts there.
    SelectRange(s, 0, Count(s) - 1, false);
    s->items[index].selected = true;
    s->anchor = index;
  }
  SetCaret(hwnd, s, index);
  Notify(hwnd, LBN_SELCHANGE);
}

int Insert(HWND hwnd, ListBoxState* s, int index, LPARAM lParam) {
  ListItem item;
  if (HasStrings(hwnd))
    item.text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
  else
    item.data = static_cast<ULONG_PTR>(lParam);
  if (index < 0 || index > Count(s)) {
    index = Count(s);
    if (index < 0) return LB_ERR;
  }
  if (Style(hwnd) & LBS_OWNERDRAWVARIABLE) MeasureItem(hwnd, s, index, item);
  s->items.insert(s->items.begin() + index, std::move(item));
  // Keeps the stored indices on the same items: with current 2, an insertion at 1 or 2 makes it 3.
  // A value of -1 stays, since `index` is 0 or more by now.
  if (s->current >= index) ++s->current;
  if (s->caret >= index) ++s->caret;
  if (s->anchor >= index) ++s->anchor;
  InvalidateRect(hwnd, nullptr, TRUE);
  return index;
}

// Walks past items that sort before or equal to the new one, so equal items stay in the order they
// were added: "b" goes to index 3 in a, b, b, c. The list must already be in order, which
// LB_INSERTSTRING does not ensure.
int SortedPosition(HWND hwnd, ListBoxState* s, LPARAM lParam) {
  ListItem probe;
  if (HasStrings(hwnd))
    probe.text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
  else
    probe.data = static_cast<ULONG_PTR>(lParam);
  int at = 0;
  while (at < Count(s) && Compare(hwnd, s->items[at], at, probe, -1) <= 0) ++at;
  return at;
}

// Must run while the item is still in the list, because it reads the item's data. The notice lets
// the parent of an owner-drawn box free what it attached.
void DeleteItemNotice(HWND hwnd, ListBoxState* s, int index) {
  if (!OwnerDraw(hwnd)) return;
  HWND owner = ItemOwner(hwnd);
  DELETEITEMSTRUCT d{};
  d.CtlType = OwnerType(hwnd);
  d.CtlID = static_cast<UINT>(GetDlgCtrlID(owner));
  d.itemID = static_cast<UINT>(index);
  d.hwndItem = owner;
  d.itemData = s->items[index].data;
  SendMessageA(GetParent(owner), WM_DELETEITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

int Delete(HWND hwnd, ListBoxState* s, int index) {
  if (index < 0 || index >= Count(s)) return LB_ERR;
  DeleteItemNotice(hwnd, s, index);
  s->items.erase(s->items.begin() + index);
  // An index on the deleted item becomes -1 and later ones drop by one: deleting 2 turns current 4
  // into 3 and caret 2 into -1.
  auto shift = [index](int& v) {
    if (v == index) v = -1;
    else if (v > index) --v;
  };
  shift(s->current);
  shift(s->caret);
  shift(s->anchor);
  // Deleting at the tail can leave the top index past the end; it moves back to the last item, or
  // to 0 when the list is empty.
  if (s->top >= Count(s)) s->top = std::max(0, Count(s) - 1);
  InvalidateRect(hwnd, nullptr, TRUE);
  return Count(s);
}

void Reset(HWND hwnd, ListBoxState* s) {
  // The list stays intact until the notices are out, so the index sent with each one still names
  // its item.
  for (int i = Count(s) - 1; i >= 0; --i) DeleteItemNotice(hwnd, s, i);
  s->items.clear();
  s->current = s->caret = s->anchor = -1;
  s->top = 0;
  InvalidateRect(hwnd, nullptr, TRUE);
}

bool Matches(const std::string& text, const char* wanted, bool exact) {
  size_t n = strlen(wanted);
  // The exact form compares the whole text; the prefix form below goes byte by byte in lower case,
  // and an empty `wanted` matches any text.
  if (exact) return lstrcmpiA(text.c_str(), wanted) == 0;
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (win::AnsiToLower(static_cast<unsigned char>(text[i])) != win::AnsiToLower(static_cast<unsigned char>(wanted[i])))
      return false;
  return true;
}

// Searches after `start` (-1: from the top), wrapping once round the list.
int Find(HWND hwnd, ListBoxState* s, int start, LPARAM lParam, bool exact) {
  int n = Count(s);
  if (n == 0) return LB_ERR;
  // With 3 items and start 1 the order is 2, 0, 1, so the start item comes last. An index out of
  // range counts as -1, including the -2 that TypeAhead can pass when nothing is selected.
  if (start < -1 || start >= n) start = -1;
  for (int k = 1; k <= n; ++k) {
    int i = (start + k) % n;
    const ListItem& item = s->items[i];
    bool hit = HasStrings(hwnd) ? (lParam && Matches(item.text, reinterpret_cast<LPCSTR>(lParam), exact))
                                : item.data == static_cast<ULONG_PTR>(lParam);
    if (hit) return i;
  }
  return LB_ERR;
}

void TypeAhead(HWND hwnd, ListBoxState* s, char ch) {
  if (!HasStrings(hwnd)) return;
  DWORD now = static_cast<DWORD>(GetMessageTime());
  // Unsigned subtraction stays right when the millisecond clock wraps round to 0.
  if (now - s->typedAt > kTypeAheadMs) s->typed.clear();
  s->typedAt = now;
  s->typed += ch;
  // A repeated single letter steps through the items that start with it.
  bool repeat = s->typed.size() > 1 && s->typed.find_first_not_of(s->typed[0]) == std::string::npos;
  std::string prefix = repeat ? std::string(1, ch) : s->typed;
  int from = MultiSelect(hwnd) ? s->caret : s->current;
  // A first or repeated letter searches after the current item, to move on; a longer prefix starts
  // one earlier, so that the current item is tried first. If "s" selected "salt" at 4, "sa" starts
  // from 3 and stays on 4.
  int found = Find(hwnd, s, repeat || s->typed.size() == 1 ? from : from - 1, reinterpret_cast<LPARAM>(prefix.c_str()), false);
  if (found >= 0) UserSelect(hwnd, s, found, false, false, false);
}

void KeyDown(HWND hwnd, ListBoxState* s, WPARAM key) {
  int n = Count(s);
  if (n == 0) return;
  int at = MultiSelect(hwnd) ? s->caret : s->current;
  int page = VisibleCount(hwnd, s);
  int to = at;
  switch (key) {
    case VK_UP: to = std::max(0, at - 1); break;
    case VK_DOWN: to = std::min(n - 1, at + 1); break;
    // The page keys keep one item of overlap: with 5 visible, item 10 goes to 6 or to 14, within
    // the ends of the list.
    case VK_PRIOR: to = std::max(0, at - page + 1); break;
    case VK_NEXT: to = std::min(n - 1, at + page - 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_SPACE:
      // Passes ctrl and toggle, so the space bar flips the caret's item and leaves the other
      // selections alone.
      if (MultiSelect(hwnd) && at >= 0) UserSelect(hwnd, s, at, false, true, true);
      return;
    default: return;
  }
  // With no current item, a movement key goes to the first one.
  if (at < 0) to = 0;
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  // In an LBS_MULTIPLESEL box these keys move the caret alone; selecting takes the space bar or a
  // click.
  if (Style(hwnd) & LBS_MULTIPLESEL) {
    SetCaret(hwnd, s, to);
  } else {
    UserSelect(hwnd, s, to, shift && (Style(hwnd) & LBS_EXTENDEDSEL), false, false);
  }
}

// With LBS_WANTKEYBOARDINPUT the parent sees a key first (WM_VKEYTOITEM, or
// WM_CHARTOITEM for items without strings): -2 means it handled the key, -1 leaves
// the default handling, an item index moves the selection there.
enum class KeyAnswer { Handled, Default, Moved };

KeyAnswer OfferKeyToParent(HWND hwnd, ListBoxState* s, UINT message, WPARAM key) {
  if (!(Style(hwnd) & LBS_WANTKEYBOARDINPUT) || InCombo(hwnd)) return KeyAnswer::Default;
  const int at = MultiSelect(hwnd) ? s->caret : s->current;
  // The key goes in the low word and the current index in the high word, as 0 when there is none.
  const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(key), static_cast<WORD>(std::max(at, 0)));
  const auto answer = static_cast<int>(SendMessageA(GetParent(hwnd), message, wParam, reinterpret_cast<LPARAM>(hwnd)));
  if (answer == -2) return KeyAnswer::Handled;
  if (answer < 0 || answer >= Count(s)) return KeyAnswer::Default;
  if (Style(hwnd) & LBS_MULTIPLESEL) {
    SetCaret(hwnd, s, answer);
  } else {
    UserSelect(hwnd, s, answer, false, false, false);
  }
  return KeyAnswer::Moved;
}

void Paint(HWND hwnd, ListBoxState* s) {
  PaintClientBorder(hwnd);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) {
    EndPaint(hwnd, &ps);
    return;
  }
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH back = ControlColorBrush(ItemOwner(hwnd), dc, WM_CTLCOLORLISTBOX);
  FillRect(dc, &client, back);
  HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(s->font));
  for (int i = s->top; i < Count(s); ++i) {
    RECT rc = ItemRect(hwnd, s, i);
    if (rc.top >= client.bottom) break;
    bool selected = MultiSelect(hwnd) ? s->items[i].selected : i == s->current;
    bool focus = s->focused && i == s->caret;
    if (OwnerDraw(hwnd)) {
      HWND owner = ItemOwner(hwnd);
      DRAWITEMSTRUCT d{};
      d.CtlType = OwnerType(hwnd);
      d.CtlID = static_cast<UINT>(GetDlgCtrlID(owner));
      d.itemID = static_cast<UINT>(i);
      d.itemAction = ODA_DRAWENTIRE;
      d.itemState = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
      d.hwndItem = owner;
      d.hDC = dc;
      d.rcItem = rc;
      d.itemData = s->items[i].data;
      // The parent draws the whole item, selection and focus included, from itemState; the default
      // drawing below is skipped.
      SendMessageA(GetParent(owner), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
      continue;
    }
    if (selected) FillRect(dc, &rc, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(!IsWindowEnabled(hwnd) ? COLOR_GRAYTEXT
                                                          : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text = rc;
    text.left += 2;
    DrawTextA(dc, s->items[i].text.c_str(), -1, &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | ((Style(hwnd) & LBS_USETABSTOPS) ? DT_EXPANDTABS : 0));
    if (focus) DrawFocusRect(dc, &rc);
  }
  // An empty box with the focus still shows it, where the first item would be.
  if (s->focused && Count(s) == 0) {
    RECT rc{0, 0, client.right, static_cast<int>(s->itemHeight)};
    DrawFocusRect(dc, &rc);
  }
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// The cast to int turns a -1 passed as WPARAM back into a negative number, so it is refused.
bool Valid(ListBoxState* s, WPARAM index) { return static_cast<int>(index) >= 0 && static_cast<int>(index) < Count(s); }

LRESULT ListBoxMessage(HWND hwnd, ListBoxState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  int index = static_cast<int>(wParam);
  switch (msg) {
    case WM_VSCROLL: VerticalScroll(hwnd, s, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: {
      UINT perNotch = 3;
      SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
      // A positive delta scrolls up: with delta 120 and 3 lines per notch, top 10 becomes 7.
      // ScrollTo applies the limits.
      ScrollTo(hwnd, s, s->top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * static_cast<int>(perNotch));
      return 0;
    }
    case WM_CREATE: {
      s->wantsBar = (Style(hwnd) & WS_VSCROLL) != 0;
      s->itemHeight = static_cast<UINT>(LineHeight(s->font));
      // Items of fixed height are measured once, here, so the parent must be ready for
      // WM_MEASUREITEM while the box is being created. MeasureItem falls back on the common
      // height, which therefore has to be set first.
      if (Style(hwnd) & LBS_OWNERDRAWFIXED) {
        ListItem probe;
        MeasureItem(hwnd, s, 0, probe);
        s->itemHeight = probe.height;
      }
      return 0;
    }
    case WM_NCDESTROY:
      // Neither this case nor ListBoxProc may use `s` after this.
      DetachState<ListBoxState>(hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    // WM_DESTROY comes before WM_NCDESTROY, so the items are still there for the WM_DELETEITEM
    // notices.
    case WM_DESTROY: Reset(hwnd, s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_MOUSEACTIVATE:
      if (InCombo(hwnd)) return MA_NOACTIVATE;
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    // Paint fills the whole client area itself, so erasing first would just add flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_SIZE:
      // A taller list shows the items above rather than empty rows, and the caret stays in view.
      s->top = std::min(s->top, MaxTop(hwnd, s));
      EnsureVisible(hwnd, s, s->caret);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      // An owner-drawn box keeps the height its parent gave, whatever the font.
      if (!OwnerDraw(hwnd)) s->itemHeight = static_cast<UINT>(LineHeight(s->font));
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETFOCUS:
      s->focused = true;
      // Gives the focus rectangle an item to sit on: the selected one, or else the first.
      if (s->caret < 0 && Count(s) > 0) s->caret = std::max(s->current, 0);
      InvalidateRect(hwnd, nullptr, TRUE);
      Notify(hwnd, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      Notify(hwnd, LBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: {
      if (!InCombo(hwnd)) SetFocus(hwnd);
      int hit = ItemFromPoint(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      UserSelect(hwnd, s, hit, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0, true);
      return 0;
    }
    case WM_LBUTTONUP:
      // The press has already moved the selection; the release reports the choice to the combo.
      if (InCombo(hwnd)) Notify(hwnd, kComboListChoice);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (ItemFromPoint(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) >= 0) Notify(hwnd, LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN:
      if (OfferKeyToParent(hwnd, s, WM_VKEYTOITEM, wParam) == KeyAnswer::Default) KeyDown(hwnd, s, wParam);
      return 0;
    case WM_CHAR:
      if (!HasStrings(hwnd) && OfferKeyToParent(hwnd, s, WM_CHARTOITEM, wParam) != KeyAnswer::Default) return 0;
      // Control characters are dropped, and the space bar is left to WM_KEYDOWN, which toggles the
      // item.
      if (wParam >= 0x20 && wParam != ' ') TypeAhead(hwnd, s, static_cast<char>(wParam));
      return 0;
    case LB_ADDSTRING: return Insert(hwnd, s, Sorted(hwnd) ? SortedPosition(hwnd, s, lParam) : -1, lParam);
    case LB_INSERTSTRING: return Insert(hwnd, s, index, lParam);
    case LB_DELETESTRING: return Delete(hwnd, s, index);
    case LB_RESETCONTENT: Reset(hwnd, s); return 0;
    case LB_GETCOUNT: return Count(s);
    case LB_GETTEXT:
      if (!Valid(s, wParam) || !lParam) return LB_ERR;
      if (!HasStrings(hwnd)) {
        *reinterpret_cast<ULONG_PTR*>(lParam) = s->items[index].data;
        return sizeof(ULONG_PTR);
      }
      // The caller's buffer must hold the text and its closing null; the result and LB_GETTEXTLEN
      // leave the null out.
      memcpy(reinterpret_cast<char*>(lParam), s->items[index].text.c_str(), s->items[index].text.size() + 1);
      return static_cast<LRESULT>(s->items[index].text.size());
    case LB_GETTEXTLEN:
      if (!Valid(s, wParam)) return LB_ERR;
      return HasStrings(hwnd) ? static_cast<LRESULT>(s->items[index].text.size()) : sizeof(ULONG_PTR);
    case LB_GETITEMDATA: return Valid(s, wParam) ? static_cast<LRESULT>(s->items[index].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!Valid(s, wParam)) return LB_ERR;
      s->items[index].data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case LB_SETCURSEL:
      if (MultiSelect(hwnd)) return LB_ERR;
      // An invalid index, -1 included, clears the selection, and the call then returns LB_ERR; for
      // -1 that is the normal answer.
      SelectSingle(hwnd, s, Valid(s, wParam) ? index : -1);
      return Valid(s, wParam) ? index : LB_ERR;
    case LB_GETCURSEL: return MultiSelect(hwnd) ? s->caret : s->current;
    case LB_SETSEL: {
      if (!MultiSelect(hwnd)) return LB_ERR;
      int which = static_cast<int>(lParam);
      if (which == -1) {
        SelectRange(s, 0, Count(s) - 1, wParam != 0);
      } else {
        if (which < 0 || which >= Count(s)) return LB_ERR;
        s->items[which].selected = wParam != 0;
        s->caret = which;
        // Selecting moves the anchor, so a later Shift click extends from this item; deselecting
        // leaves the anchor alone.
        if (wParam) s->anchor = which;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case LB_GETSEL:
      if (!Valid(s, wParam)) return LB_ERR;
      return MultiSelect(hwnd) ? s->items[index].selected : index == s->current;
    case LB_GETSELCOUNT: {
      if (!MultiSelect(hwnd)) return LB_ERR;
      return std::count_if(s->items.begin(), s->items.end(), [](const ListItem& i) { return i.selected; });
    }
    case LB_GETSELITEMS: {
      if (!MultiSelect(hwnd)) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      if (!out) return LB_ERR;
      // wParam is the room in the caller's array, counted in items; the loop stops when it is
      // full, and the indices come out in ascending order.
      int written = 0;
      for (int i = 0; i < Count(s) && written < index; ++i)
        if (s->items[i].selected) out[written++] = i;
      return written;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
      if (!MultiSelect(hwnd)) return LB_ERR;
      // LB_SELITEMRANGE packs both ends into the 16-bit halves of lParam, with on or off in
      // wParam. The EX form takes one end in each parameter, and their order decides: 2 to 5
      // selects, 5 to 2 deselects the same items.
      if (msg == LB_SELITEMRANGE)
        SelectRange(s, LOWORD(lParam), HIWORD(lParam), wParam != 0);
      else
        SelectRange(s, index, static_cast<int>(lParam), index <= static_cast<int>(lParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case LB_FINDSTRING: return Find(hwnd, s, index, lParam, false);
    case LB_FINDSTRINGEXACT: return Find(hwnd, s, index, lParam, true);
    case LB_SELECTSTRING: {
      int found = Find(hwnd, s, index, lParam, false);
      if (found < 0) return LB_ERR;
      if (MultiSelect(hwnd)) {
        s->items[found].selected = true;
        SetCaret(hwnd, s, found);
      } else {
        SelectSingle(hwnd, s, found);
      }
      return found;
    }
    case LB_GETTOPINDEX: return s->top;
    case LB_SETTOPINDEX:
      if (!Valid(s, wParam) && !(index == 0 && Count(s) == 0)) return LB_ERR;
      s->top = index;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETITEMHEIGHT: return static_cast<LRESULT>(ItemHeight(s, (Style(hwnd) & LBS_OWNERDRAWVARIABLE) ? index : -1));
    case LB_SETITEMHEIGHT:
      if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
      if ((Style(hwnd) & LBS_OWNERDRAWVARIABLE) && Valid(s, wParam))
        s->items[index].height = LOWORD(lParam);
      else
        s->itemHeight = LOWORD(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETITEMRECT:
      if (!Valid(s, wParam) || !lParam) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, s, index);
      return 1;
    case LB_ITEMFROMPOINT: {
      int hit = ItemFromPoint(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // Outside the items the low word names the last item and the high word is 1: with 5 items
      // the result is 0x10004.
      return hit >= 0 ? hit : MAKELONG(Count(s) ? Count(s) - 1 : 0, 1);
    }
    case LB_SETCARETINDEX:
      if (!Valid(s, wParam)) return LB_ERR;
      SetCaret(hwnd, s, index);
      return 0;
    case LB_GETCARETINDEX: return s->caret;
    case LB_SETANCHORINDEX: s->anchor = Valid(s, wParam) ? index : -1; return 0;
    case LB_GETANCHORINDEX: return s->anchor;
    case LB_INITSTORAGE: s->items.reserve(s->items.size() + wParam); return Count(s) + index;
    case LB_SETHORIZONTALEXTENT:
    case LB_SETCOLUMNWIDTH:
    case LB_SETTABSTOPS: return TRUE;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // State exists from WM_NCCREATE to WM_NCDESTROY; a message outside that span goes straight to
  // DefWindowProcA.
  if (msg == WM_NCCREATE) AttachState<ListBoxState>(hwnd);
  ListBoxState* s = StateOf<ListBoxState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT result = ListBoxMessage(hwnd, s, msg, wParam, lParam);
  // A notification can lead the parent to destroy the box while a message is still being handled,
  // so the state is looked up again before `s` is used.
  if (msg != WM_NCDESTROY && msg != WM_DESTROY && msg != WM_NCCREATE && StateOf<ListBoxState>(hwnd) == s) SyncScrollBar(hwnd, s);
  return result;
}

}  // namespace

void RegisterListBoxClass() {
  WNDCLASSA wc{};
  // CS_DBLCLKS makes the second press of a double click arrive as WM_LBUTTONDBLCLK, so it does not
  // toggle the item again.
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
  wc.lpfnWndProc = ListBoxProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "ListBox";
  RegisterClassA(&wc);
}

}  // namespace win::controls
