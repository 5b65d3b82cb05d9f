// The picker's resource library, loaded once from the program folder.
#pragma once

#include "win/module.h"

// The module of "Picker.dll"; null, after alerting string 10345, when it cannot load.
HMODULE PickerModule();
