// Maps errno values of file calls to the framework's error codes.
#pragma once

#include "FrameworkErrors.h"

namespace framework {

YException ErrorFromErrno(int error);

}  // namespace framework
