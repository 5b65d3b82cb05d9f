/*
 * Supplies the defaults for an action: a stored name, no undo, and a script writer that writes
 * nothing yet reports success.
 */
#include "RAction.h"

RAction::RAction(const RMBCString& actionName) : m_ActionName(actionName) {}

RAction::RAction(const RMBCString& actionName, RScript&) : m_ActionName(actionName) {}

RAction::~RAction() = default;

bool RAction::IsUndoable() const { return false; }

bool RAction::WriteScript(RScript&) const { return true; }
