// The framework throws the system's error codes (ErrorCodes.h) as unsigned 32-bit
// values: `throw YException(kErrEndOfData)`.
#pragma once

#include <cstdint>

#include "ErrorCodes.h"

typedef uint32_t YException;
