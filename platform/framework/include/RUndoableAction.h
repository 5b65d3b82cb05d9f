// An action that can be undone and redone. States (see component-model.md):
//   kNew --Do--> kDone --Undo--> kUndone --Redo--> kRedone --Undo--> kUndone ...
// Subclasses call the base Do and Undo first and stop when the base Do answers false.
#pragma once

#include <cstdint>

#include "RAction.h"

class RUndoManager;

typedef uint32_t YStringID;

class RUndoableAction : public RAction {
 public:
  enum EActionState : uint8_t { kActionNew = 0, kActionDone = 1, kActionUndone = 2, kActionRedone = 3 };

  // The string ids are those of the menu texts of Undo and Redo.
  RUndoableAction(const RMBCString& actionName, YStringID undoStringId, YStringID redoStringId);
  RUndoableAction(const RMBCString& actionName, YStringID undoStringId, YStringID redoStringId, RScript& script);
  ~RUndoableAction() override;

  bool IsUndoable() const override;  // true
  // Accepts a new or undone action: kDone, or kRedone when called from Redo. False
  // when the action is done already.
  bool Do() override;
  bool WriteScript(RScript& script) const override;
  // Moves to kUndone.
  virtual void Undo();
  // The virtual Do again; then kRedone.
  virtual void Redo();
  // A transparent action is done and dropped: it leaves the undo history, the redo
  // stack and the dirty state as they were.
  virtual bool IsTransparent() const;

  EActionState GetState() const { return m_State; }
  YStringID GetUndoStringId() const { return m_UndoStringId; }
  YStringID GetRedoStringId() const { return m_RedoStringId; }
  // The manager that keeps the action; null for an action run directly.
  RUndoManager* GetUndoManager() const { return m_pUndoManager; }

 protected:
  // For actions whose menu texts are known only after construction (multi-undo).
  void SetStringIds(YStringID undoStringId, YStringID redoStringId) {
    m_UndoStringId = undoStringId;
    m_RedoStringId = redoStringId;
  }

 private:
  friend class RUndoManager;
  void SetUndoManager(RUndoManager* manager) { m_pUndoManager = manager; }

  YStringID m_UndoStringId;
  YStringID m_RedoStringId;
  EActionState m_State = kActionNew;
  bool m_fRedoing = false;
  RUndoManager* m_pUndoManager = nullptr;
};
