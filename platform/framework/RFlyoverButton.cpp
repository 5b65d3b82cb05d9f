/*
 * Draws a bitmap button that lights up under the mouse and can be held down by its owner.
 * OnMouseMove turns the highlight on and tells the parent, while ReleaseButton clears both states.
 * Each state change repaints through DrawItem.
 */
#include "RFlyoverButton.h"

BEGIN_MESSAGE_MAP(RFlyoverButton, RBitmapButton)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

BOOL RFlyoverButton::LoadBitmaps(int32_t up, int32_t down, int32_t focus, int32_t disabled, int32_t highlight) {
  // The old bitmap must go first, because the object can hold only one handle at a time.
  m_bitmapHighlight.DeleteObject();
  if (highlight >= 0) m_bitmapHighlight.LoadBitmap(static_cast<UINT>(highlight));
  return RBitmapButton::LoadBitmaps(up, down, focus, disabled, -1);
}

void RFlyoverButton::SetHighlight(bool on) {
  if (m_fHighlighted == on) return;
  m_fHighlighted = on;
  // The state may be set before the window exists; then there is nothing to repaint.
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void RFlyoverButton::SetButtonStatus(bool down) {
  if (m_fDown == down) return;
  m_fDown = down;
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void RFlyoverButton::ReleaseButton() {
  SetButtonStatus(false);
  SetHighlight(false);
}

void RFlyoverButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  // Works on a copy so that the forced selected state does not reach the caller's structure.
  DRAWITEMSTRUCT item = *drawItem;
  if (m_fDown) item.itemState |= ODS_SELECTED;
  if (m_fHighlighted && !m_fDown && m_bitmapHighlight.GetSafeHandle() != nullptr) {
    HDC memory = ::CreateCompatibleDC(item.hDC);
    HGDIOBJ old = ::SelectObject(memory, m_bitmapHighlight.GetSafeHandle());
    const RECT& rect = item.rcItem;
    ::BitBlt(item.hDC, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    return;
  }
  RBitmapButton::DrawItem(&item);
}

void RFlyoverButton::OnMouseMove(UINT flags, CPoint point) {
  // The parent is told once per highlight, not on every move; the message goes out again only
  // after the highlight has been cleared.
  if (!m_fHighlighted) {
    SetHighlight(true);
    if (CWnd* parent = GetParent()) parent->SendMessage(kFlyoverButtonMessage, reinterpret_cast<WPARAM>(GetSafeHwnd()), 1);
  }
  RBitmapButton::OnMouseMove(flags, point);
}
