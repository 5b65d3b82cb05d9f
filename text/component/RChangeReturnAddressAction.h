// The whole text of a return-address block replaced by the address built afresh from
// the preferences, as one undo step; its creator selects all the text first.
#pragma once

#include "RInsertQuoteAction.h"
#include "StringIds.h"

class RChangeReturnAddressAction : public RInsertQuoteAction {
 public:
  static constexpr YStringID kUndoStringId = kStrChangeReturnAddressUndo;
  static constexpr YStringID kRedoStringId = kStrChangeReturnAddressRedo;

  explicit RChangeReturnAddressAction(RTextDocument* document);
};
