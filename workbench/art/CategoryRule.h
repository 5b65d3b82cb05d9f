// The category rule the item kinds share: a group of 0 matches everything; a group equal
// to the category matches every category of that hundred; otherwise the category itself.
#pragma once

#include <cstdint>

namespace art {

inline uint16_t Hundreds(uint16_t category) { return static_cast<uint16_t>(category / 100 * 100); }

inline bool MatchesCategory(uint16_t group, uint16_t category, uint16_t recordCategory) {
  if (group == 0) return true;
  if (group == category) return Hundreds(recordCategory) == group;
  return recordCategory == category;
}

}  // namespace art
