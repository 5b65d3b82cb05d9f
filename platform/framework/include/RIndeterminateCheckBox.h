// A check box with a third, indeterminate state (2) that only the program sets, for a
// setting that differs among the selected objects; a click makes it checked, and then
// toggles between checked and unchecked.
#pragma once

#include "mfc/CButton.h"
#include "mfc/CGdiObject.h"

class RIndeterminateCheckBox : public CButton {
 public:
  RIndeterminateCheckBox() = default;

  // Shows the box as a push-like button with a picture: `image` while checked or not,
  // `mixedImage` in the indeterminate state. False when a picture does not load (the
  // box then keeps its text).
  BOOL LoadBitmaps(UINT image, UINT mixedImage);

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Passes the click on to the parent as well.
  afx_msg BOOL OnClicked();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowImageFor(WPARAM state);

  CBitmap m_Image;
  CBitmap m_MixedImage;
};
