// The "Static" class: text with the SS_ alignments, icons, bitmaps, frames and
// rectangles; SS_NOTIFY reports clicks.
#include "controls_internal.h"

namespace win::controls {

namespace {

// Shows text, an image, a plain rectangle or frame, or whatever the parent draws for it. The type
// bits of the style choose the branch in Paint and the other bits refine it. Font and image are
// borrowed handles that must stay valid while the control uses them. The setters store a handle
// and invalidate the window as needed, and WM_PAINT then draws everything again from the state,
// the style and the window text.
struct StaticState {
  HFONT font = nullptr;
  HANDLE image = nullptr;  // icon or bitmap, not owned
};

// The type is a number, not a set of flags, and must be compared whole: SS_ICON is 3, which
// contains the bits of SS_CENTER (1) and SS_RIGHT (2).
DWORD TypeOf(HWND hwnd) { return StyleOf(hwnd) & SS_TYPEMASK; }

void PaintImage(HWND hwnd, StaticState* s, HDC dc, RECT rc) {
  if (!s->image) return;
  DWORD style = StyleOf(hwnd);
  bool center = (style & SS_CENTERIMAGE) != 0;
  if (TypeOf(hwnd) == SS_ICON) {
    int size = GetSystemMetrics(SM_CXICON);
    // An image larger than the control gets a negative offset and is cropped evenly: size 32 in a
    // width of 20 starts at -6.
    int x = center ? (rc.right - size) / 2 : 0, y = center ? (rc.bottom - size) / 2 : 0;
    DrawIconEx(dc, x, y, static_cast<HICON>(s->image), size, size, 0, nullptr, DI_NORMAL);
    return;
  }
  BITMAP bm{};
  // A handle that GetObjectA cannot describe as a bitmap leaves just the background Paint has
  // filled.
  if (!GetObjectA(s->image, sizeof bm, &bm)) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, s->image);
  int x = center ? (rc.right - bm.bmWidth) / 2 : 0, y = center ? (rc.bottom - bm.bmHeight) / 2 : 0;
  BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
  // The bitmap must be out of the memory DC before that is deleted, since it belongs to the caller
  // and can be selected into only one DC at a time.
  SelectObject(mem, old);
  DeleteDC(mem);
}

void PaintText(HWND hwnd, StaticState* s, HDC dc, RECT rc) {
  DWORD style = StyleOf(hwnd);
  UINT format = DT_EXPANDTABS;
  switch (TypeOf(hwnd)) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE: format |= DT_SINGLELINE; break;
    // Without DT_WORDBREAK the text breaks only at its own line ends.
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  // DT_VCENTER works only together with DT_SINGLELINE, so wrapping is given up for vertical
  // centring.
  if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: format |= DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: format |= DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: format |= DT_WORD_ELLIPSIS; break;
    default: break;
  }
  std::string text = WindowText(hwnd);
  HGDIOBJ old = SelectObject(dc, FontOrDefault(s->font));
  SetBkMode(dc, TRANSPARENT);
  // Comes after Paint's ControlColorBrush call, so gray replaces any text colour set on the DC by
  // then.
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextA(dc, text.c_str(), -1, &rc, format);
  SelectObject(dc, old);
}

void Paint(HWND hwnd, StaticState* s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) {
    EndPaint(hwnd, &ps);
    return;
  }
  RECT rc;
  GetClientRect(hwnd, &rc);
  DWORD type = TypeOf(hwnd);
  auto solid = [&](int color) { FillRect(dc, &rc, GetSysColorBrush(color)); };
  auto frame = [&](int color) { FrameRect(dc, &rc, GetSysColorBrush(color)); };
  switch (type) {
    case SS_BLACKRECT: solid(COLOR_WINDOWFRAME); break;
    case SS_GRAYRECT: solid(COLOR_BTNSHADOW); break;
    case SS_WHITERECT: solid(COLOR_WINDOW); break;
    case SS_BLACKFRAME: frame(COLOR_WINDOWFRAME); break;
    case SS_GRAYFRAME: frame(COLOR_BTNSHADOW); break;
    case SS_WHITEFRAME: frame(COLOR_WINDOW); break;
    case SS_ETCHEDHORZ: {
      // An etched edge is two pixels thick, so a strip of that height at the top is enough
      // whatever the control's height.
      RECT line{rc.left, rc.top, rc.right, rc.top + 2};
      DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
      break;
    }
    case SS_ETCHEDVERT: {
      RECT line{rc.left, rc.top, rc.left + 2, rc.bottom};
      DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
      break;
    }
    case SS_ETCHEDFRAME: DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT); break;
    // The parent draws the whole item and no background is filled here. The structure is on the
    // stack, so its pointer is good only during this synchronous send.
    case SS_OWNERDRAW: {
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_STATIC;
      item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
      item.itemAction = ODA_DRAWENTIRE;
      item.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
      item.hwndItem = hwnd;
      item.hDC = dc;
      item.rcItem = rc;
      SendMessageA(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
      break;
    }
    default: {
      // The background is filled here because WM_ERASEBKGND reports the work as done without
      // drawing.
      HBRUSH back = ControlColorBrush(hwnd, dc, WM_CTLCOLORSTATIC);
      FillRect(dc, &rc, back);
      if (type == SS_ICON || type == SS_BITMAP)
        PaintImage(hwnd, s, dc, rc);
      else
        PaintText(hwnd, s, dc, rc);
      break;
    }
  }
  // Drawn last so that the content does not cover the sunken edge.
  if (StyleOf(hwnd) & SS_SUNKEN) DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
  EndPaint(hwnd, &ps);
}

// Returns the previous handle, which the caller may then have to free. The control takes the size
// of its image unless SS_REALSIZECONTROL or SS_CENTERIMAGE keeps the given size; a null image
// leaves the size alone.
HANDLE SetImage(HWND hwnd, StaticState* s, HANDLE image) {
  HANDLE old = s->image;
  s->image = image;
  if (image && !(StyleOf(hwnd) & SS_REALSIZECONTROL) && !(StyleOf(hwnd) & SS_CENTERIMAGE)) {
    int w = 0, h = 0;
    if (TypeOf(hwnd) == SS_ICON) {
      w = h = GetSystemMetrics(SM_CXICON);
    } else {
      BITMAP bm{};
      if (GetObjectA(image, sizeof bm, &bm)) {
        w = bm.bmWidth;
        h = bm.bmHeight;
      }
    }
    // The sizes stay 0 when the bitmap could not be read, and the control is then not resized.
    if (w > 0 && h > 0) SetWindowPos(hwnd, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) AttachState<StaticState>(hwnd);
  StaticState* s = StateOf<StaticState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      DetachState<StaticState>(hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_NCHITTEST:
      // HTTRANSPARENT passes the mouse on to the window beneath, so a label without SS_NOTIFY does
      // not block clicks.
      return (StyleOf(hwnd) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      // The low word of lParam is the redraw flag; the new font is stored either way.
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT:
    case WM_ENABLE: {
      // The default procedure stores the new text first, so the repaint that follows reads the new
      // one.
      LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      if (msg == WM_ENABLE && (StyleOf(hwnd) & SS_NOTIFY)) NotifyParent(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
      return r;
    }
    case STM_SETICON: return reinterpret_cast<LRESULT>(SetImage(hwnd, s, reinterpret_cast<HANDLE>(wParam)));
    case STM_GETICON: return reinterpret_cast<LRESULT>(s->image);
    // STM_SETIMAGE carries the handle in lParam, STM_SETICON in wParam. The image kind in wParam
    // is not looked at; the control's style decides how the handle is drawn.
    case STM_SETIMAGE: return reinterpret_cast<LRESULT>(SetImage(hwnd, s, reinterpret_cast<HANDLE>(lParam)));
    case STM_GETIMAGE: return reinterpret_cast<LRESULT>(s->image);
    case WM_LBUTTONDOWN:
      if (StyleOf(hwnd) & SS_NOTIFY) NotifyParent(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (StyleOf(hwnd) & SS_NOTIFY) NotifyParent(hwnd, STN_DBLCLK);
      return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// The class must be registered before a "Static" control, such as the message box's icon and text,
// can be created.
void RegisterStaticClass() {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
  wc.lpfnWndProc = StaticProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "Static";
  RegisterClassA(&wc);
}

}  // namespace win::controls
