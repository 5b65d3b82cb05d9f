// What the text component's undo steps share: the document they change, and the
// end of a typing run.
#pragma once

#include "RUndoableAction.h"

class RTextDocument;

class RTextUndoableAction : public RUndoableAction {
 public:
  RTextUndoableAction(RTextDocument* document, const RMBCString& name, YStringID undoId, YStringID redoId)
      : RUndoableAction(name, undoId, redoId), m_pDocument(document) {}
  // Called when the view's pending typing run that this action leads ends.
  virtual void EndTypingRun() {}
  RTextDocument* GetDocument() const { return m_pDocument; }

 protected:
  RTextDocument* m_pDocument;
};
