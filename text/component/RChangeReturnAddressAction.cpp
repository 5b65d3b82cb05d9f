/*
 * Builds the address text from the document first and hands it to the base class, which takes it
 * as the quote to insert.
 */
#include "RChangeReturnAddressAction.h"

#include "RReturnAddressDocument.h"

namespace {

RMBCString ReturnAddressOf(RTextDocument& document) {
  RMBCString text;
  BuildReturnAddressText(document, text);
  return text;
}

}  // namespace

RChangeReturnAddressAction::RChangeReturnAddressAction(RTextDocument* document)
    : RInsertQuoteAction(document, ReturnAddressOf(*document), "RChangeReturnAddressAction", kUndoStringId,
                         kRedoStringId) {}
