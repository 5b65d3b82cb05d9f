// A copy of the text plug-in with test entries that run its dialogs, so that a
// dialog and the text components of its preview come from the same module.
#include "REditTextSettingsDlg.h"
#include "RFontSizeInfo.h"
#include "RTextSettings.h"
#include "RWordBallonDialog.h"

#define PROBE_ENTRY extern "C" __attribute__((visibility("default")))

PROBE_ENTRY INT_PTR ProbeRunWordBallonDialog(RTextViewSettings* record) {
  RWordBallonDialog dialog(record);
  return dialog.DoModal();
}

// The character settings dialog through its holder; on OK the record takes its values.
PROBE_ENTRY INT_PTR ProbeRunCharacterSettingsDlg(RCharacterSettings* record, const RFontSizeInfo* sizes) {
  REditTextSettingsDlg holder(*record, sizes);
  if (!holder.DoModal()) return IDCANCEL;
  holder.GetSettings(*record);
  return IDOK;
}
