// The whole text of a return-address block replaced by the address built afresh from
// the preferences, as one undo step; its creator selects all the text first.
#pragma once

#include "RInsertQuoteAction.h"

class RChangeReturnAddressAction : public RInsertQuoteAction {
 public:
  static constexpr YStringID kUndoStringId = 15017;
  static constexpr YStringID kRedoStringId = 15018;

  explicit RChangeReturnAddressAction(RTextDocument* document);
};
