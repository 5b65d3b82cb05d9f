// The seam for cursors of modules: the window manager knows only the system
// cursors; the drawing area loads cursor resources and installs its loader here.
#pragma once

#include "win/base.h"

namespace win::detail {

// Loads cursor `name` (a string or an integer resource) of module `instance`;
// nullptr when the module has no such cursor.
using CursorLoader = HCURSOR (*)(HINSTANCE instance, LPCSTR name);
void SetCursorLoader(CursorLoader loader);

// The id (32512 for the arrow ...) of a system cursor handle, 0 for other handles.
int SystemCursorId(HCURSOR cursor);

}  // namespace win::detail
