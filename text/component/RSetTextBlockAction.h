// The text block settings of a view (placement, shape, colours, wrapping,
// hyphenation) changed as one undo step: each Do or Undo exchanges the held settings
// with the view's, for the values the held mask names.
#pragma once

#include "RTextSettings.h"
#include "RTextUndoableAction.h"
#include "StringIds.h"

class RTextView;

class RSetTextBlockAction : public RTextUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = kStrSetTextBlockUndo;
  static constexpr YStringID kRedoStringId = kStrSetTextBlockRedo;

  RSetTextBlockAction(RTextView* view, const RTextViewSettings& settings);
  bool Do() override;
  void Undo() override;

 private:
  void Exchange();

  RTextView* m_pView;
  RTextViewSettings m_Settings;
};
