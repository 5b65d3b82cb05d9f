/*
 * Reads and writes numbers and strings under a registry key of the current user, turning failures
 * into a null key or a false result. The value methods go through GetKey and fail when no key is
 * open, and a getter assigns its output only after every check has passed, so a default placed
 * there beforehand survives.
 */
#include "RConfiguration.h"

#include <cstring>
#include <vector>

#include "win/system.h"

namespace framework {

// Only the creating path asks for write access. Setting or removing a value through a key opened
// with create false fails, and the method returns false.
HKEY OpenConfigurationKey(const char* keyName, bool create) {
  HKEY key = nullptr;
  LONG result;
  if (create) {
    DWORD disposition = 0;
    result = RegCreateKeyExA(HKEY_CURRENT_USER, keyName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                             &key, &disposition);
  } else {
    result = RegOpenKeyExA(HKEY_CURRENT_USER, keyName, 0, KEY_READ, &key);
  }
  return result == ERROR_SUCCESS ? key : nullptr;
}

void CloseConfigurationKey(HKEY key) {
  if (key) RegCloseKey(key);
}

}  // namespace framework

bool RTopLevelConfiguration::GetLongValue(const char* name, int32_t& value) const {
  if (!GetKey()) return false;
  DWORD type = 0;
  DWORD data = 0;
  DWORD size = sizeof data;
  if (RegQueryValueExA(GetKey(), name, nullptr, &type, reinterpret_cast<LPBYTE>(&data), &size) != ERROR_SUCCESS)
    return false;
  // The size alone proves nothing: a three-letter string with its terminator also fills four
  // bytes.
  if (type != REG_DWORD || size != sizeof data) return false;
  value = static_cast<int32_t>(data);
  return true;
}

bool RTopLevelConfiguration::GetStringValue(const char* name, RMBCString& value) const {
  if (!GetKey()) return false;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(GetKey(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
  // The first query only fetched the size. The additional zero byte ends the text even when it was
  // stored without a terminator.
  std::vector<BYTE> data(size + 1, 0);
  if (RegQueryValueExA(GetKey(), name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) return false;
  // The stored terminator, if any, is not part of the text.
  const char* text = reinterpret_cast<const char*>(data.data());
  value = RMBCString(text, static_cast<uint32_t>(strnlen(text, size)));
  return true;
}

bool RTopLevelConfiguration::SetLongValue(const char* name, int32_t value) {
  if (!GetKey()) return false;
  const DWORD data = static_cast<DWORD>(value);
  return RegSetValueExA(GetKey(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data) ==
         ERROR_SUCCESS;
}

bool RTopLevelConfiguration::SetStringValue(const char* name, const RMBCString& value) {
  if (!GetKey()) return false;
  // The length includes the terminator, as REG_SZ data should: "abc" is written as four bytes.
  return RegSetValueExA(GetKey(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetBuffer()),
                        value.GetDataLength() + 1) == ERROR_SUCCESS;
}

bool RTopLevelConfiguration::RemoveValue(const char* name) {
  if (!GetKey()) return false;
  return RegDeleteValueA(GetKey(), name) == ERROR_SUCCESS;
}
