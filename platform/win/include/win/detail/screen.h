// The display's screen as the drawing area needs it (device capabilities of the
// screen, the "DISPLAY" context).
#pragma once

#include "win/base.h"

namespace win::detail {

SIZE ScreenSize();
int ScreenColorDepth();  // bits per pixel

}  // namespace win::detail
