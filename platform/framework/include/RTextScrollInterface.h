// The scroll interface (id 57) of a text component's view: how far its text runs past
// the block, and the scroll mode of an edited block. Code outside the text component
// calls it by its place in the virtual table, so the order of the operations is fixed.
#pragma once

#include "RInterface.h"

class __attribute__((visibility("default"))) RTextScrollInterface : public RInterface {
 public:
  // How far the text's last line runs below the block, in the block's units: zero or
  // less when the whole text shows.
  virtual float GetScrollPosition() = 0;
  virtual void SetScrollMode() = 0;
  virtual void ClearScrollMode() = 0;
};
