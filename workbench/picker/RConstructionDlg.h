// The picker page that chooses between a blank page and a ready-made.
#pragma once

#include "RBitmapButton.h"
#include "RBitmapPPage.h"
#include "RPagePicture.h"

class RConstructionDlg : public RBitmapPPage {
 public:
  RConstructionDlg() : RBitmapPPage(131) {}

  void SetGroup(int group);
  // 1 blank, 2 ready-made.
  void SelectOption(int choice);
  void OnOK() override;
  void OnCancel() override;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnBlank() { SelectOption(1); }
  afx_msg void OnReadyMade() { SelectOption(2); }
  DECLARE_MESSAGE_MAP()

 private:
  void UpdatePreview();

  RBitmapButton fOk, fBack, fBlank, fReadyMade;
  int fGroup = 0;
  RPagePicture fPreview;
  int fPreviewId = 0;
};
