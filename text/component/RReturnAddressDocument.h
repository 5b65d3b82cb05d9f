// The document of a return-address block: a text document that does not count as
// new text.
#pragma once

#include "RTextDocument.h"

class RReturnAddressDocument : public RTextDocument {
 public:
  RReturnAddressDocument(RApplication* application, const RComponentAttributes& attributes, const RMBCString& type,
                         uint8_t flag);
  ~RReturnAddressDocument() override;
};
