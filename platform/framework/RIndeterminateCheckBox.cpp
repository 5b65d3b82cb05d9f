/*
 * Drives a three-state button that shows one of two bitmaps. Each BM_SETCHECK passes through
 * WindowProc, which swaps the picture before the button handles the message, so a state set by a
 * click or by other code brings its own image.
 */
#include "RIndeterminateCheckBox.h"

BEGIN_MESSAGE_MAP(RIndeterminateCheckBox, CButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, &RIndeterminateCheckBox::OnClicked)
END_MESSAGE_MAP()

void RIndeterminateCheckBox::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  // The button must not cycle by itself: the click decides the state here.
  ModifyStyle(BS_TYPEMASK, BS_3STATE);
}

BOOL RIndeterminateCheckBox::LoadBitmaps(UINT image, UINT mixedImage) {
  m_Image.DeleteObject();
  m_MixedImage.DeleteObject();
  if (!m_Image.LoadBitmap(image) || !m_MixedImage.LoadBitmap(mixedImage)) {
    m_Image.DeleteObject();
    m_MixedImage.DeleteObject();
    return FALSE;
  }
  ModifyStyle(0, BS_BITMAP | BS_PUSHLIKE);
  ShowImageFor(GetCheck());
  return TRUE;
}

void RIndeterminateCheckBox::ShowImageFor(WPARAM state) {
  if (m_Image.GetSafeHandle() == nullptr || GetSafeHwnd() == nullptr) return;
  // Unchecked and checked share one image; only the mixed state has its own.
  const CBitmap& shown = state == BST_INDETERMINATE ? m_MixedImage : m_Image;
  CWnd::WindowProc(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(shown.GetSafeHandle()));
}

LRESULT RIndeterminateCheckBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BM_SETCHECK) ShowImageFor(wParam);
  return CButton::WindowProc(message, wParam, lParam);
}

BOOL RIndeterminateCheckBox::OnClicked() {
  // Mixed and unchecked both become checked, so a click cannot lead to the mixed state.
  SetCheck(GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  // FALSE lets the parent window handle the click as well.
  return FALSE;
}
