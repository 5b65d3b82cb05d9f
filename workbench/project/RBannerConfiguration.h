// A banner's length rules, height and headline margins, in local units unless a name
// says sheets. Stored in the 'BCFG' chunk (25 bytes, little-endian, field by field).
#pragma once

#include <cstdint>

class RChunkStorage;

class RBannerConfiguration {
 public:
  // The defaults with margins in whole measurement units and the power-user values.
  RBannerConfiguration();

  // The power-user "MaxBannerLength", else 35; the arguments are ignored.
  int32_t GetMaximumLength(int32_t margin1, int32_t margin2, int32_t paperLength) const;
  // At least minimumLength, and enough sheets for both margins; a paper length of 0
  // or less (no usable orientation) gives minimumLength.
  int32_t GetMinimumLength(int32_t margin1, int32_t margin2, int32_t paperLength) const;

  // Throws kErrDamagedFile for a value outside the limits below; nothing is changed
  // then.
  void Read(RChunkStorage& storage);
  void Write(RChunkStorage& storage) const;

  bool operator==(const RBannerConfiguration&) const = default;

  static constexpr int32_t kMaxSheets = 1000;
  static constexpr float kMaxLength = 1440.0f * 1000.0f;

  int32_t minimumLength = 2;
  int32_t heightInSheets = 1;
  float objectHeight = 3600.0f;
  float firstMargin = 1440.0f;
  float secondMargin = 1440.0f;
  uint8_t customLengthFlag = 0;
  int32_t customLength = 2;
};

// A margin in local units turned to whole measurement units, `unitsPerInch` of them
// to the inch (1 for inches, 2.54 for centimetres).
float NormalizeBannerMargin(float margin, double unitsPerInch);
