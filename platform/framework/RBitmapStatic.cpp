#include "RBitmapStatic.h"

#include <cstdlib>

#include "mfc/CDC.h"
#include "win/commctrl.h"

BEGIN_MESSAGE_MAP(RBitmapStatic, CStatic)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_NCHITTEST()
END_MESSAGE_MAP()

void RBitmapStatic::SetText(const CString& text) {
  CString present;
  GetWindowText(present);
  if (present == text) return;
  SetWindowText(text);
  // Without a background of its own, the old text goes only when the parent draws
  // again what lies behind the label.
  if (CWnd* parent = GetParent()) {
    CRect area;
    GetWindowRect(&area);
    parent->ScreenToClient(&area);
    parent->InvalidateRect(&area, TRUE);
  }
  Invalidate();
}

void RBitmapStatic::ChangeStaticText(const CString& text) {
  SetText(text);
  UpdateWindow();
}

BOOL RBitmapStatic::OnEraseBkgnd(CDC*) { return TRUE; }

void RBitmapStatic::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(GetSafeHwnd(), &paint);
  if (dc != nullptr) {
    CString text;
    GetWindowText(text);
    CRect client;
    GetClientRect(&client);
    CDC* cdc = CDC::FromHandle(dc);
    HGDIOBJ oldFont = nullptr;
    if (HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))) oldFont = ::SelectObject(dc, font);
    cdc->SetBkMode(TRANSPARENT);
    cdc->DrawText(text, &client, Alignment() | DT_WORDBREAK);
    if (oldFont != nullptr) ::SelectObject(dc, oldFont);
  }
  ::EndPaint(GetSafeHwnd(), &paint);
}

// Centred and right-aligned labels keep their place as their style gives it.
UINT RBitmapStatic::Alignment() const {
  switch (GetStyle() & SS_TYPEMASK) {
    case SS_CENTER: return DT_CENTER;
    case SS_RIGHT: return DT_RIGHT;
    default: return DT_LEFT;
  }
}

// A label that names a choice takes its clicks, whatever its style says.
LRESULT RBitmapStatic::OnNcHitTest(CPoint) { return HTCLIENT; }

void RBitmapStatic::Notify(int code) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  NMHDR header{};
  header.hwndFrom = GetSafeHwnd();
  header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  header.code = static_cast<UINT>(code);
  parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// The static class has no double clicks of its own: a second press soon enough and
// near enough to the first one is one.
void RBitmapStatic::OnLButtonDown(UINT, CPoint point) {
  const LONG time = ::GetMessageTime();
  const bool second = m_fPressed && static_cast<ULONG>(time - m_LastPressTime) <= ::GetDoubleClickTime() &&
                      std::abs(point.x - m_LastPress.x) <= ::GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(point.y - m_LastPress.y) <= ::GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  m_fPressed = !second;
  m_LastPressTime = time;
  m_LastPress = point;
  Notify(second ? NM_DBLCLK : NM_CLICK);
}

void RBitmapStatic::OnLButtonDblClk(UINT, CPoint) { Notify(NM_DBLCLK); }
