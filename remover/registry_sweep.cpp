/*
 * Splits a value at its first backslash into a root name, looked up by exact match in a fixed
 * table, and a subkey, and deletes that subkey with everything below it.
 */
#include "registry_sweep.h"

#include <string>

#include "win/system/registry.h"

namespace sweepor {

std::optional<HKEY> registryRootNamed(std::string_view name) {
  static const struct {
    std::string_view name;
    HKEY root;
  } kRoots[] = {
      {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},   {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
      {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},   {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
      {"HKEY_USERS", HKEY_USERS},
  };
  for (const auto& root : kRoots) {
    if (root.name == name) return root.root;
  }
  return std::nullopt;
}

bool deleteRegistryKey(std::string_view value) {
  const size_t backslash = value.find('\\');
  if (backslash == std::string_view::npos) return false;
  const std::optional<HKEY> root = registryRootNamed(value.substr(0, backslash));
  const std::string subKey(value.substr(backslash + 1));
  // A value such as "HKEY_USERS\" gives an empty subkey; stopping here keeps the root itself from
  // being the target.
  if (!root || subKey.empty()) return false;
  return RegDeleteTreeA(*root, subKey.c_str()) == ERROR_SUCCESS;
}

}  // namespace sweepor
