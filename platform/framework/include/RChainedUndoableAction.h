// An undoable action with a partner in another document (a drag from one document to
// another: the drop here, the deletion there). Undo and Redo take the partner along
// only when it has no undo manager of its own, that is when it was run directly; a
// partner kept by its own document's history is undone from there.
//
// Ownership: a partner without a manager belongs to this action and goes with it; a
// partner with a manager is its manager's. Either side unlinks the other when it goes.
#pragma once

#include "RUndoableAction.h"

class RChainedUndoableAction : public RUndoableAction {
 public:
  RChainedUndoableAction(const RMBCString& actionName, YStringID undoStringId, YStringID redoStringId,
                         RChainedUndoableAction* chainedAction = nullptr);
  ~RChainedUndoableAction() override;

  void Undo() override;
  void Redo() override;

  // Links both ways; a partner linked before is unlinked first.
  void SetChainedAction(RChainedUndoableAction* chainedAction);
  RChainedUndoableAction* GetChainedAction() const { return m_pChainedAction; }

 private:
  void Unlink();

  RChainedUndoableAction* m_pChainedAction = nullptr;
};
