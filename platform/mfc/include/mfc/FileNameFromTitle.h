// A document's title as the file name a save dialog proposes.
#pragma once

#include "mfc/CString.h"

namespace zyl::mfc {

// Every character a file name cannot hold (a folder separator among them) becomes
// "-", so the whole title is proposed.
CString FileNameFromTitle(const CString& title);

}  // namespace zyl::mfc
