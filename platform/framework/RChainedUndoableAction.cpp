/*
 * Ties two undoable actions into a pair, so that undoing or redoing one also carries out the
 * other. This applies only to a partner without an undo manager; one with a manager is left to it.
 * The link runs both ways and is made and cut on both sides together.
 */
#include "RChainedUndoableAction.h"

RChainedUndoableAction::RChainedUndoableAction(const RMBCString& actionName, YStringID undoStringId,
                                               YStringID redoStringId, RChainedUndoableAction* chainedAction)
    : RUndoableAction(actionName, undoStringId, redoStringId) {
  SetChainedAction(chainedAction);
}

RChainedUndoableAction::~RChainedUndoableAction() {
  RChainedUndoableAction* partner = m_pChainedAction;
  // Cut before the partner is deleted, or its destructor would find this action and try to delete
  // it in turn.
  Unlink();
  // A partner that no history keeps was run directly and has no other owner.
  if (partner != nullptr && partner->GetUndoManager() == nullptr) delete partner;
}

void RChainedUndoableAction::Undo() {
  RUndoableAction::Undo();
  // The partner looks back at this action too; it does not call back as long as this one has a
  // manager.
  if (m_pChainedAction != nullptr && m_pChainedAction->GetUndoManager() == nullptr) m_pChainedAction->Undo();
}

void RChainedUndoableAction::Redo() {
  RUndoableAction::Redo();
  if (m_pChainedAction != nullptr && m_pChainedAction->GetUndoManager() == nullptr) m_pChainedAction->Redo();
}

void RChainedUndoableAction::SetChainedAction(RChainedUndoableAction* chainedAction) {
  if (chainedAction == m_pChainedAction) return;
  Unlink();
  if (chainedAction == nullptr || chainedAction == this) return;
  // The new partner leaves its former pair first, so no third action keeps pointing at it.
  chainedAction->Unlink();
  m_pChainedAction = chainedAction;
  chainedAction->m_pChainedAction = this;
}

void RChainedUndoableAction::Unlink() {
  if (m_pChainedAction != nullptr && m_pChainedAction->m_pChainedAction == this) m_pChainedAction->m_pChainedAction = nullptr;
  m_pChainedAction = nullptr;
}
