// Bitmap buttons that keep their pressed look themselves: a toggle (the style
// buttons) and one of a group (the justification buttons). The page keeps the values
// and calls Toggle or Select from its click handlers; the buttons hold only the look.
#pragma once

#include "mfc/CBitmapButton.h"

class RPushlikeCheckBox : public CBitmapButton {
 public:
  // Pressed when it becomes checked; when cleared the releasing click sets the look.
  void Toggle();
  bool IsChecked() const { return m_Checked != 0; }

 protected:
  afx_msg void OnKillFocus(CWnd* newWnd);
  DECLARE_MESSAGE_MAP()

 private:
  int32_t m_Checked = 0;
};

class RPushlikeRadioButton : public CBitmapButton {
 public:
  RPushlikeRadioButton() = default;
  // `current` is the group's slot for its pressed button, kept by the page.
  explicit RPushlikeRadioButton(RPushlikeRadioButton** current) : m_pCurrent(current) {}
  // This button pressed, the one before released.
  void Select();

 protected:
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  RPushlikeRadioButton** m_pCurrent = nullptr;
  bool m_fMouseDown = false;
};
