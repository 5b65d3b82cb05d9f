// Tab control: one row of tabs above a framed display area. Tabs are as wide as
// their text (or the fixed size given by TCM_SETITEMSIZE).
#include <algorithm>
#include <string>
#include <vector>

#include "common_internal.h"

namespace win::commctrl {
namespace {

constexpr int kPadding = 6;
// Margin left of and above the tabs, and the inset of the display area. The selected tab grows by
// 2 pixels to the left and upwards, which just fits in it.
constexpr int kFrame = 2;

// WriteItem fills just the fields named in the mask, so on insertion these defaults stand for the
// rest. An image of -1 takes no room and is not drawn.
struct TabItem {
  std::string text;
  int image = -1;
  LPARAM param = 0;
  DWORD state = 0;
};

// State of one control, fetched by TabProc for each message. An index of -1 means no tab. The
// image list and the font are handles received by message, and the code here never destroys them.
struct Tab {
  HWND hwnd = nullptr;
  std::vector<TabItem> items;
  int current = -1;
  int focus = -1;
  HIMAGELIST images = nullptr;
  HFONT font = nullptr;
  SIZE fixed{0, 0};  // TCM_SETITEMSIZE
  SIZE padding{kPadding, 3};
};

// A fixed height wins; otherwise the font decides. A line height of 13 with the default padding
// gives 13 + 2 * 3 = 19.
int RowHeight(const Tab& t) {
  if (t.fixed.cy > 0) return t.fixed.cy;
  HDC dc = GetDC(t.hwnd);
  HGDIOBJ old = SelectObject(dc, FontOrDefault(t.font));
  int h = LineHeight(dc) + 2 * t.padding.cy;
  // The old font goes back before the release, so the tab font is not left selected in a DC while
  // its owner may want to delete it.
  SelectObject(dc, old);
  ReleaseDC(t.hwnd, dc);
  return h;
}

// Lays the tabs out from left to right without gaps, in client coordinates and item order.
// Painting, hit testing and TCM_GETITEMRECT share it, so they agree on where a tab is. Nothing is
// cached: a new text, font or padding counts from the next call.
std::vector<RECT> ItemRects(const Tab& t) {
  std::vector<RECT> rects;
  HDC dc = GetDC(t.hwnd);
  HGDIOBJ old = SelectObject(dc, FontOrDefault(t.font));
  int height = RowHeight(t), x = kFrame;
  int cx = 0, cy = 0;
  if (t.images) ImageList_GetIconSize(t.images, &cx, &cy);
  for (const auto& item : t.items) {
    int width = t.fixed.cx;
    // A fixed width is exact only with TCS_FIXEDWIDTH and otherwise a minimum. Text 40 wide with
    // padding 6 and a 16-pixel image needs 40 + 12 + 19 = 71, so a fixed 50 yields 71 and a fixed
    // 90 yields 90.
    if (width <= 0 || !(StyleOf(t.hwnd) & TCS_FIXEDWIDTH)) {
      SIZE size{};
      GetTextExtentPoint32A(dc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
      int needed = size.cx + 2 * t.padding.cx + (item.image >= 0 && t.images ? cx + 3 : 0);
      width = t.fixed.cx > 0 ? std::max<int>(t.fixed.cx, needed) : needed;
    }
    rects.push_back({x, kFrame, x + width, kFrame + height});
    x += width;
  }
  SelectObject(dc, old);
  ReleaseDC(t.hwnd, dc);
  return rects;
}

// PtInRect leaves out the right edge, so a shared border belongs to the tab on its right: if the
// first tab is 71 wide, it covers x 2 to 72, and 73 hits the second. `flags` may be null.
int HitTest(const Tab& t, POINT pt, UINT* flags) {
  auto rects = ItemRects(t);
  for (size_t i = 0; i < rects.size(); ++i)
    if (PtInRect(&rects[i], pt)) {
      if (flags) *flags = TCHT_ONITEMLABEL;
      return static_cast<int>(i);
    }
  if (flags) *flags = TCHT_NOWHERE;
  return -1;
}

// Selects a tab as the user does: asks the parent first, then tells it.
void SelectByUser(Tab& t, int index) {
  // The arrow keys rely on this check: they pass current - 1 or current + 1 unchecked, and a step
  // past either end is dropped here. Choosing the current tab again sends nothing.
  if (index < 0 || index >= static_cast<int>(t.items.size()) || index == t.current) return;
  NMHDR note{};
  // A nonzero answer is the parent's veto, so nothing may change before it. The new index is
  // stored before TCN_SELCHANGE, so a parent that then sends TCM_GETCURSEL gets the new tab.
  if (SendNotify(t.hwnd, TCN_SELCHANGING, &note)) return;
  t.current = t.focus = index;
  InvalidateRect(t.hwnd, nullptr, TRUE);
  SendNotify(t.hwnd, TCN_SELCHANGE, &note);
}

void Paint(Tab& t) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(t.hwnd, &ps);
  RECT c;
  GetClientRect(t.hwnd, &c);
  FillRect(dc, &c, GetSysColorBrush(COLOR_BTNFACE));
  int row = RowHeight(t);
  RECT frame{c.left, c.top + kFrame + row, c.right, c.bottom};
  // Drawn before the tabs so that the selected one can cover part of its top edge.
  DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
  HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(t.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  auto rects = ItemRects(t);
  int cx = 0, cy = 0;
  if (t.images) ImageList_GetIconSize(t.images, &cx, &cy);
  for (size_t i = 0; i < rects.size(); ++i) {
    RECT r = rects[i];
    bool selected = static_cast<int>(i) == t.current;
    // The tab's bottom edge meets the frame's top, so one more pixel covers the frame's first row
    // there. With no bottom edge drawn, the tab looks joined to the display area.
    if (selected) InflateRect(&r, 2, 0), r.top -= 2, r.bottom += 1;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
    RECT text = r;
    text.left += t.padding.cx;
    const auto& item = t.items[i];
    if (item.image >= 0 && t.images) {
      ImageList_Draw(t.images, item.image, dc, text.left, (r.top + r.bottom - cy) / 2, ILD_TRANSPARENT);
      // Must match the image allowance in ItemRects, or the text no longer fits the measured
      // width.
      text.left += cx + 3;
    }
    DrawTextA(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (selected && GetFocus() == t.hwnd) {
      RECT focus = r;
      InflateRect(&focus, -3, -3);
      DrawFocusRect(dc, &focus);
    }
  }
  SelectObject(dc, oldFont);
  EndPaint(t.hwnd, &ps);
}

bool ReadItem(const TabItem& item, TCITEMA* out) {
  if (!out) return false;
  if (out->mask & TCIF_TEXT) CopyOut(item.text, out->pszText, out->cchTextMax);
  if (out->mask & TCIF_IMAGE) out->iImage = item.image;
  if (out->mask & TCIF_PARAM) out->lParam = item.param;
  if (out->mask & TCIF_STATE) out->dwState = item.state & out->dwStateMask;
  return true;
}

void WriteItem(TabItem& item, const TCITEMA* in) {
  if (in->mask & TCIF_TEXT) item.text = TextIn(in->pszText);
  if (in->mask & TCIF_IMAGE) item.image = in->iImage;
  if (in->mask & TCIF_PARAM) item.param = in->lParam;
  // Bits outside the mask keep their value: state 3 with mask 2 and new state 0 becomes 1.
  if (in->mask & TCIF_STATE) item.state = (item.state & ~in->dwStateMask) | (in->dwState & in->dwStateMask);
}

LRESULT CALLBACK TabProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  Tab* t = TrackState<Tab>(hwnd, message);
  if (!t) return DefWindowProcA(hwnd, message, wp, lp);
  int count = static_cast<int>(t->items.size());
  // wParam is a tab index only for some messages; the others ignore these two values.
  int index = static_cast<int>(wp);
  bool inRange = index >= 0 && index < count;
  switch (message) {
    case TCM_GETITEMCOUNT: return count;
    case TCM_INSERTITEMA: {
      auto* in = reinterpret_cast<const TCITEMA*>(lp);
      if (!in || index < 0) return -1;
      // An index past the end appends: with 3 tabs, 10 becomes 3, and the caller learns the real
      // index from the result.
      index = std::min(index, count);
      TabItem item;
      WriteItem(item, in);
      t->items.insert(t->items.begin() + index, item);
      // The selection stays with its tab: with tab 1 current, an insertion at 0 makes it 2. If
      // there was no selection, tab 0 gets it, without a notification.
      if (t->current >= index) ++t->current;
      if (t->current < 0) t->current = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return index;
    }
    case TCM_SETITEMA:
      if (!inRange || !lp) return FALSE;
      WriteItem(t->items[index], reinterpret_cast<const TCITEMA*>(lp));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEMA: return inRange && ReadItem(t->items[index], reinterpret_cast<TCITEMA*>(lp));
    case TCM_DELETEITEM:
      if (!inRange) return FALSE;
      t->items.erase(t->items.begin() + index);
      // Deleting the selected tab leaves no selection rather than picking a neighbour. Deleting an
      // earlier one shifts the index: 3 becomes 2.
      if (t->current == index) t->current = -1;
      else if (t->current > index) --t->current;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case TCM_DELETEALLITEMS:
      t->items.clear();
      t->current = t->focus = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case TCM_GETCURSEL: return t->current;
    // Unlike SelectByUser, this neither asks nor tells the parent. A result of -1 means a bad
    // index, which changes nothing, or that no tab was selected before.
    case TCM_SETCURSEL: {
      if (!inRange) return -1;
      int old = t->current;
      t->current = t->focus = index;
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case TCM_GETCURFOCUS: return t->focus;
    case TCM_SETCURFOCUS: if (inRange) t->focus = index; return 0;
    case TCM_GETITEMRECT: {
      if (!inRange || !lp) return FALSE;
      *reinterpret_cast<RECT*>(lp) = ItemRects(*t)[static_cast<size_t>(index)];
      return TRUE;
    }
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lp);
      return info ? HitTest(*t, info->pt, &info->flags) : -1;
    }
    case TCM_ADJUSTRECT: {
      auto* r = reinterpret_cast<RECT*>(lp);
      if (!r) return 0;
      // The two directions are exact inverses. With a row of 19, top is 23, so a window rectangle
      // of 0, 0, 200, 100 gives the display area 2, 23, 198, 98.
      int top = kFrame + RowHeight(*t) + kFrame;
      if (wp) {  // display rectangle -> window rectangle
        r->left -= kFrame, r->right += kFrame, r->bottom += kFrame, r->top -= top;
      } else {
        r->left += kFrame, r->right -= kFrame, r->bottom -= kFrame, r->top += top;
      }
      return 0;
    }
    case TCM_SETITEMSIZE: {
      // Packed like lParam, so the caller can send the result back to restore the old size.
      LRESULT old = MAKELONG(t->fixed.cx, t->fixed.cy);
      t->fixed = {static_cast<SHORT>(LOWORD(lp)), static_cast<SHORT>(HIWORD(lp))};
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case TCM_SETPADDING: t->padding = {static_cast<SHORT>(LOWORD(lp)), static_cast<SHORT>(HIWORD(lp))}; return 0;
    case TCM_GETROWCOUNT: return 1;
    case TCM_SETIMAGELIST: {
      HIMAGELIST old = t->images;
      t->images = reinterpret_cast<HIMAGELIST>(lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(t->images);
    case TCM_SETITEMEXTRA: return TRUE;
    case TCM_GETTOOLTIPS: return 0;
    case WM_SETFONT: t->font = reinterpret_cast<HFONT>(wp); if (lp) InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(t->font);
    case WM_LBUTTONDOWN: {
      int hit = HitTest(*t, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, nullptr);
      if (hit >= 0) {
        if (!(StyleOf(hwnd) & TCS_FOCUSNEVER)) SetFocus(hwnd);
        SelectByUser(*t, hit);
      }
      // Sent after any selection change, and also for a click beside the tabs.
      NMHDR note{};
      SendNotify(hwnd, NM_CLICK, &note);
      return 0;
    }
    case WM_KEYDOWN:
      if (wp == VK_LEFT) { SelectByUser(*t, t->current - 1); return 0; }
      if (wp == VK_RIGHT) { SelectByUser(*t, t->current + 1); return 0; }
      break;
    // Without this a dialog would use the arrows to move between controls, and WM_KEYDOWN would
    // not see them.
    case WM_GETDLGCODE: return 0x0001;  // the arrows
    case WM_SETFOCUS:
    // Paint draws the focus rectangle only while the window has the focus, so gaining and losing
    // it both need a repaint.
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // Paint fills the whole client area itself; erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(*t); return 0;
  }
  return DefWindowProcA(hwnd, message, wp, lp);
}

}  // namespace

void RegisterTabClass() {
  WNDCLASSA wc{};
  // The frame reaches the right and bottom client edges, so a size change has to repaint
  // everything, not just the newly exposed strip.
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = TabProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = WC_TABCONTROLA;
  RegisterClassA(&wc);
}

}  // namespace win::commctrl
