/*
 * Keeps the pushed look of bitmap buttons through BM_SETSTATE; radio buttons of a group share one
 * slot holding the pressed button, so a new Select can release the old one.
 */
#include "RPushlikeButtons.h"

BEGIN_MESSAGE_MAP(RPushlikeCheckBox, CBitmapButton)
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void RPushlikeCheckBox::Toggle() {
  m_Checked = m_Checked != 0 ? 0 : 1;
  if (m_Checked != 0) SendMessage(BM_SETSTATE, 1, 0);
}

void RPushlikeCheckBox::OnKillFocus(CWnd*) {}

BEGIN_MESSAGE_MAP(RPushlikeRadioButton, CBitmapButton)
  ON_WM_KILLFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void RPushlikeRadioButton::Select() {
  if (m_pCurrent == nullptr) return;
  RPushlikeRadioButton* current = *m_pCurrent;
  // The slot may name a button whose window is gone, so its handle is checked before sending.
  if (current != nullptr && current != this && current->GetSafeHwnd() != nullptr) current->SendMessage(BM_SETSTATE, 0, 0);
  SendMessage(BM_SETSTATE, 1, 0);
  *m_pCurrent = this;
}

void RPushlikeRadioButton::OnKillFocus(CWnd*) {}

void RPushlikeRadioButton::OnLButtonDown(UINT, CPoint) {
  m_fMouseDown = true;
  Default();
}

void RPushlikeRadioButton::OnLButtonUp(UINT, CPoint) {
  m_fMouseDown = false;
  Default();
}

void RPushlikeRadioButton::OnMouseMove(UINT, CPoint) {
  // Moves during a press stay away from the default handling.
  if (!m_fMouseDown) Default();
}
