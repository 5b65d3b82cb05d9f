// The compensation degree, in percent, with no limits.
#pragma once

#include "mfc/CDialog.h"

// The caller passes in the current percentage, runs the dialog and reads GetPercent afterwards; a
// cancelled dialog leaves the value passed in.
class CCompDegree : public CDialog {
 public:
  static constexpr UINT kTemplateId = 14005, kDegree = 1001;

  explicit CCompDegree(float percent, CWnd* parent = nullptr) : CDialog(kTemplateId, parent), m_Percent(percent) {}
  float GetPercent() const { return m_Percent; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  DECLARE_MESSAGE_MAP()

 private:
  float m_Percent;
};
