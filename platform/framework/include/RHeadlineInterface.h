// The headline interface (id 70) that headline component views hand out. Setters
// change a snapshot of the headline's attributes; CommitAttributes writes it back and
// invalidates the headline's document. The caller deletes the object.
#pragma once

#include <cstdint>

#include "RColor.h"
#include "RInterface.h"
#include "RMBCString.h"

class __attribute__((visibility("default"))) RHeadlineInterface : public RInterface {
 public:
  virtual void CommitAttributes() = 0;
  virtual void SetSnapshotFlag(uint8_t flag) = 0;
  virtual void SetOrientation(int32_t orientation) = 0;
  virtual void SetDirection(int32_t direction) = 0;
  virtual void SetFillColor(const RColor& color) = 0;
  virtual void SetHeadlineText(const RMBCString& text) = 0;
  virtual RColor GetFillColor() const = 0;
  virtual RColor GetBehindColor() const = 0;
};
