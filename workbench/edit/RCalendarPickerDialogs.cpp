/*
 * Runs either picker with the picker library as resource module and turns the outcome into 1 for
 * OK, 0 for a cancelled dialog and -1 for one that could not be made.
 */
#include "RCalendarPickerDialogs.h"

#include "PickerModule.h"
#include "RCalMonthMDlg.h"
#include "mfc/ModuleState.h"

namespace {

constexpr int kNotMade = -1;

// The templates are the picker library's: it is the resource module for the whole run.
template <class Dialog>
int RunFromPicker(RCalendarStartDate& date) {
  HMODULE picker = PickerModule();
  if (picker == nullptr) return kNotMade;
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(picker);
  INT_PTR result = -1;
  try {
    Dialog dialog;
    result = dialog.DoModalForDate(date);
  } catch (...) {
    // The module is put back before the exception travels on, as later resource loads would
    // otherwise still go to the picker library.
    AfxSetResourceHandle(previous);
    throw;
  }
  AfxSetResourceHandle(previous);
  if (result == IDOK) return 1;
  return result == -1 ? kNotMade : 0;
}

}  // namespace

int RCalendarPickerDialogs::RunYearDialog(RCalendarStartDate& date) { return RunFromPicker<RCalYearMDlg>(date); }

int RCalendarPickerDialogs::RunMonthDialog(RCalendarStartDate& date) { return RunFromPicker<RCalMonthMDlg>(date); }
