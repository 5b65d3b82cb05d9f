// The spell check interface (id 3) of views whose components hold words: one word at
// a time, with its context. Its operations' order is fixed.
#pragma once

#include "RInterface.h"
#include "RMBCString.h"

class __attribute__((visibility("default"))) RSpellCheckInterface : public RInterface {
 public:
  virtual void StartCheck() = 0;
  virtual void EndCheck() = 0;
  // The next word; false at the end, and when StartCheck did not run or failed.
  virtual bool FindNext(RMBCString& word) = 0;
  virtual void GetCurrent(RMBCString& context, int& offset) = 0;
  virtual bool Replace(const RMBCString& misspelled, const RMBCString& replacement) = 0;
};
