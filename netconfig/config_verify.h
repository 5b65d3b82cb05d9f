// Whether the parts of a configuration that an action needs are complete.
#pragma once

#include "comm_cfg.h"

namespace netweave {

// Longer than 4 characters, an '@' that is not the first character, and after that
// first '@' a '.' that neither follows it directly nor ends the address. At most
// `size` bytes are looked at.
bool isWellFormedAddress(const char* address, size_t size);

// `flags` (taken as 16 bits): 1 e-mail, 2 connection, 4 browser, 8 proxy (no check of
// its own). Flags 0 and 9 and above give 0; a check whose record or parameters are
// missing fails. Changes nothing.
int verifyConfiguration(const CommCfgRecord* record, const ConnectionParams* params, int flags);

}  // namespace netweave
