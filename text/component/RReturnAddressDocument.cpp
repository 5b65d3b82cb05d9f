#include "RReturnAddressDocument.h"

RReturnAddressDocument::RReturnAddressDocument(RApplication* application, const RComponentAttributes& attributes,
                                               const RMBCString& type, uint8_t flag)
    : RTextDocument(application, attributes, type, flag) {
  SetNewTextFlag(false);
}

RReturnAddressDocument::~RReturnAddressDocument() = default;
