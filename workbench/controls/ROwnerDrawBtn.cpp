/*
 * Runs a button from its own state bits instead of the system button's. WindowProc turns mouse,
 * keyboard and focus messages into changes of m_State, and each change goes through Redraw, which
 * sends the parent a WM_DRAWITEM; DrawItem and DrawFace then paint the state given there. A
 * completed click ends in Release, which updates the check first and then sends the parent
 * BN_CLICKED. Check and push changes are sent as BM_SETCHECK and BM_SETSTATE, so code outside can
 * drive the button in the same way.
 */
#include "ROwnerDrawBtn.h"

#include "RScopedDrawing.h"
#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"

namespace {

constexpr DWORD kAutoRadioBits = 0x9;
constexpr DWORD kCheckBits = 0x3;

}  // namespace

ROwnerDrawBtn::~ROwnerDrawBtn() {
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
}

void ROwnerDrawBtn::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  // The StateBits have the values of BST_CHECKED, BST_PUSHED and BST_FOCUS, so a BM_GETSTATE
  // result can be masked directly and m_State returned for that message as it is.
  m_State = static_cast<uint32_t>(DefWindowProc(BM_GETSTATE, 0, 0)) & (kChecked | kPushed | kFocus);
}

bool ROwnerDrawBtn::IsRadioButton() { return (SendMessage(WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0; }

// Cases that return keep the message from the base class, so that it does not track or paint a
// second state; those that break still pass it on.
LRESULT ROwnerDrawBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK:
      return m_State & kChecked;
    case BM_GETSTATE:
      return m_State;
    case BM_SETCHECK:
      SetOwnCheck(wParam);
      return 0;
    case BM_SETSTATE:
      if (wParam)
        m_State |= kPushed;
      else
        m_State &= ~kPushed;
      Redraw(ODA_SELECT);
      return 0;
    case WM_SETFOCUS:
      m_State |= kFocus;
      Redraw(ODA_FOCUS);
      return 0;
    case WM_KILLFOCUS:
      m_State &= ~kFocus;
      Redraw(ODA_FOCUS);
      return 0;
    case WM_ENABLE:
      Invalidate(TRUE);
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
      HDC dc = ::BeginPaint(m_hWnd, &paint);
      Redraw(ODA_DRAWENTIRE, dc);
      ::EndPaint(m_hWnd, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus();
      // Capture keeps the moves and the button-up coming here when the pointer leaves the button.
      SetCapture();
      SendMessage(BM_SETSTATE, 1, 0);
      return 0;
    case WM_MOUSEMOVE:
      if (::GetCapture() == m_hWnd) {
        CRect client;
        GetClientRect(&client);
        const bool inside = client.PtInRect(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        // Sent only when the pointer crosses the edge, so dragging within the button does not
        // repaint at every move.
        if (inside != ((m_State & kPushed) != 0)) SendMessage(BM_SETSTATE, inside, 0);
      }
      return 0;
    case WM_LBUTTONUP: {
      CRect client;
      GetClientRect(&client);
      const bool inside = client.PtInRect(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      // Read before the push is cleared. The push is cleared before ReleaseCapture, whose
      // WM_CAPTURECHANGED would otherwise find it still set, and the click is reported last.
      const bool wasPushed = (m_State & kPushed) != 0;
      if (wasPushed) SendMessage(BM_SETSTATE, 0, 0);
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      if (wasPushed && inside) Release(true);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        SendMessage(BM_SETSTATE, 1, 0);
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE) {
        // If losing the capture has already cleared the push, letting the key go gives no click.
        if (m_State & kPushed) {
          SendMessage(BM_SETSTATE, 0, 0);
          Release(true);
        }
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      if (m_State & kPushed) SendMessage(BM_SETSTATE, 0, 0);
      break;
    default:
      break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}

// The check changes before the command is sent, so a parent that asks for it in its handler gets
// the new value. An automatic radio button is only ever set here, while a check box toggles; style
// 0, a plain push button, changes no check.
void ROwnerDrawBtn::Release(bool giveCommand) {
  const DWORD style = GetStyle() & 0xF;
  if (IsRadioButton() && (style & kAutoRadioBits))
    SendMessage(BM_SETCHECK, 1, 0);
  else if (style & kCheckBits)
    SendMessage(BM_SETCHECK, (m_State & kChecked) ? 0 : 1, 0);
  if (!giveCommand) return;
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void ROwnerDrawBtn::SetOwnCheck(WPARAM value) {
  const bool radio = IsRadioButton();
  if (value == 0) {
    m_State &= ~kChecked;
    // Among radio buttons the tab stop follows the check, so that Tab reaches the chosen one of
    // the group.
    if (radio) ModifyStyle(WS_TABSTOP, 0);
  } else {
    if (value & 1) m_State |= kChecked;
    if (radio) ModifyStyle(0, WS_TABSTOP);
    // The sibling is sent a check of 0, which takes the other branch, so the two buttons do not
    // keep unchecking each other.
    if (GetStyle() & kAutoRadioBits) UncheckOtherRadioInGroup();
  }
  Redraw(ODA_SELECT);
}

// Clears the first other checked radio button it meets and stops, counting on there being no more
// than one. The group ends before the next sibling with WS_GROUP; without such a style at or
// before this control nothing is cleared.
void ROwnerDrawBtn::UncheckOtherRadioInGroup() {
  // The group starts at the nearest WS_GROUP sibling at or before this control.
  HWND start = m_hWnd;
  while (start && !(::GetWindowLongA(start, GWL_STYLE) & WS_GROUP)) start = ::GetWindow(start, GW_HWNDPREV);
  if (!start) return;
  for (HWND sibling = start; sibling; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling != start && (::GetWindowLongA(sibling, GWL_STYLE) & WS_GROUP)) break;
    if (sibling == m_hWnd) continue;
    if ((::SendMessageA(sibling, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) && ::SendMessageA(sibling, BM_GETCHECK, 0, 0)) {
      ::SendMessageA(sibling, BM_SETCHECK, 0, 0);
      return;
    }
  }
}

// Draws at once rather than invalidating. SendMessage returns after the parent has handled the
// item, so the structure can live on the stack. A DC passed in stays the caller's; one obtained
// here is released here.
void ROwnerDrawBtn::Redraw(UINT action, HDC paintDC) {
  if (!m_hWnd) return;
  CWnd* parent = GetParent();
  if (!parent) return;
  HDC dc = paintDC ? paintDC : ::GetDC(m_hWnd);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID());
  item.itemAction = action;
  if (m_State & kFocus) item.itemState |= ODS_FOCUS;
  if (m_State & kPushed) item.itemState |= ODS_SELECTED;
  if (m_State & kChecked) item.itemState |= ODS_CHECKED;
  if (!IsWindowEnabled()) item.itemState |= ODS_DISABLED;
  item.hwndItem = m_hWnd;
  item.hDC = dc;
  ::GetClientRect(m_hWnd, &item.rcItem);
  parent->SendMessage(WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  if (!paintDC) ::ReleaseDC(m_hWnd, dc);
}

void ROwnerDrawBtn::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  UINT state = drawItem->itemState;
  // While being pressed, a checked check box loses ODS_CHECKED here and is drawn sunken without
  // the checker pattern; a radio button keeps it.
  if (drawItem->itemAction == ODA_SELECT && (state & ODS_SELECTED) && !IsRadioButton()) state = ODS_SELECTED;
  DrawFace(CDC::FromHandle(drawItem->hDC), CRect(drawItem->rcItem), state);
}

void ROwnerDrawBtn::DrawFace(CDC* dc, const CRect& rect, UINT state) {
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF highlight = ::GetSysColor(COLOR_3DHILIGHT);
  const COLORREF shadow = ::GetSysColor(COLOR_3DSHADOW);
  const COLORREF black = RGB(0, 0, 0);
  dc->FillSolidRect(&rect, face);
  if (state & ODS_CHECKED) {
    CBitmap pattern;
    // Made compatible with `dc`, because a new memory DC holds a monochrome bitmap and would give
    // a pattern without colours.
    pattern.CreateCompatibleBitmap(dc, 8, 8);
    CDC patternDC;
    patternDC.CreateCompatibleDC(dc);
    {
      // The block ends the selection before the bitmap is used for the brush. Pixel (0, 0) gets
      // the face colour and (1, 0) the highlight.
      RSelectObject selected(patternDC, pattern.GetSafeHandle());
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) patternDC.SetPixelV(x, y, ((x + y) & 1) ? highlight : face);
    }
    CBrush checker;
    checker.CreatePatternBrush(&pattern);
    CRect inner = rect;
    inner.DeflateRect(2, 2);
    dc->FillRect(&inner, &checker);
  }
  CPen blackPen(PS_SOLID, 1, black), shadowPen(PS_SOLID, 1, shadow);
  if (!(state & (ODS_SELECTED | ODS_CHECKED))) {
    // One pixel short at the right and bottom to leave room for the black line: in a 20 x 20 face
    // the shadow lies at 18 and the black at 19.
    CRect raised(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
    dc->Draw3dRect(&raised, highlight, shadow);
    RSelectObject pen(*dc, blackPen.GetSafeHandle());
    dc->MoveTo(rect.left, rect.bottom - 1);
    dc->LineTo(rect.right - 1, rect.bottom - 1);
    // LineTo leaves out its end point, so going to top - 1 makes the line cover the top row.
    dc->LineTo(rect.right - 1, rect.top - 1);
  } else {
    dc->Draw3dRect(&rect, black, highlight);
    RSelectObject pen(*dc, shadowPen.GetSafeHandle());
    // A second, inner line along the left and top, inside the black edge, deepens the sunken look.
    dc->MoveTo(rect.left + 1, rect.bottom - 3);
    dc->LineTo(rect.left + 1, rect.top + 1);
    dc->LineTo(rect.right - 2, rect.top + 1);
  }
}
