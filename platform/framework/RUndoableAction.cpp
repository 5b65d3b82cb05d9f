/*
 * Tracks an action's state: Do makes it done, Undo undone, and Redo runs Do again and makes it
 * redone. These base methods only keep the state; changing the document is up to derived classes.
 */
#include "RUndoableAction.h"

#include <cassert>

RUndoableAction::RUndoableAction(const RMBCString& actionName, YStringID undoStringId, YStringID redoStringId)
    : RAction(actionName), m_UndoStringId(undoStringId), m_RedoStringId(redoStringId) {}

RUndoableAction::RUndoableAction(const RMBCString& actionName, YStringID undoStringId, YStringID redoStringId,
                                 RScript& script)
    : RAction(actionName, script), m_UndoStringId(undoStringId), m_RedoStringId(redoStringId) {}

RUndoableAction::~RUndoableAction() = default;

bool RUndoableAction::IsUndoable() const { return true; }

bool RUndoableAction::Do() {
  // An action in effect cannot be done twice; it must be undone first.
  if (m_State == kActionDone || m_State == kActionRedone) return false;
  m_State = m_fRedoing ? kActionRedone : kActionDone;
  return true;
}

bool RUndoableAction::WriteScript(RScript& script) const { return RAction::WriteScript(script); }

void RUndoableAction::Undo() {
  assert(m_State == kActionDone || m_State == kActionRedone);
  m_State = kActionUndone;
}

void RUndoableAction::Redo() {
  assert(m_State == kActionUndone);
  // Tells Do to record a redo. It is cleared on a throw too, or a later plain Do would count as
  // redone.
  m_fRedoing = true;
  try {
    Do();
  } catch (...) {
    m_fRedoing = false;
    throw;
  }
  m_fRedoing = false;
  // Set here as well, so the state is right even if an override of Do does not call the base.
  m_State = kActionRedone;
}

bool RUndoableAction::IsTransparent() const { return false; }
