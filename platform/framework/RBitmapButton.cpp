/*
 * Draws an owner-drawn button from bitmaps, or as a plain raised or sunken face, with an optional
 * caption. It also tracks which button the mouse or the focus reached last: both handlers go
 * through BecomeCurrent, which updates the shared s_pCurrent and tells the parent window.
 */
#include "RBitmapButton.h"

#include "mfc/CDC.h"
#include "win/controls.h"

RBitmapButton* RBitmapButton::s_pCurrent = nullptr;

BEGIN_MESSAGE_MAP(RBitmapButton, CBitmapButton)
  ON_WM_MOUSEMOVE()
  ON_WM_SETFOCUS()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

RBitmapButton::~RBitmapButton() {
  // The static pointer must not outlive the object; OnDestroy clears it earlier, when only the
  // window goes away.
  if (s_pCurrent == this) s_pCurrent = nullptr;
}

BOOL RBitmapButton::LoadBitmaps(int32_t up, int32_t down, int32_t focus, int32_t disabled, int32_t) {
  // Negative ids mean that there is no such image and become 0, the value the base class takes for
  // an absent one. The fifth id is accepted but ignored.
  auto id = [](int32_t value) { return value < 0 ? 0u : static_cast<UINT>(value); };
  return CBitmapButton::LoadBitmaps(id(up), id(down), id(focus), id(disabled));
}

void RBitmapButton::SetDisplayOptions(bool drawFromBitmaps, bool drawCaption) {
  if (m_fDrawFromBitmaps == drawFromBitmaps && m_fDrawCaption == drawCaption) return;
  m_fDrawFromBitmaps = drawFromBitmaps;
  m_fDrawCaption = drawCaption;
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void RBitmapButton::PreSubclassWindow() {
  CBitmapButton::PreSubclassWindow();
  // BS_OWNERDRAW is one of the values within BS_TYPEMASK, so the old type has to be cleared first.
  // Without this style Windows would not ask for DrawItem.
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

void RBitmapButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  CDC* dc = CDC::FromHandle(drawItem->hDC);
  CRect rect(drawItem->rcItem);
  // The base class needs its main bitmap in order to draw, so a button without one gets the plain
  // face even when bitmaps are wanted.
  if (m_fDrawFromBitmaps && m_bitmap.GetSafeHandle() != nullptr) {
    CBitmapButton::DrawItem(drawItem);
  } else {
    dc->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    dc->DrawEdge(&rect, (drawItem->itemState & ODS_SELECTED) != 0 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  }
  // With bitmaps switched off the caption is drawn regardless of its own flag, since the face
  // would otherwise be blank.
  if (m_fDrawCaption || !m_fDrawFromBitmaps) {
    CString caption;
    GetWindowText(caption);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(caption, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void RBitmapButton::BecomeCurrent() {
  // Mouse moves arrive continually; this keeps the parent to one message per change of button.
  if (s_pCurrent == this) return;
  s_pCurrent = this;
  if (CWnd* parent = GetParent()) parent->SendMessage(kBitmapButtonCurrent, reinterpret_cast<WPARAM>(GetSafeHwnd()), 0);
}

void RBitmapButton::OnMouseMove(UINT flags, CPoint point) {
  BecomeCurrent();
  CBitmapButton::OnMouseMove(flags, point);
}

void RBitmapButton::OnSetFocus(CWnd* oldWnd) {
  BecomeCurrent();
  CBitmapButton::OnSetFocus(oldWnd);
}

void RBitmapButton::OnDestroy() {
  if (s_pCurrent == this) s_pCurrent = nullptr;
  CBitmapButton::OnDestroy();
}
