// The size box of the character settings dialog: when it loses the focus (to anything
// but the dialog's cancel button) with a size outside the allowed range, it says so,
// puts the last valid size back and keeps the focus.
#pragma once

#include "mfc/CComboBox.h"
#include "mfc/CString.h"

class RFontSizeCombo : public CComboBox {
 public:
  void SetLastValidText(const CString& text) { m_LastValidText = text; }
  const CString& GetLastValidText() const { return m_LastValidText; }

 protected:
  afx_msg void OnKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_LastValidText;
};
