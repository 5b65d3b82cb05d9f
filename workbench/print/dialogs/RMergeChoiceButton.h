// The print dialog's merge-list button: its caption tells how many entries of the
// project's list are chosen out of how many, and a click opens the list editor (the
// list made first, of the kind the user picks, when the project has none) to change
// the entries and the choice before printing.
#pragma once

#include "mfc/CButton.h"

class CDialog;
class RProject;

class RMergeChoiceButton : public CButton {
 public:
  static constexpr int kId = 2030;

  // Placed right of the copies in `dialog` when the project has merge fields or its
  // document a list; otherwise no button is made.
  void Place(CDialog& dialog, RProject& project);
  // Runs the list editor; true when it ended with OK.
  bool EditList(RProject& project);
  void UpdateCaption(RProject& project);
};
