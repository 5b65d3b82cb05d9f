// The date of a collection, packed as year × 65536 + month × 256 + day, so that a later
// date is a larger number; 0 for a collection without a date.
#pragma once

#include <cstdint>

#include "RObject.h"

class RCollectionDate : public RObject {
 public:
  RCollectionDate() = default;
  explicit RCollectionDate(uint32_t packed) : fPacked(packed) {}
  ~RCollectionDate() override = default;
  void Validate() const {}

  // The date of a header's date text, read as "%2d%2d%4d" (month, day, year); 0 when
  // the text does not hold three such numbers.
  static RCollectionDate FromDateText(const char* text);

  uint32_t GetPacked() const { return fPacked; }
  friend bool operator==(const RCollectionDate& a, const RCollectionDate& b) { return a.fPacked == b.fPacked; }
  friend bool operator<(const RCollectionDate& a, const RCollectionDate& b) { return a.fPacked < b.fPacked; }

 private:
  uint32_t fPacked = 0;
};
