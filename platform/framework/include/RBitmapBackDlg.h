// A dialog whose background is a bitmap resource, tiled from the top-left corner; its
// labels are drawn over it without a background, in the program's label font
// (framework::CreateLabelFont, RLabelFont.h) when the program names one.
#pragma once

#include "mfc/CDialog.h"
#include "mfc/CGdiObject.h"

class RBitmapBackDlg : public CDialog {
 public:
  // `backgroundId` 0 draws the dialog's ordinary background.
  RBitmapBackDlg(UINT templateId, UINT backgroundId = 10004, CWnd* parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  DECLARE_MESSAGE_MAP()

 private:
  UINT m_BackgroundId;
  CBitmap m_Background;
  CFont m_LabelFont;
};
