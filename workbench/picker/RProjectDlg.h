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
  // The ring of Tab and the arrows; Alt+F4 presses the exit button.
  BOOL PreTranslateMessage(MSG* msg) override;
  afx_msg void OnGroupButton(UINT id);
  // A group button became current: the description picture shows what it makes.
  afx_msg LRESULT OnButtonCurrent(WPARAM button, LPARAM);
  // The buttons hide while the page is shown and appear once its background is drawn.
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  RBitmapButton fButtons[kProjectEntryCount];
  RBitmapButton fDescription;
  bool fButtonsShown = true;
  int fChosenGroup = 0;
  int fConstructionBitmap = 0;
  bool fStartupOver = false;
};
