// The view of a return-address block: a text view that also hands out the interface
// through which the program has the address rebuilt after the preferences changed.
#pragma once

#include "RTextView.h"

class RReturnAddressView : public RTextView {
 public:
  RReturnAddressView(const RVectorRect<float>& rect, RComponentDocument* document, RView* parent);
  ~RReturnAddressView() override;

  RInterface* GetInterface(uint32_t interfaceId) const override;
};
