// A copy of the text plug-in with test entries that run its dialogs, so that a
// dialog and the text components of its preview come from the same module.
#include "RCharacterSettingsDlg.h"
#include "RFontSizeInfo.h"
#include "RTextSettings.h"
#include "RWordBallonDialog.h"

#define PROBE_ENTRY extern "C" __attribute__((visibility("default")))

PROBE_ENTRY INT_PTR ProbeRunWordBallonDialog(RTextViewSettings* record) {
  RWordBallonDialog dialog(record);
  return dialog.DoModal();
}

// Runs the dialog on the record as the text settings holder does: loaded, run, and
// on OK stored back.
PROBE_ENTRY INT_PTR ProbeRunCharacterSettingsDlg(RCharacterSettings* record, const RFontSizeInfo* sizes) {
  RCharacterSettingsDlg dialog;
  dialog.LoadFromSettings(*record, sizes);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) dialog.StoreToSettings(*record);
  return result;
}
