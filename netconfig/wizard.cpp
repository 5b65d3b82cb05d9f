#include "wizard.h"

namespace netweave {

// The wizard's dialogs need the dialog manager, which this build does not have yet:
// the wizard ends at once as if cancelled and leaves the record and parameters alone.
int runWizard(HINSTANCE, HWND, CommCfgRecord&, ConnectionParams&, int) { return 0; }

}  // namespace netweave
