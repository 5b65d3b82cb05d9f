// The actions of one multi-undo bracket (RDocument::BeginMultiUndo .. EndMultiUndo),
// kept as one step: undone in reverse order, redone in order. Owns its actions.
#pragma once

#include <memory>

#include "RArray.h"
#include "RUndoableAction.h"

class RMultiUndoableAction : public RUndoableAction {
 public:
  RMultiUndoableAction();
  ~RMultiUndoableAction() override;

  // The actions are done already when they are added: Do only marks the step done.
  bool Do() override;
  void Undo() override;
  void Redo() override;

  void AddAction(std::unique_ptr<RUndoableAction> action);
  int32_t CountActions() const { return m_Actions.Count(); }
  // Undoes and frees the actions from `first` on, the last first.
  void CancelActionsFrom(int32_t first);
  using RUndoableAction::SetStringIds;
  RUndoableAction* GetAction(int32_t index) const { return m_Actions[index]; }

 private:
  RArray<RUndoableAction*> m_Actions;
};
