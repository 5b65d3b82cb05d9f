// The common controls' classes are registered as the library loads, so that
// dialog templates naming them work without an explicit initialisation.
#include "common_internal.h"

namespace {

struct Registration {
  Registration() {
    using namespace win::commctrl;
    RegisterProgressClass();
    RegisterTrackbarClass();
    RegisterUpDownClass();
    RegisterTabClass();
    RegisterTreeViewClass();
    RegisterListViewClass();
    RegisterMonthCalendarClass();
    RegisterToolTipClass();
    RegisterRichEditClasses();
    RegisterAnimateClass();
  }
} registration;

}  // namespace

void InitCommonControls() {}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  return init && init->dwSize == sizeof(INITCOMMONCONTROLSEX);
}
