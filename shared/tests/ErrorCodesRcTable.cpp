// The error codes as a resource script sees them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#define RC_INVOKED
#include "ErrorCodes.h"
#undef RC_INVOKED

#include "ErrorCodesNames.h"

std::vector<std::pair<std::string, uint32_t>> ResourceScriptErrorCodes() {
#define ZYL_ERROR_ENTRY(name) {#name, static_cast<uint32_t>(name)},
  return {ZYL_FOR_EACH_ERROR_CODE(ZYL_ERROR_ENTRY)};
#undef ZYL_ERROR_ENTRY
}
