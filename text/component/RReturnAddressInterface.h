// Interface 55 of a return-address view: rebuilds the block's text from the user's
// preferences as one undo step.
#pragma once

#include "RInterface.h"

class RTextView;

class RReturnAddressModifiedInterface : public RInterface {
 public:
  virtual void RefreshReturnAddress() = 0;
};

class RReturnAddressModifiedInterfaceImp : public RReturnAddressModifiedInterface {
 public:
  explicit RReturnAddressModifiedInterfaceImp(RTextView& view) : m_View(view) {}
  void RefreshReturnAddress() override;

 private:
  RTextView& m_View;
};
