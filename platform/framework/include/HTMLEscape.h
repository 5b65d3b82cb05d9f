// Text for HTML pages, shared by every writer of one.
#pragma once

#include "RMBCString.h"

namespace framework {

// Text with &, <, > and " replaced by their entities, for text and quoted attribute
// values; other bytes are kept as they are.
RMBCString EscapeHTML(const RMBCString& text);

}  // namespace framework
