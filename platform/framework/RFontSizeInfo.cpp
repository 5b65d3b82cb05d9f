/*
 * Holds a fixed row of font size values, lists the selectable ones and moves the whole row to and
 * from an archive. Write and Read handle the values in the same order, without a count, so
 * changing kValueCount changes the stored format.
 */
#include "RFontSizeInfo.h"

#include <algorithm>

#include "RArchive.h"

RFontSizeInfo::RFontSizeInfo()
    : RFontSizeInfo(6, 6, 8, 9, 10, 11, 12, 14, 18, 24, 30, 36, 48, 60, 72, 72, 12) {}

RFontSizeInfo::RFontSizeInfo(const int32_t (&values)[kValueCount]) { std::copy(values, values + kValueCount, fValues); }

RFontSizeInfo::RFontSizeInfo(int32_t v0, int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5, int32_t v6,
                             int32_t v7, int32_t v8, int32_t v9, int32_t v10, int32_t v11, int32_t v12, int32_t v13,
                             int32_t v14, int32_t v15, int32_t v16)
    : fValues{v0, v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13, v14, v15, v16} {}

RArray<int32_t> RFontSizeInfo::GetFontSizes() const {
  RArray<int32_t> sizes(kListCount);
  // Starts at 1, so the value at index 0 is not part of the list; by default both hold 6.
  for (int i = 1; i <= kListCount; ++i) sizes.InsertAtEnd(fValues[i]);
  return sizes;
}

void RFontSizeInfo::Write(RArchive& archive) const {
  for (int32_t value : fValues) archive << value;
}

void RFontSizeInfo::Read(RArchive& archive) {
  // Read into a local array first, so an exception midway leaves the current values unchanged.
  int32_t values[kValueCount];
  for (int32_t& value : values) archive >> value;
  std::copy(values, values + kValueCount, fValues);
}

bool RFontSizeInfo::operator==(const RFontSizeInfo& other) const {
  return std::equal(fValues, fValues + kValueCount, other.fValues);
}
