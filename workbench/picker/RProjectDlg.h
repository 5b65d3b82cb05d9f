// The first picker page: one button for each project group, open file and exit.
#pragma once

#include <functional>
#include <utility>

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
  // Escape on the page: the picker's own Cancel (it closes the picker from this page).
  void OnCancel() override;
  // What the open-file and exit buttons leave for the program once the picker has
  // closed: the command to post to the main frame, 0 for none.
  UINT GetPendingCommand() const { return fPendingCommand; }
  // Told first when the user chooses to open a file, before the open command can run.
  void SetOpenChoiceHandler(std::function<void()> handler) { fOpenChoiceHandler = std::move(handler); }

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
  UINT fPendingCommand = 0;
  std::function<void()> fOpenChoiceHandler;
};
