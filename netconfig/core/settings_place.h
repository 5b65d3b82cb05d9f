// One place where the core's settings live: an INI file, or a sub-key path under an
// open registry key in which each section is a sub-key. The storage rules are
// described in cCommParams.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/base.h"
#include "win/system/registry.h"

namespace netcore {

class SettingsPlace {
 public:
  // `key` null means `location` is an INI file.
  SettingsPlace(const char* location, HKEY key) : mLocation(location), mKey(key) {}

  bool isIniFile() const { return mKey == nullptr; }
  bool fileExists() const;
  bool sectionExists(const char* section) const;

  // Into a field of `size` bytes, cut to fit. An INI file gives empty for a missing
  // value; the registry leaves the field as it was.
  void readText(const char* section, const char* name, char* field, size_t size) const;
  // An INI file gives 0 for a missing value; the registry leaves `value` as it was.
  void readNumber(const char* section, const char* name, uint32_t& value) const;

  // false when the value could not be written.
  bool writeText(const char* section, const char* name, const char* text) const;
  bool writeNumber(const char* section, const char* name, uint32_t value) const;

 private:
  const char* mLocation;
  HKEY mKey;
};

// A registry value read as a number: decimal text when it begins with a digit, else
// its first four bytes (little-endian). false when missing or too short.
bool queryRegistryNumber(HKEY key, const char* name, uint32_t& value);
// A registry value of any string kind, cut at its first zero. false when missing.
bool queryRegistryText(HKEY key, const char* name, char* text, size_t size);

}  // namespace netcore
