// A label drawn over a dialog's picture: its text without a background of its own, and
// clicks told to the parent as NM_CLICK and NM_DBLCLK notifications.
#pragma once

#include "mfc/CStatic.h"

class RBitmapStatic : public CStatic {
 public:
  RBitmapStatic() = default;

  // Changes the text, repainting only when it differs.
  void SetText(const CString& text);
  // The same, drawn at once.
  void ChangeStaticText(const CString& text);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void Notify(int code);
  // The DrawText alignment of the control's style.
  UINT Alignment() const;

  bool m_fPressed = false;
  LONG m_LastPressTime = 0;
  CPoint m_LastPress;
};
