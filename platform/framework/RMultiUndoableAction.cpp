/*
 * Runs a list of owned actions as one undo step. Undo walks it from newest to oldest and Redo from
 * oldest to newest, so that changes built on one another unwind and replay in order.
 */
#include "RMultiUndoableAction.h"

RMultiUndoableAction::RMultiUndoableAction() : RUndoableAction("RMultiUndoableAction", 0, 0) {}

RMultiUndoableAction::~RMultiUndoableAction() {
  for (int32_t i = m_Actions.Count(); i-- > 0;) delete m_Actions[i];
}

bool RMultiUndoableAction::Do() { return RUndoableAction::Do(); }

void RMultiUndoableAction::Undo() {
  for (int32_t i = m_Actions.Count(); i-- > 0;) m_Actions[i]->Undo();
  RUndoableAction::Undo();
}

void RMultiUndoableAction::Redo() {
  for (RUndoableAction* action : m_Actions) action->Redo();
  RUndoableAction::Redo();
}

void RMultiUndoableAction::AddAction(std::unique_ptr<RUndoableAction> action) {
  // The list takes the pointer before the unique_ptr lets go, so a throwing insert still frees the
  // action.
  m_Actions.InsertAtEnd(action.get());
  action.release();
}

void RMultiUndoableAction::CancelActionsFrom(int32_t first) {
  if (first < 0) first = 0;
  while (m_Actions.Count() > first) {
    std::unique_ptr<RUndoableAction> action(m_Actions[m_Actions.Count() - 1]);
    m_Actions.RemoveAt(m_Actions.End() - 1);
    action->Undo();
  }
}
