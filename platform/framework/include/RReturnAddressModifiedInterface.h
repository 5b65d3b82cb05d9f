// The return-address-modified interface (id 55) of return-address component views:
// the program asks it to rebuild the block's text from the user's current address.
// The caller deletes the object.
#pragma once

#include "RInterface.h"

class __attribute__((visibility("default"))) RReturnAddressModifiedInterface : public RInterface {
 public:
  virtual void RefreshReturnAddress() = 0;
};
