// A copy of the text plug-in with test entries that run its dialogs, so that a
// dialog and the text components of its preview come from the same module.
#include "RTextSettings.h"
#include "RWordBallonDialog.h"

#define PROBE_ENTRY extern "C" __attribute__((visibility("default")))

PROBE_ENTRY INT_PTR ProbeRunWordBallonDialog(RTextViewSettings* record) {
  RWordBallonDialog dialog(record);
  return dialog.DoModal();
}
