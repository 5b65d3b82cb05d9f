// The framework's safe save: a file written whole or not at all, through the
// platform's safe save (win/detail/safe_save.h, which also has the test seam).
#pragma once

#include <cstddef>
#include <string>

#include "FrameworkErrors.h"

namespace framework::detail {

// Saves `size` bytes over `path` (UTF-8). 0, or the framework's code for the failure.
YException SaveFile(const std::string& path, const void* data, size_t size);

}  // namespace framework::detail
