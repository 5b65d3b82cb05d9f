// The default painting of a window's frame: its border and edges and, with a
// caption, the bar with the window's title, the system menu button and the
// minimise, maximise and close buttons. The scroll bars and the menu bar are drawn
// over it afterwards by their own parts of the default window procedure.
#include <algorithm>
#include <string>

#include "controls_internal.h"
#include "win/detail/caption_layout.h"

namespace win::controls {

namespace {

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

RECT RaisedButton(HDC dc, const RECT& box) {
  FillRect(dc, &box, GetSysColorBrush(COLOR_3DFACE));
  RECT inner = box;
  DrawEdge(dc, &inner, EDGE_RAISED, BF_RECT | BF_ADJUST);
  return inner;
}

void DrawClose(HDC dc, const RECT& box) {
  RaisedButton(dc, box);
  HPEN pen = CreatePen(PS_SOLID, 2, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ old = SelectObject(dc, pen);
  const int inset = 4;
  Line(dc, box.left + inset, box.top + inset - 1, box.right - inset, box.bottom - inset - 1);
  Line(dc, box.right - inset, box.top + inset - 1, box.left + inset, box.bottom - inset - 1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Minimise: a bar at the foot; maximise: a window outline; restore: two of them.
void DrawSizeBox(HDC dc, const RECT& box, UINT command, bool enabled) {
  const RECT in = RaisedButton(dc, box);
  HBRUSH ink = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  const int w = in.right - in.left, h = in.bottom - in.top;
  if (command == SC_MINIMIZE) {
    RECT bar{in.left + w / 4, in.bottom - 4, in.right - w / 4, in.bottom - 2};
    FillRect(dc, &bar, ink);
    return;
  }
  auto outline = [&](RECT r) {
    FrameRect(dc, &r, ink);
    RECT top{r.left, r.top + 1, r.right, r.top + 2};
    FillRect(dc, &top, ink);
  };
  if (command == SC_MAXIMIZE) {
    outline(RECT{in.left + 2, in.top + 1, in.right - 2, in.bottom - 1});
    return;
  }
  outline(RECT{in.left + w / 3, in.top + 1, in.right - 1, in.top + h / 2 + 2});
  RECT front{in.left + 1, in.top + h / 3 + 1, in.right - w / 3, in.bottom - 1};
  FillRect(dc, &front, GetSysColorBrush(COLOR_3DFACE));
  outline(front);
}

// The system menu button: a raised box with a bar across it.
void DrawSystemMenuButton(HDC dc, const RECT& box) {
  const RECT in = RaisedButton(dc, box);
  const int h = in.bottom - in.top;
  RECT bar{in.left + 2, in.top + h / 2 - 1, in.right - 2, in.top + h / 2 + 1};
  FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNTEXT));
}

void DrawCaption(HDC dc, HWND hwnd, const win::detail::CaptionLayout& caption, DWORD style, bool active) {
  FillRect(dc, &caption.bar, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  LOGFONTA bold{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof bold, &bold);
  bold.lfWeight = FW_BOLD;
  HFONT font = CreateFontIndirectA(&bold);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  RECT text = caption.bar;
  text.left = (IsRectEmpty(&caption.systemMenu) ? caption.bar.left : caption.systemMenu.right) + 4;
  for (const RECT* button : {&caption.minimize, &caption.maximize, &caption.close})
    if (!IsRectEmpty(button)) text.right = std::min(text.right, button->left - 2);
  const std::string title = WindowText(hwnd);
  DrawTextA(dc, title.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, old);
  DeleteObject(font);
  if (!IsRectEmpty(&caption.systemMenu)) DrawSystemMenuButton(dc, caption.systemMenu);
  if (!IsRectEmpty(&caption.minimize)) DrawSizeBox(dc, caption.minimize, SC_MINIMIZE, (style & WS_MINIMIZEBOX) != 0);
  if (!IsRectEmpty(&caption.maximize))
    DrawSizeBox(dc, caption.maximize, (style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) != 0);
  if (!IsRectEmpty(&caption.close)) DrawClose(dc, caption.close);
}

}  // namespace

void PaintWindowFrame(HWND hwnd, bool active) {
  const DWORD style = StyleOf(hwnd);
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  POINT clientOrigin{0, 0};
  ClientToScreen(hwnd, &clientOrigin);
  const RECT outer{0, 0, window.right - window.left, window.bottom - window.top};
  const int left = clientOrigin.x - window.left, top = clientOrigin.y - window.top;
  if (left <= 0 && top <= 0) return;  // no frame
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  // The frame only: the client area and its children keep what they drew.
  ExcludeClipRect(dc, left, top, left + client.right, top + client.bottom);
  RECT edge = outer;
  if ((style & (WS_THICKFRAME | WS_DLGFRAME)) || (exStyle & WS_EX_DLGMODALFRAME)) {
    FillRect(dc, &edge, GetSysColorBrush(COLOR_3DFACE));
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  } else if (style & WS_BORDER) {
    FrameRect(dc, &edge, GetSysColorBrush(COLOR_WINDOWFRAME));
  }
  const win::detail::CaptionLayout caption = win::detail::LayoutCaption(style, exStyle, outer.right);
  if (!IsRectEmpty(&caption.bar) && caption.bar.bottom <= top) DrawCaption(dc, hwnd, caption, style, active);
  if (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) {
    // The edges sit right around the client area and its scroll bars.
    RECT in{left, top, left + client.right, top + client.bottom};
    if (style & WS_VSCROLL) in.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) in.bottom += GetSystemMetrics(SM_CYHSCROLL);
    if (exStyle & WS_EX_CLIENTEDGE) {
      RECT sunken{in.left - 2, in.top - 2, in.right + 2, in.bottom + 2};
      DrawEdge(dc, &sunken, EDGE_SUNKEN, BF_RECT);
      InflateRect(&in, 2, 2);
    }
    if (exStyle & WS_EX_STATICEDGE) {
      RECT thin{in.left - 1, in.top - 1, in.right + 1, in.bottom + 1};
      DrawEdge(dc, &thin, BDR_SUNKENOUTER, BF_RECT);
    }
  }
  ReleaseDC(hwnd, dc);
}

}  // namespace win::controls
