// The measurements and the name of a custom label sheet, as the "Create Sticker File..."
// command asks for them (template 1703 of the main resource library).
#pragma once

#include "RProjectParams.h"
#include "mfc/CButton.h"
#include "mfc/CDialog.h"
#include "mfc/CString.h"

class RNewLabelDlg : public CDialog {
 public:
  explicit RNewLabelDlg(CWnd* parent = nullptr);

  // Type 43's record named and laid out by the fields: inches and counts as entered,
  // the maximum item count labels across times labels down. The laser state is not
  // part of it.
  RProjectParams GetLabelDefinition() const;
  // The label count of a valid record checked as the dialog checks a count: from 1 to
  // the places of its sheet (labels across times labels down). A refused count shows
  // the dialog's message.
  static bool AcceptsLabelCount(const RProjInfo& info);

  float fTopOffset = 0.0f;
  float fLeftOffset = 0.0f;
  float fHorizontalPitch = 0.0f;
  float fVerticalPitch = 0.0f;
  float fLabelWidth = 0.0f;
  float fLabelHeight = 0.0f;
  UINT fLabelsAcross = 0;
  UINT fLabelsDown = 0;
  int fLaserPaper = 0;
  CString fLabelName;
  CButton fLaserButton;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};
