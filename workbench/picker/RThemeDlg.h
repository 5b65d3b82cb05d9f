// The picker page that chooses the theme of the ready-mades for most project groups,
// and for post cards the paper size.
#pragma once

#include <cstdint>

#include "RBitmapStatic.h"
#include "RThemePage.h"

class RThemeDlg : public RThemePage {
 public:
  RThemeDlg();

  void SetPaperRegion(uint32_t region) { fPaperRegion = region; }
  // Fills the paper combo box for group `group`, which the grid then follows.
  void FillForGroup(int group);
  void FillGrid();
  int GetPaperSize() const;
  void OnOK() override;
  void OnCancel() override;

 protected:
  BOOL OnInitDialog() override;
  // With the paper combo box while it is shown.
  std::vector<int> KeyboardRing() const override;

 private:
  RBitmapStatic fPaperLabel;
  int fGroup = 0;
  uint32_t fPaperRegion = 1;
};
