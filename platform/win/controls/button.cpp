// The "Button" class: push, default, check, three-state, radio and their automatic
// forms, group boxes and owner-drawn buttons, with text, bitmap or icon.
#include "controls_internal.h"

namespace win::controls {

namespace {

// One of these belongs to each button window, from WM_NCCREATE to WM_NCDESTROY. The type is not
// kept here: it stays in the window's style bits.
struct ButtonState {
  // Written only by SetCheck, which turns away types without a mark, so it stays BST_UNCHECKED on
  // push buttons and group boxes.
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  bool tracking = false;  // the mouse went down on the button and holds the capture
  bool keyPressed = false;  // pushed by the space bar: the focus leaving releases it
  // The font and the image are borrowed handles: the button uses them but does not delete them.
  HFONT font = nullptr;
  HANDLE image = nullptr;
  UINT imageType = IMAGE_BITMAP;
};

// Read from the window on each call because BM_SETSTYLE can change the type while the button
// lives.
UINT TypeOf(HWND hwnd) { return StyleOf(hwnd) & BS_TYPEMASK; }

bool IsPush(UINT type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_PUSHBOX; }
bool IsRadio(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsCheck(UINT type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

// Clears the other automatic radio buttons of the group of `button`.
void UncheckGroup(HWND button) {
  HWND parent = GetParent(button);
  if (!parent) return;
  HWND first = button;
  // Walks back to the nearest sibling with WS_GROUP, which may be `button` itself; if none has it,
  // the group starts at the first sibling.
  while (!(StyleOf(first) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND c = first; c; c = GetWindow(c, GW_HWNDNEXT)) {
    // The first member carries WS_GROUP itself, so only a later one ends the group. With A
    // (group), B, C and D (group), a click on C starts at A, clears A and B and stops at D.
    if (c != first && (StyleOf(c) & WS_GROUP)) break;
    if (c != button && (StyleOf(c) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
      SendMessageA(c, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// Clicks, BM_SETCHECK and the '+', '-' and '=' keys all come through here. It sends no
// notification; Click does that.
void SetCheck(HWND hwnd, ButtonState* s, UINT check) {
  UINT type = TypeOf(hwnd);
  if (!IsCheck(type) && !IsRadio(type)) return;
  // A two-state button has no third look: BST_INDETERMINATE becomes BST_CHECKED.
  if (type != BS_3STATE && type != BS_AUTO3STATE && check == BST_INDETERMINATE) check = BST_CHECKED;
  // A checked radio button is reached by Tab; the others of its group are not.
  if (IsRadio(type)) {
    // Done before the test for an unchanged mark, so clearing a radio button that is already clear
    // still takes away its WS_TABSTOP.
    LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    SetWindowLongA(hwnd, GWL_STYLE, check ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
  }
  if (s->check == check) return;
  s->check = check;
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The common end of a mouse click, a space bar press and BM_CLICK. Automatic types change their
// mark first, so the parent's BN_CLICKED handler already reads the new one; other types leave the
// mark to the parent.
void Click(HWND hwnd, ButtonState* s) {
  switch (TypeOf(hwnd)) {
    case BS_AUTOCHECKBOX: SetCheck(hwnd, s, s->check ? BST_UNCHECKED : BST_CHECKED); break;
    // Steps through unchecked (0), checked (1) and indeterminate (2), then back: (2 + 1) % 3 is 0.
    case BS_AUTO3STATE: SetCheck(hwnd, s, (s->check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
      SetCheck(hwnd, s, BST_CHECKED);
      UncheckGroup(hwnd);
      break;
    default: break;
  }
  // The notification comes last here and in the callers, so the state is not touched again once
  // the parent has handled it.
  NotifyParent(hwnd, BN_CLICKED);
}

// Repaints only on a change, so mouse moves within a held button cause no flicker.
void SetPushed(HWND hwnd, ButtonState* s, bool pushed) {
  if (s->pushed == pushed) return;
  s->pushed = pushed;
  InvalidateRect(hwnd, nullptr, TRUE);
}

UINT TextFormat(DWORD style, bool push) {
  UINT format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask for all three. With
  // neither bit set, a push button centres its text and the others align it left.
  switch (style & BS_CENTER) {
    case BS_LEFT: format |= DT_LEFT; break;
    case BS_RIGHT: format |= DT_RIGHT; break;
    case BS_CENTER: format |= DT_CENTER; break;
    default: format |= push ? DT_CENTER : DT_LEFT; break;
  }
  // DT_VCENTER and DT_BOTTOM work only with DT_SINGLELINE, so wrapped text gets no vertical flag
  // and starts at the top.
  if (!(style & BS_MULTILINE)) {
    switch (style & BS_VCENTER) {
      case BS_TOP: format |= DT_TOP; break;
      case BS_BOTTOM: format |= DT_BOTTOM; break;
      default: format |= DT_VCENTER; break;
    }
  }
  return format;
}

// Draws the image if the style asks for one and one has been set, otherwise the text. The caller
// must have selected the font into `dc`.
void DrawLabel(HWND hwnd, ButtonState* s, HDC dc, RECT area, UINT format, bool focusRect) {
  DWORD style = StyleOf(hwnd);
  bool enabled = IsWindowEnabled(hwnd);
  if (s->image && (style & (BS_BITMAP | BS_ICON))) {
    int w = 16, h = 16;
    if (s->imageType == IMAGE_BITMAP) {
      BITMAP bm{};
      // The bitmap is drawn at its own size, centred: one 40 wide in an area of 100 starts 30 from
      // the left. A larger one gets a negative offset and sticks out evenly on both sides.
      GetObjectA(s->image, sizeof bm, &bm);
      w = bm.bmWidth;
      h = bm.bmHeight;
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, s->image);
      BitBlt(dc, area.left + (area.right - area.left - w) / 2, area.top + (area.bottom - area.top - h) / 2, w, h,
             mem, 0, 0, SRCCOPY);
      // The image must leave the memory DC before that is deleted, since a bitmap can be selected
      // into only one DC at a time.
      SelectObject(mem, old);
      DeleteDC(mem);
    } else {
      w = h = GetSystemMetrics(SM_CXICON);
      DrawIconEx(dc, area.left + (area.right - area.left - w) / 2, area.top + (area.bottom - area.top - h) / 2,
                 static_cast<HICON>(s->image), w, h, 0, nullptr, DI_NORMAL);
    }
    return;
  }
  std::string text = WindowText(hwnd);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  RECT box = area;
  DrawTextA(dc, text.c_str(), -1, &box, format);
  // Only check boxes and radio buttons ask for this rectangle around the text; PaintPush draws its
  // own.
  if (focusRect && s->focused && !text.empty()) {
    RECT measure = area;
    // Only the width and height of this measurement are used. The offsets below then place the
    // rectangle as the text was placed: 40 wide in an area of 100, it moves 30 when centred and 60
    // when right-aligned.
    DrawTextA(dc, text.c_str(), -1, &measure, (format & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
    int height = measure.bottom - measure.top, width = measure.right - measure.left;
    RECT focus{area.left, area.top, area.left + width, area.top + height};
    if (format & DT_CENTER) OffsetRect(&focus, (area.right - area.left - width) / 2, 0);
    if (format & DT_RIGHT) OffsetRect(&focus, area.right - area.left - width, 0);
    if (format & DT_VCENTER) OffsetRect(&focus, 0, (area.bottom - area.top - height) / 2);
    InflateRect(&focus, 1, 1);
    DrawFocusRect(dc, &focus);
  }
}

void PaintPush(HWND hwnd, ButtonState* s, HDC dc, RECT rc) {
  bool isDefault = TypeOf(hwnd) == BS_DEFPUSHBUTTON;
  // A check box or radio button with BS_PUSHLIKE shows its mark by staying down.
  bool down = s->pushed || (s->check && (StyleOf(hwnd) & BS_PUSHLIKE));
  // The black frame of the default button takes the outermost pixel, and everything after it is
  // drawn one pixel further in.
  if (isDefault) {
    FrameRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&rc, -1, -1);
  }
  if (down) {
    FrameRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    RECT edge = rc;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  }
  RECT inner = rc;
  InflateRect(&inner, -3, -3);
  // The label moves with the pushed face, one pixel right and down.
  if (down) OffsetRect(&inner, 1, 1);
  DrawLabel(hwnd, s, dc, inner, TextFormat(StyleOf(hwnd), true), false);
  if (s->focused) {
    // Measured from `rc` and not from `inner`, so the focus rectangle stays put while the label
    // shifts.
    RECT focus = rc;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

void PaintCheckOrRadio(HWND hwnd, ButtonState* s, HDC dc, RECT rc) {
  bool radio = IsRadio(TypeOf(hwnd));
  constexpr int kBox = 13;
  // Centres the box vertically: in a client area 21 high, the box of 13 starts at 4.
  int top = rc.top + (rc.bottom - rc.top - kBox) / 2;
  RECT box{rc.left, top, rc.left + kBox, top + kBox};
  bool enabled = IsWindowEnabled(hwnd);
  COLORREF mark = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  // The field turns to the face colour while pressed or disabled. System colour brushes belong to
  // Windows, so this one is not deleted.
  HBRUSH field = GetSysColorBrush((s->pushed || !enabled) ? COLOR_3DFACE : COLOR_WINDOW);
  if (radio) {
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(dc, shadow);
    HGDIOBJ oldBrush = SelectObject(dc, field);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    if (s->check) {
      HBRUSH dot = CreateSolidBrush(mark);
      SelectObject(dc, dot);
      SelectObject(dc, GetStockObject(NULL_PEN));
      // With the null pen the ellipse loses its right and bottom pixel, hence 4 on one side and 3
      // on the other: in a box covering 0 to 12 the dot covers 4 to 8.
      Ellipse(dc, box.left + 4, box.top + 4, box.right - 3, box.bottom - 3);
      // The dot brush must be out of the DC before it can be deleted; the same goes for the pen
      // below.
      SelectObject(dc, oldBrush);
      DeleteObject(dot);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(shadow);
  } else {
    FillRect(dc, &box, field);
    RECT edge = box;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    if (s->check) {
      HPEN pen = CreatePen(PS_SOLID, 1, s->check == BST_INDETERMINATE ? GetSysColor(COLOR_GRAYTEXT) : mark);
      HGDIOBJ old = SelectObject(dc, pen);
      // Three strokes, each one pixel lower, make a thick tick. The first runs from (3,5) through
      // (5,7) towards (10,2) within the box. The indeterminate mark is the same tick in grey.
      for (int k = 0; k < 3; ++k) {
        MoveToEx(dc, box.left + 3, box.top + 5 + k, nullptr);
        LineTo(dc, box.left + 5, box.top + 7 + k);
        LineTo(dc, box.left + 10, box.top + 2 + k);
      }
      SelectObject(dc, old);
      DeleteObject(pen);
    }
  }
  RECT text = rc;
  text.left += kBox + 4;
  DrawLabel(hwnd, s, dc, text, TextFormat(StyleOf(hwnd), false), true);
}

void PaintGroupBox(HWND hwnd, ButtonState* s, HDC dc, RECT rc, HBRUSH back) {
  std::string text = WindowText(hwnd);
  int line = LineHeight(s->font);
  RECT frame{rc.left, rc.top + line / 2, rc.right, rc.bottom};
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (text.empty()) return;
  RECT label{rc.left + 8, rc.top, rc.right - 8, rc.top + line};
  // Shrinks the label to the width of its text, so the fill below breaks the frame only there,
  // with two pixels to spare on each side.
  DrawTextA(dc, text.c_str(), -1, &label, DT_SINGLELINE | DT_CALCRECT);
  InflateRect(&label, 2, 0);
  FillRect(dc, &label, back);
  InflateRect(&label, -2, 0);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  DrawTextA(dc, text.c_str(), -1, &label, DT_SINGLELINE);
}

// The parent draws the whole button, background included, since Paint fills nothing for this type.
// State changes also arrive as ODA_DRAWENTIRE, because they merely invalidate the window.
void PaintOwnerDraw(HWND hwnd, ButtonState* s, HDC dc, RECT rc) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = (s->pushed ? ODS_SELECTED : 0) | (s->focused ? ODS_FOCUS : 0) |
                   (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
  item.hwndItem = hwnd;
  item.hDC = dc;
  item.rcItem = rc;
  SendMessageA(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void Paint(HWND hwnd, ButtonState* s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) {
    EndPaint(hwnd, &ps);
    return;
  }
  RECT rc;
  GetClientRect(hwnd, &rc);
  // Selected before any drawing or measuring, as the painters and the owner's WM_DRAWITEM handler
  // work with the DC's current font. It is taken out again before EndPaint.
  HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(s->font));
  HBRUSH back = ControlColorBrush(hwnd, dc, WM_CTLCOLORBTN);
  UINT type = TypeOf(hwnd);
  if (type == BS_OWNERDRAW) {
    PaintOwnerDraw(hwnd, s, dc, rc);
  } else {
    // A group box frames its siblings: only its label is filled.
    if (type != BS_GROUPBOX) FillRect(dc, &rc, IsPush(type) ? GetSysColorBrush(COLOR_3DFACE) : back);
    if (IsPush(type) || (StyleOf(hwnd) & BS_PUSHLIKE))
      PaintPush(hwnd, s, dc, rc);
    else if (type == BS_GROUPBOX)
      PaintGroupBox(hwnd, s, dc, rc, back);
    else
      PaintCheckOrRadio(hwnd, s, dc, rc);
  }
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// The dialog manager uses these codes to move the default frame between push buttons and to find
// the radio buttons for the arrow keys. A group box answers as static text, so it is not taken for
// a button.
LRESULT DialogCode(HWND hwnd) {
  UINT type = TypeOf(hwnd);
  if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (type == BS_PUSHBUTTON || type == BS_PUSHBOX) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (type == BS_GROUPBOX) return DLGC_STATIC;
  return DLGC_BUTTON;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) AttachState<ButtonState>(hwnd);
  ButtonState* s = StateOf<ButtonState>(hwnd);
  // Without state, before WM_NCCREATE or after WM_NCDESTROY, only the default handling is
  // possible.
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  UINT type = TypeOf(hwnd);
  switch (msg) {
    case WM_NCDESTROY:
      DetachState<ButtonState>(hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE: return DialogCode(hwnd);
    // Claims the background as erased; Paint fills it in one go, without flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT:
    case WM_ENABLE: {
      // The default procedure must store the new text or enabled state before the repaint reads
      // it.
      LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case BM_GETCHECK: return s->check;
    case BM_SETCHECK: SetCheck(hwnd, s, static_cast<UINT>(wParam)); return 0;
    // Packs the mark into the low bits beside the flags: checked (1) with the focus (8) gives 9.
    case BM_GETSTATE: return s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
    case BM_SETSTATE: SetPushed(hwnd, s, wParam != 0); return 0;
    case BM_SETSTYLE: {
      LONG style = GetWindowLongA(hwnd, GWL_STYLE);
      // Replaces only the button's own low 16 bits; the WS_ bits above them, such as WS_VISIBLE
      // and WS_TABSTOP, stay.
      SetWindowLongA(hwnd, GWL_STYLE, (style & ~0xFFFF) | LOWORD(wParam));
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case BM_SETIMAGE: {
      // The previous image goes back to the caller, who remains responsible for deleting it.
      HANDLE old = s->image;
      s->image = reinterpret_cast<HANDLE>(lParam);
      s->imageType = static_cast<UINT>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(s->image);
    case BM_CLICK:
      if (IsWindowEnabled(hwnd) && type != BS_GROUPBOX) Click(hwnd, s);
      return 0;
    case WM_NCHITTEST:
      // A group box frames other controls: the mouse goes through it to them.
      if (type == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (type == BS_GROUPBOX) return 0;
      // The second press of a double click is reported and not tracked, so its release does not
      // click. Other buttons treat it as a new press, and two fast clicks count as two.
      if (msg == WM_LBUTTONDBLCLK && (IsRadio(type) || type == BS_OWNERDRAW || (StyleOf(hwnd) & BS_NOTIFY))) {
        NotifyParent(hwnd, BN_DOUBLECLICKED);
        return 0;
      }
      // The capture brings the moves and the release here even when the mouse has left the button.
      SetCapture(hwnd);
      SetFocus(hwnd);
      s->tracking = true;
      SetPushed(hwnd, s, true);
      return 0;
    case WM_MOUSEMOVE:
      if (s->tracking) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        // Dragging off the button lifts it and dragging back pushes it again. The coordinates are
        // signed, as they go negative left of or above the button.
        SetPushed(hwnd, s, PtInRect(&rc, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      }
      return 0;
    case WM_LBUTTONUP:
      if (s->tracking) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that case would
        // otherwise take the release for a lost capture.
        s->tracking = false;
        // The moves kept `pushed` in step with the mouse, so it tells whether the release counts.
        // It must be read before SetPushed clears it.
        bool inside = s->pushed;
        SetPushed(hwnd, s, false);
        ReleaseCapture();
        if (inside) Click(hwnd, s);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture in mid-press: the button comes up without a click.
      if (s->tracking) {
        s->tracking = false;
        SetPushed(hwnd, s, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && type != BS_GROUPBOX) {
        s->keyPressed = true;
        SetPushed(hwnd, s, true);
      }
      return 0;
    case WM_KEYUP:
      // A space bar released while the button is up, as when the key went down in another window,
      // clicks nothing.
      if (wParam == VK_SPACE && s->pushed) {
        s->keyPressed = false;
        SetPushed(hwnd, s, false);
        Click(hwnd, s);
      }
      return 0;
    case WM_CHAR:
      // Letters are mnemonics of the dialog; a plain '+' / '-' / '=' sets a check box.
      if (IsCheck(type) && (wParam == '+' || wParam == '=')) SetCheck(hwnd, s, BST_CHECKED);
      if (IsCheck(type) && wParam == '-') SetCheck(hwnd, s, BST_UNCHECKED);
      return 0;
    case WM_SETFOCUS:
      s->focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      if (StyleOf(hwnd) & BS_NOTIFY) NotifyParent(hwnd, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      // A pushed look the program set (BM_SETSTATE, a chosen mark) stays.
      if (s->keyPressed && !s->tracking) SetPushed(hwnd, s, false);
      s->keyPressed = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      if (StyleOf(hwnd) & BS_NOTIFY) NotifyParent(hwnd, BN_KILLFOCUS);
      return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void RegisterButtonClass() {
  WNDCLASSA wc{};
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive. The redraw styles repaint the whole
  // button on resizing, since its contents are placed by its size.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC | CS_GLOBALCLASS;
  wc.lpfnWndProc = ButtonProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "Button";
  RegisterClassA(&wc);
}

}  // namespace win::controls
