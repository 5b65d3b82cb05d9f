/*
 * Reads and writes named settings by section, through the Windows profile functions for an INI
 * file or through the registry when a key was given. Registry access opens the section's sub-key
 * for each call and closes it again. Numbers are written as decimal text in both stores, while
 * reading from the registry also accepts binary values. The object keeps just the location pointer
 * and the key handle, so both must outlive it. Failed registry reads and writes are traced.
 */
#include "settings_place.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cObject.h"
#include "win/system/files.h"
#include "win/system/profile.h"

namespace netcore {

namespace {

// The default that tells a missing INI text from an empty one.
constexpr char kMissing[] = "~";

// The field always ends with a zero unless its size is 0, where size - 1 would wrap around. Ten
// characters into a field of 8 store seven and the zero.
void copyCut(char* field, size_t size, const char* text, size_t length) {
  if (size == 0) return;
  if (length >= size) length = size - 1;
  std::memcpy(field, text, length);
  field[length] = '\0';
}

// Asks for the size first and then for the data. `error` hands the registry's code back to the
// caller, including the failure when the value has grown between the two calls.
bool queryRegistryBytes(HKEY key, const char* name, std::vector<BYTE>& bytes, DWORD& type, LONG& error) {
  DWORD size = 0;
  error = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
  if (error != ERROR_SUCCESS) return false;
  bytes.resize(size);
  error = RegQueryValueExA(key, name, nullptr, &type, bytes.data(), &size);
  if (error != ERROR_SUCCESS) return false;
  // The second call reports how many bytes it really stored, which can be fewer than first
  // announced.
  bytes.resize(size);
  return true;
}

bool isStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

std::string sectionKeyPath(const char* location, const char* section) {
  return std::string(location) + "\\" + section;
}

}  // namespace

// The first byte decides the form, not the registry type. "60" gives 60; the bytes 10 27 00 00 do
// not start with a digit and give 0x2710, which is 10000. On false, `value` is untouched.
bool queryRegistryNumber(HKEY key, const char* name, uint32_t& value) {
  std::vector<BYTE> bytes;
  DWORD type = REG_NONE;
  LONG error = ERROR_SUCCESS;
  if (!queryRegistryBytes(key, name, bytes, type, error) || bytes.empty()) return false;
  if (bytes[0] >= '0' && bytes[0] <= '9') {
    // Registry data need not end with a zero; the string adds the one that strtoull needs.
    const std::string text(bytes.begin(), bytes.end());
    value = static_cast<uint32_t>(std::strtoull(text.c_str(), nullptr, 10));
    return true;
  }
  if (bytes.size() < 4) return false;
  value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
          static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  return true;
}

bool queryRegistryText(HKEY key, const char* name, char* text, size_t size) {
  std::vector<BYTE> bytes;
  DWORD type = REG_NONE;
  LONG error = ERROR_SUCCESS;
  if (!queryRegistryBytes(key, name, bytes, type, error) || !isStringType(type)) return false;
  const auto* start = reinterpret_cast<const char*>(bytes.data());
  // strnlen stays within the bytes read even when no terminator was stored. Of a REG_MULTI_SZ
  // value only the first string is taken.
  copyCut(text, size, start, strnlen(start, bytes.size()));
  return true;
}

bool SettingsPlace::fileExists() const {
  const DWORD attributes = GetFileAttributesA(mLocation);
  // A directory of that name does not count as a file.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Any failure to open the sub-key for reading, denied access included, counts as not existing.
bool SettingsPlace::sectionExists(const char* section) const {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(mKey, sectionKeyPath(mLocation, section).c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(opened);
  return true;
}

void SettingsPlace::readText(const char* section, const char* name, char* field, size_t size) const {
  if (isIniFile()) {
    // One byte more than the field, so that a cut value is not mistaken for the missing mark: for
    // a field of 2, "~ab" is read as "~a", where a buffer of 2 would give just "~".
    std::vector<char> buffer(size + 1);
    GetPrivateProfileStringA(section, name, kMissing, buffer.data(), static_cast<DWORD>(buffer.size()), mLocation);
    const bool missing = std::strcmp(buffer.data(), kMissing) == 0;
    copyCut(field, size, missing ? "" : buffer.data(), missing ? 0 : std::strlen(buffer.data()));
    return;
  }
  const std::string path = sectionKeyPath(mLocation, section);
  HKEY opened = nullptr;
  LONG error = RegOpenKeyExA(mKey, path.c_str(), 0, KEY_READ, &opened);
  if (error == ERROR_SUCCESS) {
    std::vector<BYTE> bytes;
    DWORD type = REG_NONE;
    // A failed query leaves its code in `error`, which the trace after the key is closed reports.
    // Unlike queryRegistryText, this accepts a value of any type.
    if (queryRegistryBytes(opened, name, bytes, type, error)) {
      const auto* start = reinterpret_cast<const char*>(bytes.data());
      copyCut(field, size, start, strnlen(start, bytes.size()));
    }
    RegCloseKey(opened);
  }
  if (error != ERROR_SUCCESS) {
    traceText("[M] Warning: registry key %s\\%s not retrieved.  Error = %ld\n", path.c_str(), name,
              static_cast<long>(error));
  }
}

void SettingsPlace::readNumber(const char* section, const char* name, uint32_t& value) const {
  if (isIniFile()) {
    char buffer[32];
    GetPrivateProfileStringA(section, name, kMissing, buffer, sizeof buffer, mLocation);
    value = std::strcmp(buffer, kMissing) == 0 ? 0 : static_cast<uint32_t>(std::strtoull(buffer, nullptr, 10));
    return;
  }
  const std::string path = sectionKeyPath(mLocation, section);
  HKEY opened = nullptr;
  LONG error = RegOpenKeyExA(mKey, path.c_str(), 0, KEY_READ, &opened);
  if (error == ERROR_SUCCESS) {
    // queryRegistryNumber returns no error code, so every failure, a value that is too short
    // included, is traced as not found.
    if (!queryRegistryNumber(opened, name, value)) error = ERROR_FILE_NOT_FOUND;
    RegCloseKey(opened);
  }
  if (error != ERROR_SUCCESS) {
    traceText("[M] Warning: registry key %s\\%s not retrieved.  Error = %ld\n", path.c_str(), name,
              static_cast<long>(error));
  }
}

bool SettingsPlace::writeText(const char* section, const char* name, const char* text) const {
  if (isIniFile()) return WritePrivateProfileStringA(section, name, text, mLocation) != FALSE;
  HKEY created = nullptr;
  // Opens the section's key, or creates it when it does not exist yet.
  LONG error = RegCreateKeyExA(mKey, sectionKeyPath(mLocation, section).c_str(), 0, nullptr,
                               REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &created, nullptr);
  if (error == ERROR_SUCCESS) {
    // The stored length includes the terminating zero, as REG_SZ expects. `text` must not be null
    // here because its length is taken.
    error = RegSetValueExA(created, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                           static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(created);
  }
  if (error != ERROR_SUCCESS) {
    traceText("[M] Warning: registry key %s\\%s (%s = %s) not created.  Error = %ld\n", mLocation, section, name,
              text, static_cast<long>(error));
    return false;
  }
  return true;
}

bool SettingsPlace::writeNumber(const char* section, const char* name, uint32_t value) const {
  // The largest value, 4294967295, takes ten digits and the zero. In the registry it is stored as
  // a string, which queryRegistryNumber recognises by its leading digit.
  char text[16];
  std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(value));
  return writeText(section, name, text);
}

}  // namespace netcore
