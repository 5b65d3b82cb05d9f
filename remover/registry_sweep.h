// Deleting the registry keys that UNINSTREG entries name, as ROOT\subkey.
#pragma once

#include <optional>
#include <string_view>

#include "win/base.h"

namespace sweepor {

// The predefined root whose name is exactly `name`: "HKEY_CLASSES_ROOT",
// "HKEY_CURRENT_CONFIG", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE" or "HKEY_USERS".
// A longer or shorter name, or one in another case, is no root.
std::optional<HKEY> registryRootNamed(std::string_view name);

// Deletes the subkey (everything after the first backslash) of the root named
// before it. Nothing is deleted when the part before the first
// backslash is no root name, or when there is no subkey. The key goes with all its
// subkeys. True when a key went.
bool deleteRegistryKey(std::string_view value);

}  // namespace sweepor
