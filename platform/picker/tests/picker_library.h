// The picker library loaded once for all tests, the way the program loads it.
#pragma once

#include "win/module.h"

namespace picker_tests {

// Picker.dll from the application folder; fails the calling test when it is missing.
HMODULE Library();

}  // namespace picker_tests
