// What the print preferences need of the print dialog of a kind, and the one place
// that makes those dialogs: the preferences ask the installed factory for the dialog
// of a template id, so the dialogs live apart from the preferences.
#pragma once

#include <functional>

#include "win/base.h"

class RPrintPrefs;

class RPrintDialogInterface {
 public:
  virtual ~RPrintDialogInterface() = default;
  // IDOK when printing goes on.
  virtual INT_PTR DoModal() = 0;
  virtual void EndDialog(int result) = 0;
  // Writes the dialog's values into `prefs`.
  virtual void StorePrintPrefs(RPrintPrefs& prefs) = 0;
  // The envelope dialog: a feed position chosen survives a cancelled print.
  virtual bool KeepsFeedPositionWhenCancelled() const { return false; }
};

// Makes the dialog of `templateId` over `prefs`, or null when there is none; the
// caller owns it.
using YPrintDialogFactory = std::function<RPrintDialogInterface*(UINT templateId, RPrintPrefs& prefs)>;

// The factory in force (none: no kind has a dialog). Null puts none back.
void SetPrintDialogFactory(YPrintDialogFactory factory);
RPrintDialogInterface* CreatePrintDialogFor(UINT templateId, RPrintPrefs& prefs);
