// The picker page that chooses the theme of photo projects.
#pragma once

#include "RThemePage.h"

class RPhotoThemeDlg : public RThemePage {
 public:
  RPhotoThemeDlg();

  void FillGrid();
  void OnOK() override;
  void OnCancel() override;
};
