// Pop-up menus: the "#32768" window that shows a menu, and TrackPopupMenu's modal
// loop (keys, mouse, the modal seam). A pop-up item opens its menu beside it (Right,
// Enter or a click) in a loop of its own; Left or Esc closes it back to its parent.
//
// Loop states: shown -> tracking -> chosen | dismissed -> destroyed. The loop ends
// when a command is chosen, on Esc, a click outside, WM_CANCELMODE or WM_QUIT. A
// pop-up that hangs from a menu bar also ends to move along the bar (Left, Right,
// the pointer over another bar item) and says why in its outcome.
#include <algorithm>

#include "menu_internal.h"
#include "win/codepage.h"
#include "win/detail/modal.h"

namespace win::controls {

namespace {

// The left margin holds the check mark and the text starts after it. The right margin holds the
// cascade arrow. LayoutItems adds both to each item's width, so text 60 pixels wide needs a column
// of 96.
constexpr int kCheckWidth = 18;
constexpr int kRightMargin = 18;
constexpr int kSeparatorHeight = 8;
constexpr char kMenuClass[] = "#32768";

// One per pop-up window, attached at WM_NCCREATE and filled in by RunMenuPopup. The window
// procedure records decisions here (done, exit, openRequest) and RunMenuPopup's loop acts on them.
// It goes with the window at WM_NCDESTROY, so results must be read out before DestroyWindow.
struct PopupState {
  HMENU menu = nullptr;
  HWND owner = nullptr;
  UINT flags = 0;
  int hot = -1;
  bool done = false;
  UINT chosen = 0;
  PopupExit exit = PopupExit::Cancel;
  int switchTo = -1;     // the bar item the pointer went to
  HWND bar = nullptr;    // the window whose menu bar this pop-up hangs from
  int barIndex = -1;
  bool systemMenu = false;
  // Set by Choose or the hover timer, then taken and reset to -1 by the loop, so the nested loop
  // of a cascade does not run inside the window procedure.
  int openRequest = -1;  // index of a pop-up item to open
  bool nested = false;   // opened from a parent pop-up
  HWND parent = nullptr;  // the parent pop-up's window
  int parentItem = -1;    // the parent's item this pop-up hangs from
  // Set before the cascade takes the capture: without it, the WM_CAPTURECHANGED that follows would
  // end this pop-up too.
  bool childOpen = false;  // a cascaded pop-up holds the capture
  bool openedByKey = true;  // a cascade opened by a key shows its first item
  // Parallel to the menu's items by index, computed once before the window is shown.
  std::vector<RECT> rects;  // item rectangles in client coordinates
};

PopupState* Popup(HWND hwnd) { return StateOf<PopupState>(hwnd); }

// A cascade opens when the pointer rests this long on its item.
constexpr UINT kHoverDelayMs = 400;
constexpr UINT_PTR kHoverTimer = 1;

// Returns a copy taken under the lock, so callers can send messages without holding it. An unknown
// menu gives an empty list. Each call is a fresh snapshot, so an index kept from earlier must be
// checked against its size.
std::vector<MenuItemRecord> ItemsOf(HMENU menu) {
  std::lock_guard lock(MenuMutex());
  MenuRecord* m = FindMenu(menu);
  return m ? m->items : std::vector<MenuItemRecord>{};
}

HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

SIZE TextSize(HDC dc, const std::string& text) {
  SIZE size{};
  std::string shown = WithoutPrefix(text);
  GetTextExtentPoint32A(dc, shown.data(), static_cast<int>(shown.size()), &size);
  return size;
}

// Lays the items out in columns (MF_MENUBREAK / MF_MENUBARBREAK start one); returns
// the window's client size.
SIZE LayoutItems(PopupState* s, const std::vector<MenuItemRecord>& items) {
  // Two passes: the first measures items and assigns columns, the second places them, because a
  // column's width is known only after its last item.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, MenuFont());
  int line = LineHeight(MenuFont()) + 6;
  std::vector<int> columnOf(items.size());
  // Starts with one column, so widths.back() is valid even for an empty menu.
  std::vector<int> widths{0};
  std::vector<int> heights(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItemRecord& item = items[i];
    // A break on the very first item is ignored, since it would leave an empty column before it.
    if (i > 0 && (item.type & (MF_MENUBREAK | MF_MENUBARBREAK))) widths.push_back(0);
    columnOf[i] = static_cast<int>(widths.size()) - 1;
    int width = 0, height = line;
    if (item.type & MF_SEPARATOR) {
      height = kSeparatorHeight;
    } else if (item.type & MF_OWNERDRAW) {
      // The height is preset to a normal line and the width to 0, so an owner that leaves the
      // structure alone still gets an item of usable height.
      MEASUREITEMSTRUCT m{ODT_MENU, 0, item.id, 0, static_cast<UINT>(line), item.data};
      if (s->owner) SendMessageA(s->owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&m));
      width = static_cast<int>(m.itemWidth);
      height = static_cast<int>(m.itemHeight);
    } else {
      size_t tab = item.text.find('\t');
      width = TextSize(dc, item.text.substr(0, tab)).cx;
      if (tab != std::string::npos) width += 24 + TextSize(dc, item.text.substr(tab + 1)).cx;
    }
    heights[i] = height;
    widths.back() = std::max(widths.back(), width + kCheckWidth + kRightMargin);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  s->rects.assign(items.size(), RECT{});
  // The 2 pixels on each side leave room for the raised edge. With columns 96 and 80 wide, the
  // first spans 2 to 98, the second 98 to 178, and the client width is 180. The height follows the
  // tallest column.
  int x = 2, y = 2, column = 0, bottom = 2;
  for (size_t i = 0; i < items.size(); ++i) {
    if (columnOf[i] != column) {
      x += widths[static_cast<size_t>(column)];
      column = columnOf[i];
      y = 2;
    }
    s->rects[i] = RECT{x, y, x + widths[static_cast<size_t>(column)], y + heights[i]};
    y += heights[i];
    bottom = std::max(bottom, y);
  }
  return SIZE{x + widths.back() + 2, bottom + 2};
}

// Grayed items count as selectable: they can be highlighted, but Choose refuses them.
bool Selectable(const MenuItemRecord& item) { return !(item.type & MF_SEPARATOR); }
bool Enabled(const MenuItemRecord& item) { return !(item.state & (MF_GRAYED | MF_DISABLED)); }

void SetHot(HWND hwnd, PopupState* s, int index) {
  // Stops repeated mouse moves over one item from repainting and sending WM_MENUSELECT again.
  if (s->hot == index) return;
  s->hot = index;
  InvalidateRect(hwnd, nullptr, TRUE);
  if (!s->owner || (s->flags & TPM_NONOTIFY)) return;
  auto items = ItemsOf(s->menu);
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  const MenuItemRecord& item = items[static_cast<size_t>(index)];
  UINT flags = item.type | item.state | MF_HILITE | (item.submenu ? MF_POPUP : 0) | (s->systemMenu ? MF_SYSMENU : 0);
  flags &= 0xFFFF;
  // WM_MENUSELECT names an item that has a submenu by its position and any other item by its
  // command id; MF_POPUP in the flags tells the owner which it got.
  UINT id = item.submenu ? static_cast<UINT>(index) : item.id;
  SendMessageA(s->owner, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(s->menu));
}

// Records the choice and leaves the rest to the loop. A separator, a disabled item or an index out
// of range changes nothing, so the menu stays open.
void Choose(PopupState* s, int index) {
  auto items = ItemsOf(s->menu);
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  const MenuItemRecord& item = items[static_cast<size_t>(index)];
  if (!Selectable(item) || !Enabled(item)) return;
  if (item.submenu) {
    s->openRequest = index;
    return;
  }
  s->chosen = item.id;
  s->exit = PopupExit::Chosen;
  s->done = true;
}

void End(PopupState* s, PopupExit exit, int switchTo = -1) {
  s->exit = exit;
  s->switchTo = switchTo;
  s->done = true;
}

// The bar item under a point of the pop-up's client area, -1 when none.
int BarItemUnder(HWND hwnd, PopupState* s, POINT client) {
  if (!s->bar) return -1;
  ClientToScreen(hwnd, &client);
  return MenuBarItemAt(s->bar, client);
}

void Step(HWND hwnd, PopupState* s, int delta) {
  auto items = ItemsOf(s->menu);
  int n = static_cast<int>(items.size());
  int at = s->hot;
  for (int k = 0; k < n; ++k) {
    // Adding n before the modulo keeps the result from going negative. With 5 items and nothing
    // highlighted, Down gives (-1 + 1 + 5) % 5 = 0 and Up gives (0 - 1 + 5) % 5 = 4. At most n
    // tries are made, so a menu of separators alone ends with no change.
    at = ((at < 0 ? (delta > 0 ? -1 : 0) : at) + delta + n) % n;
    if (Selectable(items[static_cast<size_t>(at)])) {
      SetHot(hwnd, s, at);
      return;
    }
  }
}

void PaintItem(HDC dc, HWND owner, const MenuItemRecord& item, RECT rc, bool hot) {
  if (item.type & MF_SEPARATOR) {
    RECT line{rc.left + 1, (rc.top + rc.bottom) / 2 - 1, rc.right - 1, (rc.top + rc.bottom) / 2 + 1};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  if (item.type & MF_OWNERDRAW) {
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_MENU;
    d.itemID = item.id;
    // The whole item is drawn each time because SetHot invalidates the entire window.
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = (hot ? ODS_SELECTED : 0) | ((item.state & MF_CHECKED) ? ODS_CHECKED : 0) |
                  (Enabled(item) ? 0 : ODS_GRAYED);
    d.hDC = dc;
    d.rcItem = rc;
    d.itemData = item.data;
    if (owner) SendMessageA(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
    return;
  }
  if (hot) FillRect(dc, &rc, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetBkMode(dc, TRANSPARENT);
  // Disabled is tested before hot, so a highlighted disabled item keeps its gray text on the
  // highlight bar.
  COLORREF color = GetSysColor(!Enabled(item) ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  SetTextColor(dc, color);
  if (item.state & MF_CHECKED) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    int x = rc.left + 5, y = (rc.top + rc.bottom) / 2 - 1;
    // The tick is drawn twice, one pixel lower the second time, to make it thicker.
    for (int k = 0; k < 2; ++k) {
      MoveToEx(dc, x, y + k, nullptr);
      LineTo(dc, x + 2, y + 2 + k);
      LineTo(dc, x + 7, y - 3 + k);
    }
    // The pen must leave the DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  // Label and shortcut share this rectangle, one aligned left and the other right; LayoutItems
  // reserved a 24 pixel gap between them.
  RECT text{rc.left + kCheckWidth, rc.top, rc.right - kRightMargin / 2, rc.bottom};
  size_t tab = item.text.find('\t');
  std::string label = item.text.substr(0, tab);
  DrawTextA(dc, label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (tab != std::string::npos) {
    std::string shortcut = item.text.substr(tab + 1);
    DrawTextA(dc, shortcut.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
  }
  if (item.submenu) {
    HBRUSH arrow = CreateSolidBrush(color);
    int cx = rc.right - 8, cy = (rc.top + rc.bottom) / 2;
    // Four one-pixel columns, 7, 5, 3 and 1 pixels high, form a triangle pointing right.
    for (int k = 0; k < 4; ++k) {
      RECT bar{cx - 2 + k, cy - 3 + k, cx - 1 + k, cy + 4 - k};
      FillRect(dc, &bar, arrow);
    }
    DeleteObject(arrow);
  }
}

void Paint(HWND hwnd, PopupState* s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) {
    EndPaint(hwnd, &ps);
    return;
  }
  RECT rc;
  GetClientRect(hwnd, &rc);
  // The background is filled here because WM_ERASEBKGND reports the erasing as done.
  FillRect(dc, &rc, GetSysColorBrush(COLOR_MENU));
  RECT edge = rc;
  DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  HGDIOBJ old = SelectObject(dc, MenuFont());
  auto items = ItemsOf(s->menu);
  // The items are a fresh copy while the rectangles date from the layout, so both sizes bound the
  // loop in case the menu changed while open.
  for (size_t i = 0; i < items.size() && i < s->rects.size(); ++i)
    PaintItem(dc, s->owner, items[i], s->rects[i], static_cast<int>(i) == s->hot);
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

// Separators are hit like other items. A point on the border or outside the window gives -1.
int ItemAt(PopupState* s, POINT p) {
  for (size_t i = 0; i < s->rects.size(); ++i)
    if (PtInRect(&s->rects[i], p)) return static_cast<int>(i);
  return -1;
}

bool OpensCascade(PopupState* s, int index) {
  auto items = ItemsOf(s->menu);
  if (index < 0 || index >= static_cast<int>(items.size())) return false;
  const MenuItemRecord& item = items[static_cast<size_t>(index)];
  return item.submenu && Enabled(item);
}

// The pointer, outside this cascade, rests on another item of its parent pop-up.
bool PointerWentBack(HWND hwnd, PopupState* s, POINT client) {
  if (!s->parent || !IsWindow(s->parent)) return false;
  RECT own;
  GetClientRect(hwnd, &own);
  // A cascade overlaps its parent by 2 pixels, so a point inside it counts as its own even where
  // the parent's item lies beneath.
  if (PtInRect(&own, client)) return false;
  PopupState* parent = Popup(s->parent);
  if (!parent) return false;
  POINT at = client;
  ClientToScreen(hwnd, &at);
  ScreenToClient(s->parent, &at);
  const int item = ItemAt(parent, at);
  // Resting on the item this cascade hangs from keeps it open.
  return item >= 0 && item != s->parentItem;
}

// The pointer moved to `index`: a cascade's item opens it after the delay.
void HoverOn(HWND hwnd, PopupState* s, int index) {
  // Moves within one item leave the timer running, so the delay counts from entering the item. A
  // change of item cancels the old timer first, or it could open the new item too early.
  if (index == s->hot) return;
  SetHot(hwnd, s, index);
  KillTimer(hwnd, kHoverTimer);
  if (OpensCascade(s, index)) SetTimer(hwnd, kHoverTimer, kHoverDelayMs, nullptr);
}

// The first enabled match in menu order wins. Choose then either ends the menu or, for an item
// with a submenu, asks the loop to open it.
void ChooseByMnemonic(HWND hwnd, PopupState* s, char ch) {
  auto items = ItemsOf(s->menu);
  for (size_t i = 0; i < items.size(); ++i) {
    if (Mnemonic(items[i].text) == ch && Enabled(items[i])) {
      SetHot(hwnd, s, static_cast<int>(i));
      Choose(s, static_cast<int>(i));
      return;
    }
  }
}

// The capture brings mouse messages here from outside the window too, so points can be negative or
// beyond the client area. Handlers change the state and return; closing and opening cascades is
// left to the loop in RunMenuPopup.
LRESULT CALLBACK PopupMenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) AttachState<PopupState>(hwnd);
  PopupState* s = Popup(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      DetachState<PopupState>(hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    // Keeps a click from activating the pop-up, so the owner's window stays active.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_MOUSEMOVE: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      int over = BarItemUnder(hwnd, s, p);
      // The bar is tested before the parent pop-up and the items. The pop-up's own bar item is
      // excluded, otherwise it would close as soon as the pointer touched the item it hangs from.
      if (over >= 0 && over != s->barIndex) {
        End(s, PopupExit::Switch, over);
        return 0;
      }
      if (PointerWentBack(hwnd, s, p)) {
        End(s, PopupExit::Back);
        return 0;
      }
      HoverOn(hwnd, s, ItemAt(s, p));
      return 0;
    }
    case WM_TIMER:
      if (wParam != kHoverTimer) return 0;
      // SetTimer repeats until killed, and one tick is enough.
      KillTimer(hwnd, kHoverTimer);
      if (!s->childOpen && s->openRequest < 0 && OpensCascade(s, s->hot)) s->openRequest = s->hot;
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      RECT rc;
      GetClientRect(hwnd, &rc);
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // A press inside does nothing: the item is chosen on release, so the user can press, drag to
      // another item and let go there.
      if (PtInRect(&rc, p)) return 0;
      // A click outside (the capture brings it here): on another bar item it opens
      // that one, anywhere else it closes the menu.
      int over = BarItemUnder(hwnd, s, p);
      if (over >= 0 && over != s->barIndex) End(s, PopupExit::Switch, over);
      else End(s, s->bar ? PopupExit::All : PopupExit::Cancel);
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (msg == WM_RBUTTONUP && !(s->flags & TPM_RIGHTBUTTON)) return 0;
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      int at = ItemAt(s, p);
      if (at >= 0) Choose(s, at);
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      switch (wParam) {
        case VK_UP: Step(hwnd, s, -1); break;
        case VK_DOWN: Step(hwnd, s, 1); break;
        case VK_RETURN:
        case VK_RIGHT: {
          auto items = ItemsOf(s->menu);
          // Right opens a cascade if the highlighted item has an enabled one; otherwise it moves
          // along the bar. Enter goes to Choose for either kind of item.
          bool popupItem = s->hot >= 0 && s->hot < static_cast<int>(items.size()) &&
                           items[static_cast<size_t>(s->hot)].submenu && Enabled(items[static_cast<size_t>(s->hot)]);
          if (wParam == VK_RETURN || popupItem) Choose(s, s->hot);
          else if (s->bar) End(s, PopupExit::Right);
          break;
        }
        case VK_LEFT:
          // Nested is tested first because a cascade also carries the bar of its root pop-up; the
          // other order would move along the bar instead of closing one level.
          if (s->nested) End(s, PopupExit::Cancel);
          else if (s->bar) End(s, PopupExit::Left);
          break;
        case VK_ESCAPE: End(s, PopupExit::Cancel); break;
        case VK_MENU:
        case VK_F10: End(s, PopupExit::All); break;
        default: break;
      }
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR: ChooseByMnemonic(hwnd, s, static_cast<char>(AnsiToLower(static_cast<unsigned char>(wParam)))); return 0;
    case WM_CAPTURECHANGED:
      // Capture lost to a cascade is expected, and a pop-up that has already ended must keep its
      // recorded exit reason.
      if (!s->childOpen && !s->done) End(s, PopupExit::All);
      return 0;
    case WM_CANCELMODE: End(s, PopupExit::All); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

// A command id that the menu holds, enabled, searched in its pop-ups too.
bool IsChoosable(HMENU menu, UINT id) {
  // FindItem returns a pointer into the shared store, so the lock is held until the item's bits
  // have been read.
  std::lock_guard lock(MenuMutex());
  MenuItemRecord* item = FindItem(menu, id, MF_BYCOMMAND);
  return item && Selectable(*item) && Enabled(*item);
}

}  // namespace

void RegisterMenuClass() {
  WNDCLASSA wc{};
  wc.style = CS_SAVEBITS | CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = PopupMenuProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kMenuClass;
  RegisterClassA(&wc);
}

// Order matters: the window must exist before its state can be filled, the state must hold the
// owner before LayoutItems sends WM_MEASUREITEM, and the size must be known before alignment. If
// the window cannot be created, the result is exit All with nothing chosen.
PopupOutcome RunMenuPopup(const PopupRequest& r) {
  PopupOutcome outcome;
  HWND popup = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kMenuClass, "", WS_POPUP, r.x, r.y, 10, 10, r.owner,
                               nullptr, nullptr, nullptr);
  if (!popup) return outcome;
  PopupState* s = Popup(popup);
  s->menu = r.menu;
  s->owner = r.owner;
  s->flags = r.flags;
  s->nested = r.nested;
  s->parent = r.parent;
  s->parentItem = r.parentItem;
  s->bar = r.bar;
  s->barIndex = r.barIndex;
  s->systemMenu = r.systemMenu;
  SIZE size = LayoutItems(s, ItemsOf(r.menu));
  int x = r.x, y = r.y;
  if (r.flags & TPM_RIGHTALIGN) x -= size.cx;
  else if (r.flags & TPM_CENTERALIGN) x -= size.cx / 2;
  if (r.flags & TPM_BOTTOMALIGN) y -= size.cy;
  else if (r.flags & TPM_VCENTERALIGN) y -= size.cy / 2;
  // The inner max keeps the upper bound from falling below 0 when the pop-up is larger than the
  // screen, as std::clamp needs an ordered range. On a 1024 pixel wide screen, a pop-up 200 wide
  // asked for at 900 lands at 824.
  x = std::clamp(x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - size.cx));
  y = std::clamp(y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - size.cy));
  SetWindowPos(popup, HWND_TOPMOST, x, y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (r.selectFirst) Step(popup, s, 1);
  UpdateWindow(popup);

  if (r.notifyModal) {
    // A scripted answer is the command chosen; one the menu cannot choose dismisses it.
    win::detail::ModalRequest request;
    request.kind = win::detail::ModalKind::Dialog;
    request.window = popup;
    request.owner = r.owner;
    request.type = r.flags;
    INT_PTR answer = win::detail::NotifyModalLoopStart(request);
    // Zero means no answer, and the loop runs as usual. Anything else sets done, which skips the
    // capture and the loop and goes straight to the cleanup below.
    if (answer != 0) {
      s->done = true;
      s->exit = PopupExit::All;
      if (answer > 0 && IsChoosable(r.menu, static_cast<UINT>(answer))) {
        s->chosen = static_cast<UINT>(answer);
        s->exit = PopupExit::Chosen;
      }
    }
  }
  if (!s->done) SetCapture(popup);
  bool notify = r.owner && !(r.flags & TPM_NONOTIFY);
  while (!s->done && IsWindow(popup)) {
    if (s->openRequest >= 0) {
      int index = s->openRequest;
      // Cleared before the cascade runs, or the loop would open it again after it closes.
      s->openRequest = -1;
      KillTimer(popup, kHoverTimer);
      HMENU sub = GetSubMenu(r.menu, index);
      RECT item = s->rects[static_cast<size_t>(index)];
      // Two pixels up makes up for the cascade's own border. For an item at left 2, top 26, right
      // 122, the corner is (120, 24), and the cascade's first item again starts 26 pixels down,
      // level with its parent item unless clamping moves the window.
      POINT corner{item.right - 2, item.top - 2};
      ClientToScreen(popup, &corner);
      // Sent before the nested call copies the items, so the owner can still update the submenu.
      if (notify) SendMessageA(r.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(index, FALSE));
      s->childOpen = true;
      PopupOutcome child;
      if (sub) {
        // Owner, bar and system menu flag carry over to the cascade. Alignment bits are dropped
        // because the corner is already its top left, and the modal seam is told once, by the
        // root.
        PopupRequest next = r;
        next.menu = sub;
        next.flags = r.flags & ~(TPM_RIGHTALIGN | TPM_CENTERALIGN | TPM_BOTTOMALIGN | TPM_VCENTERALIGN);
        next.x = corner.x;
        next.y = corner.y;
        next.nested = true;
        next.parent = popup;
        next.parentItem = index;
        next.notifyModal = false;
        next.selectFirst = r.bar != nullptr && s->openedByKey;
        child = RunMenuPopup(next);
      }
      // The nested loop dispatches messages that may destroy this window, and its state with it.
      if (!IsWindow(popup)) break;
      s->childOpen = false;
      // These exits close the whole chain, so each level passes them to its caller. Cancel and
      // Back close just the cascade, and this loop goes on.
      if (child.exit == PopupExit::Chosen || child.exit == PopupExit::All || child.exit == PopupExit::Right ||
          child.exit == PopupExit::Switch) {
        s->chosen = child.chosen;
        s->exit = child.exit;
        s->switchTo = child.switchTo;
        break;
      }
      // The cascade released the capture as it closed; without taking it back, clicks outside
      // would be missed.
      SetCapture(popup);
      if (child.exit == PopupExit::Back) {
        // The item the pointer went to takes it, as if it had just moved there.
        POINT at{};
        GetCursorPos(&at);
        ScreenToClient(popup, &at);
        SendMessageA(popup, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
      }
      continue;
    }
    MSG msg;
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // WM_QUIT is posted again for the loop that called this one. Exit All makes parent pop-ups
      // end as well, so the message reaches the program's main loop.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      s->exit = PopupExit::All;
      break;
    }
    // Keys go to the menu whatever window has the focus.
    if ((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) && msg.hwnd != popup) {
      // Translating first posts the character message to the focused window; it comes back through
      // this loop and is redirected the same way, which is how mnemonics reach the pop-up.
      TranslateMessage(&msg);
      if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) s->openedByKey = true;
      SendMessageA(popup, msg.message, msg.wParam, msg.lParam);
      continue;
    }
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) s->openedByKey = false;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // The outcome is copied before the capture is released. After a break, done may still be false,
  // and the WM_CAPTURECHANGED from ReleaseCapture would then overwrite the exit reason.
  if (IsWindow(popup)) {
    outcome.chosen = s->exit == PopupExit::Chosen ? s->chosen : 0;
    outcome.exit = s->exit;
    outcome.switchTo = s->switchTo;
  }
  if (GetCapture() == popup) ReleaseCapture();
  if (IsWindow(popup)) DestroyWindow(popup);
  return outcome;
}

}  // namespace win::controls

using namespace win::controls;

// The owner sees WM_ENTERMENULOOP, WM_INITMENUPOPUP, the loop's own messages, a closing
// WM_MENUSELECT and WM_EXITMENULOOP, in that order. The request has no bar, so Left and Right do
// not move along one.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
  if (!IsMenu(menu)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  bool notify = owner && !(flags & TPM_NONOTIFY);
  if (notify) {
    SendMessageA(owner, WM_ENTERMENULOOP, TRUE, 0);
    SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
  }
  PopupRequest request;
  request.menu = menu;
  request.flags = flags;
  request.x = x;
  request.y = y;
  request.owner = owner;
  UINT chosen = RunMenuPopup(request).chosen;
  if (notify) {
    SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageA(owner, WM_EXITMENULOOP, TRUE, 0);
  }
  // The caller gets the command id, 0 if the menu was dismissed, and no WM_COMMAND is posted.
  // Without this flag the result is TRUE even when nothing was chosen.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // Posted rather than sent, so the command is handled after this call has returned.
  if (chosen && notify) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu() {
  // The innermost open pop-up holds the capture, so it is found that way. Its WM_CANCELMODE ends
  // it with All, which the parent loops pass up until the whole menu is closed.
  HWND capture = GetCapture();
  char cls[16] = {};
  if (capture && GetClassNameA(capture, cls, sizeof cls) && lstrcmpA(cls, kMenuClass) == 0)
    SendMessageA(capture, WM_CANCELMODE, 0, 0);
  return TRUE;
}
