// One item position of a panel's sheet: whether it prints, whether it can, and where
// it lies. The rectangle is worked out from the layout and never stored.
#pragma once

#include <cstdint>

#include "RRect.h"

class RArchive;

class RIInfo {
 public:
  enum EState : int32_t { kNotChosen = 0, kChosen = 1, kUsed = 2 };

  RIInfo() = default;
  RIInfo(int32_t index, int32_t state, int32_t availability) : fState(state), fAvailability(availability), fIndex(index) {}

  bool IsSelected() const { return fState == kChosen; }
  bool IsUsed() const { return fState == kUsed; }
  bool IsAvailable() const { return fAvailability == 1; }
  // State 0 to 2, availability 0 or 1, index 0: the limits of a project-type record.
  bool IsValid() const;

  // State, availability and index as three 4-byte values.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);

  bool operator==(const RIInfo& other) const;

  int32_t fState = kChosen;
  int32_t fAvailability = 1;
  RIntRect fRect;
  int32_t fIndex = 0;
};
