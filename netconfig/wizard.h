// The configuration wizard behind comm_cfgConfigureDLL.
#pragma once

#include "comm_cfg.h"

namespace netweave {

// Runs the pages named by `flags` (1 e-mail, 2 connection, 4 browser, 8 proxy) over
// the record and the parameters; 1 when the last page shown ended with "Next".
int runWizard(HINSTANCE instance, HWND parent, CommCfgRecord& record, ConnectionParams& params, int flags);

}  // namespace netweave
