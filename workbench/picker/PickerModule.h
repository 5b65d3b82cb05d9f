// The picker's resource library, "Picker.dll" from the program folder: loaded by the
// application at start-up and freed at its shut-down, the one copy every user of it
// shares.
#pragma once

#include "win/module.h"

// Loads the library unless it is loaded; null when it cannot load (the caller tells the
// user).
HMODULE LoadPickerModule();
void FreePickerModule();
// The loaded library; null before loading and after freeing.
HMODULE PickerModule();
