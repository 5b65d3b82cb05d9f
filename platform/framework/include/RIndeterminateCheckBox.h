// A check box with a third, indeterminate state (2) that only the program sets, for a
// setting that differs among the selected objects; a click makes it checked, and then
// toggles between checked and unchecked.
#pragma once

#include "mfc/CButton.h"

class RIndeterminateCheckBox : public CButton {
 public:
  RIndeterminateCheckBox() = default;

 protected:
  void PreSubclassWindow() override;
  // Passes the click on to the parent as well.
  afx_msg BOOL OnClicked();
  DECLARE_MESSAGE_MAP()
};
