// The text view's actions that are no undo steps: moving the caret by a
// navigation key and selecting the whole text.
#pragma once

#include <cstdint>

#include "RAction.h"

class RTextDocument;

class RCaretMovementAction : public RAction {
 public:
  // `modifiers` as the framework gives them (Shift, Control).
  RCaretMovementAction(RTextDocument* document, uint32_t key, uint32_t modifiers);
  // Always true: a failed move beeps and leaves the selection as it was.
  bool Do() override;
  bool WriteScript(RScript& script) const override;

 private:
  uint32_t m_Key;
  uint32_t m_Modifiers;
  RTextDocument* m_pDocument;
};

class RSelectAllTextAction : public RAction {
 public:
  explicit RSelectAllTextAction(RTextDocument* document);
  bool Do() override;

 private:
  RTextDocument* m_pDocument;
};
