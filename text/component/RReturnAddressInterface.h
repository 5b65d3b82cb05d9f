// Interface 55 of a return-address view: rebuilds the block's text from the user's
// preferences as one undo step.
#pragma once

#include "RReturnAddressModifiedInterface.h"

class RTextView;

class RReturnAddressModifiedInterfaceImp : public RReturnAddressModifiedInterface {
 public:
  explicit RReturnAddressModifiedInterfaceImp(RTextView& view) : m_View(view) {}
  void RefreshReturnAddress() override;

 private:
  RTextView& m_View;
};
