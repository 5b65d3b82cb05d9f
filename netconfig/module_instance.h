// The library's own module handle, from which its strings and dialogs are loaded.
#pragma once

#include "win/base.h"

namespace netweave {

HINSTANCE moduleInstance();

}  // namespace netweave
