/*
 * Answers the return-address interface id itself and leaves other ids to the text view.
 */
#include "RReturnAddressView.h"

#include "InterfaceIds.h"
#include "RReturnAddressInterface.h"

RReturnAddressView::RReturnAddressView(const RVectorRect<float>& rect, RComponentDocument* document, RView* parent)
    : RTextView(rect, document, parent) {}

RReturnAddressView::~RReturnAddressView() = default;

RInterface* RReturnAddressView::GetInterface(uint32_t interfaceId) const {
  if (interfaceId == kReturnAddressModifiedInterfaceId)
    return new RReturnAddressModifiedInterfaceImp(const_cast<RReturnAddressView&>(*this));
  return RTextView::GetInterface(interfaceId);
}
