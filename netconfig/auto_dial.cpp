/*
 * Decides whether the system dials by itself, from three registry reads under HKEY_CURRENT_USER.
 * The switch is read first, then the name of the connection, then that name is looked up among the
 * listed connections. The first check that fails ends the search, and a key or value that cannot
 * be read counts as a no.
 */
#include "auto_dial.h"

#include <cstring>

#include "win/system/registry.h"

namespace netweave {

namespace {

constexpr char kInternetSettings[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

bool autoDialEnabled() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kInternetSettings, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  BYTE value[4] = {};
  DWORD size = sizeof value;
  const LONG result = RegQueryValueExA(key, "EnableAutodial", nullptr, nullptr, value, &size);
  RegCloseKey(key);
  // The type is not checked: four bytes 01 00 00 00 count as on whether stored as a number or as
  // binary. A value longer than four bytes fails the query and counts as off.
  return result == ERROR_SUCCESS && (value[0] | value[1] | value[2] | value[3]) != 0;
}

bool profileName(std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "RemoteAccess", 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  char value[256];
  DWORD type = REG_NONE;
  DWORD size = sizeof value;
  const LONG result =
      RegQueryValueExA(key, "InternetProfile", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_SZ) return false;
  // A registry string may be stored without its final zero, so the length is bounded by the size
  // returned.
  name.assign(value, strnlen(value, size));
  return !name.empty();
}

bool connectionListed(const std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "RemoteAccess\\Addresses", 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  BYTE value[256];
  DWORD size = sizeof value;
  // Only the presence of the value matters; its data is dropped.
  const LONG result = RegQueryValueExA(key, name.c_str(), nullptr, nullptr, value, &size);
  RegCloseKey(key);
  // A value too large for the buffer is there all the same.
  return result == ERROR_SUCCESS || result == ERROR_MORE_DATA;
}

}  // namespace

bool autoDialInForce(std::string* connection) {
  std::string name;
  if (!autoDialEnabled() || !profileName(name) || !connectionListed(name)) return false;
  if (connection) *connection = name;
  return true;
}

}  // namespace netweave
