// Configuration kept in the registry, one key per configuration class. Values are longs
// (REG_DWORD) and strings (REG_SZ, Windows-1252) under the current user's key
// "Software\Quillet\Calimor" and keys below it.
#pragma once

#include <cstdint>

#include "PreferenceKeys.h"
#include "RMBCString.h"
#include "win/base.h"

class RConfiguration {
 public:
  virtual ~RConfiguration() = default;
  // The open key; null when it could not be opened (every read then finds nothing and
  // every write fails).
  virtual HKEY GetKey() const = 0;
};

class RTopLevelConfiguration : public RConfiguration {
 public:
  // True and the value when `name` exists with the right type; false and `value`
  // untouched otherwise.
  bool GetLongValue(const char* name, int32_t& value) const;
  bool GetStringValue(const char* name, RMBCString& value) const;
  // True when the value was stored.
  bool SetLongValue(const char* name, int32_t value);
  bool SetStringValue(const char* name, const RMBCString& value);
  bool RemoveValue(const char* name);
};

class RUserConfiguration : public RTopLevelConfiguration {};

// A configuration class T with its registry key: opened (and, for kReadWrite, created)
// by the constructor, closed by the destructor.
template <class T>
class TConfiguration : public T {
 public:
  enum EAccess { kReadOnly, kReadWrite };

  TConfiguration(const char* keyName, EAccess access);
  ~TConfiguration() override;
  TConfiguration(const TConfiguration&) = delete;
  TConfiguration& operator=(const TConfiguration&) = delete;

  HKEY GetKey() const override { return fKey; }
  const RMBCString& GetKeyName() const { return fKeyName; }

 private:
  RMBCString fKeyName;
  HKEY fKey = nullptr;
};

namespace framework {

HKEY OpenConfigurationKey(const char* keyName, bool create);
void CloseConfigurationKey(HKEY key);

}  // namespace framework

template <class T>
TConfiguration<T>::TConfiguration(const char* keyName, EAccess access)
    : fKeyName(keyName), fKey(framework::OpenConfigurationKey(keyName, access == kReadWrite)) {}

template <class T>
TConfiguration<T>::~TConfiguration() {
  framework::CloseConfigurationKey(fKey);
}

// The program's own key.
class RCalimorConfiguration : public TConfiguration<RTopLevelConfiguration> {
 public:
  static constexpr const char* kKeyName = "Software\\Quillet\\Calimor";
  explicit RCalimorConfiguration(EAccess access = kReadWrite) : TConfiguration(kKeyName, access) {}
};

// The user's preferences.
class RCalimorUserPreferences : public TConfiguration<RUserConfiguration> {
 public:
  static constexpr const char* kKeyName = "Software\\Quillet\\Calimor\\User Preferences";
  explicit RCalimorUserPreferences(EAccess access = kReadWrite) : TConfiguration(kKeyName, access) {}

  static constexpr const char* kDefaultFont = preference_keys::kDefaultFont;
  static constexpr const char* kDesktopImageTile = preference_keys::kDesktopImageTile;
  static constexpr const char* kFullPanelBitmapPrinting = preference_keys::kFullPanelBitmapPrinting;
  static constexpr const char* kHiResPhoto = preference_keys::kHiResPhoto;
  static constexpr const char* kGrcSortOrder = preference_keys::kGrcSortOrder;
  static constexpr const char* kFirstName = preference_keys::kFirstName;
  static constexpr const char* kLastName = preference_keys::kLastName;
  static constexpr const char* kAddress = preference_keys::kAddress;
  static constexpr const char* kCity = preference_keys::kCity;
  static constexpr const char* kState = preference_keys::kState;
  static constexpr const char* kZipCode = preference_keys::kZipCode;
  static constexpr const char* kCountry = preference_keys::kCountry;
};

// The main frame's settings.
class RMainframeConfiguration : public TConfiguration<RTopLevelConfiguration> {
 public:
  static constexpr const char* kKeyName = "Software\\Quillet\\Calimor\\Mainframe";
  explicit RMainframeConfiguration(EAccess access = kReadWrite) : TConfiguration(kKeyName, access) {}

  static constexpr const char* kPath2Project = "Path2Project";
};

// Settings for experienced users, set by hand; the program only reads them.
class RPowerUserConfiguration : public TConfiguration<RTopLevelConfiguration> {
 public:
  static constexpr const char* kKeyName = "Software\\Quillet\\Calimor\\Power User";
  explicit RPowerUserConfiguration(EAccess access = kReadOnly) : TConfiguration(kKeyName, access) {}

  static constexpr const char* kBannerHeight = "BannerHeight";
  static constexpr const char* kBannerObjectHeight = "BannerObjectHeight";
  static constexpr const char* kMaxBannerLength = "MaxBannerLength";
};
