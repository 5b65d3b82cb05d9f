// The document of a return-address block: a text document whose first text is the
// user's name and address from the preferences. It is never flipped or rotated and
// stays in the bottom layer.
#pragma once

#include "RTextDocument.h"

class RReturnAddressDocument : public RTextDocument {
 public:
  RReturnAddressDocument(RApplication* application, const RComponentAttributes& attributes, const RMBCString& type,
                         uint8_t flag);
  ~RReturnAddressDocument() override;

  RComponentView* CreateView(const RVectorRect<float>& rect, RView* parent) override;
  void InsertInitialText() override;
};

// The user's name and address laid out by string 15028; missing preferences stay empty.
void BuildReturnAddressText(RTextDocument& document, RMBCString& text);
