/*
 * Hands the bytes to the platform's safe save and turns a non-zero errno result into the
 * framework's own error code.
 */
#include "SafeSave.h"

#include <string_view>

#include "FileErrors.h"
#include "win/detail/safe_save.h"

namespace framework::detail {

YException SaveFile(const std::string& path, const void* data, size_t size) {
  const int error = win::detail::SafeSave(path, std::string_view(static_cast<const char*>(data), size));
  return error ? framework::ErrorFromErrno(error) : 0;
}

}  // namespace framework::detail
