// The first picker page: one button for each project group, open file and exit.
#pragma once

#include "RBitmapButton.h"
#include "RBitmapPPage.h"
#include "RProjectEntry.h"

class RProjectDlg : public RBitmapPPage {
 public:
  // Fills the group list from the current resource module the first time.
  RProjectDlg();

  void SetStartupOver(bool over) { fStartupOver = over; }
  int GetChosenGroup() const { return fChosenGroup; }
  int GetConstructionBitmap() const { return fConstructionBitmap; }
  void GroupChosen(int group);
  void OnOK() override;
  void OnCancel() override {}

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnGroupButton(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  RBitmapButton fButtons[kProjectEntryCount];
  RBitmapButton fDescription;
  int fChosenGroup = 0;
  int fConstructionBitmap = 0;
  bool fStartupOver = false;
};
