// The base of every search criteria. Criteria are built on the caller's stack; each
// search collection copies the fields of the criteria class it knows.
#pragma once

#include "RObject.h"

class RSearchCriteria : public RObject {
 public:
  ~RSearchCriteria() override = default;
  void Validate() const {}
};

// The criteria value of a 16-bit field that matches every item.
inline constexpr uint16_t kAnyCriteriaValue = 0xFFFF;
