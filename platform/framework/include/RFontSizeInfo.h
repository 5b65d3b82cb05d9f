// The font sizes offered for one kind of project: a minimum, a list of sizes, a maximum
// and a default, in points.
#pragma once

#include <cstdint>

#include "RArray.h"

class RArchive;

class RFontSizeInfo {
 public:
  static constexpr int kValueCount = 17;
  static constexpr int kListCount = 14;

  // Minimum 6, the sizes 6 8 9 10 11 12 14 18 24 30 36 48 60 72, maximum 72, default 12.
  RFontSizeInfo();
  // The seventeen values in order: minimum, fourteen list sizes, maximum, default.
  RFontSizeInfo(const int32_t (&values)[kValueCount]);
  RFontSizeInfo(int32_t v0, int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5, int32_t v6, int32_t v7,
                int32_t v8, int32_t v9, int32_t v10, int32_t v11, int32_t v12, int32_t v13, int32_t v14,
                int32_t v15, int32_t v16);

  int32_t GetMinFontSize() const { return fValues[0]; }
  int32_t GetMaxFontSize() const { return fValues[kListCount + 1]; }
  int32_t GetDefaultFontSize() const { return fValues[kListCount + 2]; }
  // The list sizes in order.
  RArray<int32_t> GetFontSizes() const;

  // Stored form: the seventeen values as little-endian int32, in order.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);

  bool operator==(const RFontSizeInfo& other) const;

 private:
  int32_t fValues[kValueCount];
};
