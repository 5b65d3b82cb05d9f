// The border interface (id 150) of border and mini-border views: the narrow or wide
// band. The caller deletes the object.
#pragma once

#include <cstdint>

#include "RInterface.h"

class __attribute__((visibility("default"))) RBorderInterface : public RInterface {
 public:
  // True (non-zero) for the wide band.
  virtual void SetBorderProperty(uint8_t wide) = 0;
};
