// The display's screen as the drawing area needs it (device capabilities of the
// screen, the "DISPLAY" context).
#pragma once

#include "win/base.h"

namespace win::detail {

SIZE ScreenSize();
int ScreenColorDepth();  // bits per pixel
// True when the windows show on a desktop, false when they are kept in memory only
// (no desktop, one whose display cannot start, or ZYL_DISPLAY=headless).
bool ShowsRealWindows();

}  // namespace win::detail
