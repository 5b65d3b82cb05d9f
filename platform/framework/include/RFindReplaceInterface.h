// The find and replace interface (id 11) of views whose components hold text. Its
// operations' order is fixed.
#pragma once

#include <cstdint>

#include "RInterface.h"
#include "RMBCString.h"

class __attribute__((visibility("default"))) RFindReplaceInterface : public RInterface {
 public:
  virtual void StartSearch() = 0;
  virtual void EndSearch() = 0;
  // The caller's options (whole words, match case) are not read by text views.
  virtual bool FindNext(uint32_t options, const RMBCString& pattern) = 0;
  virtual void GetCurrent(RMBCString& context, int& offset) = 0;
  virtual bool Replace(const RMBCString& found, const RMBCString& replacement) = 0;
};
