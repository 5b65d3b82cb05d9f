// The connection page's handling of the time-out: the default it proposes, and
// whether the user's time-out no longer follows it.
#pragma once

#include "comm_cfg.h"

namespace netweave {

// Unless the record's "override default timeout" is "1", sets the time-out to the
// default (string 1 of `instance`); the first time in the process, the time-out the
// caller passed in is remembered.
void proposeDefaultTimeout(HINSTANCE instance, const CommCfgRecord& record, ConnectionParams& params);

// After the page ended with "Next": unless already "1", "override default timeout"
// becomes "1" when a time-out was remembered and the time-out differs from it.
void noteOverriddenTimeout(CommCfgRecord& record, const ConnectionParams& params);

// Forgets the remembered time-out, as in a new process (for tests).
void forgetRememberedTimeout();

}  // namespace netweave
