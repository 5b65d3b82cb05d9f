// The text block settings of a view (placement, shape, colours, wrapping,
// hyphenation) changed as one undo step: each Do or Undo exchanges the held settings
// with the view's, for the values the held mask names.
#pragma once

#include "RTextSettings.h"
#include "RTextUndoableAction.h"

class RTextView;

class RSetTextBlockAction : public RTextUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = 15029;
  static constexpr YStringID kRedoStringId = 15030;

  RSetTextBlockAction(RTextView* view, const RTextViewSettings& settings);
  bool Do() override;
  void Undo() override;

 private:
  void Exchange();

  RTextView* m_pView;
  RTextViewSettings m_Settings;
};
