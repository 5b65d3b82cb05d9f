// Something the user does, sent to a document (or the application) to be done and,
// when it is undoable, kept for undo. An action name identifies the kind of action in
// scripts.
#pragma once

#include "RMBCString.h"

class RScript;

class RAction {
 public:
  explicit RAction(const RMBCString& actionName);
  // An action rebuilt from a script; the subclass reads its own data from `script`.
  RAction(const RMBCString& actionName, RScript& script);
  virtual ~RAction();
  RAction(const RAction&) = delete;
  RAction& operator=(const RAction&) = delete;

  // False here: the action is done and forgotten.
  virtual bool IsUndoable() const;
  // False when the action could not be done; it then changed nothing.
  virtual bool Do() = 0;
  // Writes the action's data after its name (RScript::RecordAction); true here, with
  // nothing written. False keeps the action out of scripts.
  virtual bool WriteScript(RScript& script) const;

  const RMBCString& GetActionName() const { return m_ActionName; }

 private:
  RMBCString m_ActionName;
};
