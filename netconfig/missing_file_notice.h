// Telling the user that a file the library needs is missing.
#pragma once

#include "win/base.h"

namespace netweave {

// Dialog 110 ("Cannot Find Required File") of the library's resources with the path in
// its text, or a message box of that title and text when the dialog cannot be shown.
// Returns when the user has closed it; a null path shows as empty.
void reportMissingFile(HINSTANCE instance, const char* path);

}  // namespace netweave
