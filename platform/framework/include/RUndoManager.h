// The undo history of one top-level document: a stack of done steps and a stack of
// undone ones, an open multi-undo bracket, and the dirty state. See component-model.md.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RMBCString.h"
#include "RUndoableAction.h"

class RMFCCommandUI;
class RMultiUndoableAction;

typedef uint32_t YActionId;

class RUndoManager {
 public:
  // Steps kept at most; the oldest goes first.
  static constexpr int32_t kDefaultUndoLimit = 100;

  RUndoManager();
  ~RUndoManager();
  RUndoManager(const RUndoManager&) = delete;
  RUndoManager& operator=(const RUndoManager&) = delete;

  // Takes ownership and does the action (see the rules in component-model.md). Null is
  // ignored; an action whose Do fails is deleted and nothing is recorded. True when the
  // action was done.
  bool SendAction(RAction* action);

  // Multi-undo brackets nest. End of the outermost one records what it collected as
  // one step with these menu texts (nothing when it collected nothing); Cancel undoes
  // and frees what the innermost open bracket collected. RMultiUndoScope pairs them.
  void BeginMultiUndo();
  void CancelMultiUndo();
  void EndMultiUndo(YStringID undoStringId, YStringID redoStringId);
  bool IsMultiUndoOpen() const { return !m_MultiUndoMarks.empty(); }
  int32_t CountOpenMultiUndos() const { return static_cast<int32_t>(m_MultiUndoMarks.size()); }

  bool CanUndo() const { return !m_UndoStack.empty() && !IsMultiUndoOpen(); }
  bool CanRedo() const { return !m_RedoStack.empty() && !IsMultiUndoOpen(); }
  // Each does nothing when there is nothing to undo or redo.
  void UndoAction();
  void RedoAction();
  int32_t CountUndoableActions() const { return static_cast<int32_t>(m_UndoStack.size()); }
  int32_t CountRedoableActions() const { return static_cast<int32_t>(m_RedoStack.size()); }
  RUndoableAction* GetTopUndoAction() const { return m_UndoStack.empty() ? nullptr : m_UndoStack.back().get(); }
  RUndoableAction* GetTopRedoAction() const { return m_RedoStack.empty() ? nullptr : m_RedoStack.back().get(); }
  void FreeAllActions();
  void FreeUndoneActions();
  void SetUndoLimit(int32_t steps);

  // The number that the next recorded action gets; it grows with every recorded step.
  YActionId GetNextActionId() const { return m_NextActionId; }

  // Dirty: the history differs from the one at the last save, or a change was forced.
  bool IsDocDirty() const;
  void ForceDocDirty() { m_fForcedDirty = true; }
  // The document was saved: the present history is the clean one.
  void SetDocSaved();

  // The menu texts of Undo and Redo: the resource strings of the top steps' ids; empty
  // when there is nothing to undo or redo.
  RMBCString GetUndoText() const;
  RMBCString GetRedoText() const;
  // Updaters for Undo and Redo: enabled with the top step's text, else disabled.
  void UpdateUndoCommand(RMFCCommandUI& commandUI) const;
  void UpdateRedoCommand(RMFCCommandUI& commandUI) const;

  // Debug builds: asserts that the stacks hold each step once, kept by this manager
  // and in the state its stack needs, within the limit; that an open bracket has its
  // group and marks in order; and that the saved place lies in the history. Run after
  // each public change.
  void CheckInvariants() const;

 private:
  void Record(std::unique_ptr<RUndoableAction> action);
  void DropOldest();

  std::vector<std::unique_ptr<RUndoableAction>> m_UndoStack;
  std::vector<std::unique_ptr<RUndoableAction>> m_RedoStack;
  std::unique_ptr<RMultiUndoableAction> m_pMultiUndo;
  std::vector<int32_t> m_MultiUndoMarks;
  int32_t m_UndoLimit = kDefaultUndoLimit;
  // The undo-stack depth at the last save; -1 when that state cannot come back.
  int32_t m_SavedDepth = 0;
  bool m_fForcedDirty = false;
  YActionId m_NextActionId = 1;
};

// One multi-undo bracket for the length of a scope: the constructor begins it, Commit
// ends it with its menu texts, and the destructor cancels it unless it was committed,
// so a send that throws inside the bracket leaves no bracket open.
class RMultiUndoScope {
 public:
  explicit RMultiUndoScope(RUndoManager& manager);
  ~RMultiUndoScope();
  RMultiUndoScope(const RMultiUndoScope&) = delete;
  RMultiUndoScope& operator=(const RMultiUndoScope&) = delete;

  void Commit(YStringID undoStringId, YStringID redoStringId);

 private:
  // True while this scope's bracket is the innermost open one.
  bool IsInnermost() const;

  RUndoManager& m_Manager;
  int32_t m_Depth;
  bool m_fClosed = false;
};
