// A string inserted at the selection (replacing selected text) as one undo step.
#pragma once

#include "RMBCString.h"
#include "RTextUndoableAction.h"
#include "StringIds.h"
#include "TextEngine.h"

class RInsertQuoteAction : public RTextUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = kStrInsertQuoteUndo;
  static constexpr YStringID kRedoStringId = kStrInsertQuoteRedo;

  RInsertQuoteAction(RTextDocument* document, const RMBCString& text);
  ~RInsertQuoteAction() override;
  // False (no undo step) for an empty string.
  bool Do() override;
  void Undo() override;
  void Redo() override;

 protected:
  RInsertQuoteAction(RTextDocument* document, const RMBCString& text, const RMBCString& name, YStringID undoId,
                     YStringID redoId);

 private:
  void Swap();

  scTextLocation m_Start;
  scTextLocation m_End;
  scContUnit* m_pSavedText = nullptr;
  RMBCString m_Text;
  bool m_fRedoing = false;
};
