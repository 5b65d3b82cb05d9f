#include "RIndeterminateCheckBox.h"

BEGIN_MESSAGE_MAP(RIndeterminateCheckBox, CButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, &RIndeterminateCheckBox::OnClicked)
END_MESSAGE_MAP()

void RIndeterminateCheckBox::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  // The button must not cycle by itself: the click decides the state here.
  ModifyStyle(BS_TYPEMASK, BS_3STATE);
}

BOOL RIndeterminateCheckBox::OnClicked() {
  SetCheck(GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  return FALSE;
}
