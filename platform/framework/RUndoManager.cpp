/*
 * Performs actions and keeps their history on an undo and a redo stack, between which UndoAction
 * and RedoAction move steps. While a multi-undo bracket is open, new steps gather in one group,
 * which is recorded as a single step when the outermost bracket ends. m_SavedDepth holds the undo
 * depth at the last save, or -1 once that state cannot be reached, and the document is dirty when
 * the current depth differs from it.
 */
#include "RUndoManager.h"

#include <cassert>
#include <exception>
#include <unordered_set>

#include "RMFCCommandUI.h"
#include "RMultiUndoableAction.h"
#include "RResourceManager.h"

namespace {

// Frees a stack's steps newest first, the order they were made in reversed.
void FreeNewestFirst(std::vector<std::unique_ptr<RUndoableAction>>& actions) {
  while (!actions.empty()) actions.pop_back();
}

// When an undo or redo throws, the document is as the failed step left it: no step
// of the history fits it any more, and only a save makes it clean.
class RHistoryLostOnThrow {
 public:
  explicit RHistoryLostOnThrow(RUndoManager& manager) : m_Manager(manager) {}
  ~RHistoryLostOnThrow() {
    // Compared with the count at construction, so a guard created while another exception is
    // unwinding reacts only to a new one.
    if (std::uncaught_exceptions() <= m_Exceptions) return;
    m_Manager.FreeAllActions();
    // Clearing the history alone is not enough: if the save was at depth 2 and undoing the third
    // step throws, the depth is 2 and the document would pass as clean.
    m_Manager.ForceDocDirty();
  }
  RHistoryLostOnThrow(const RHistoryLostOnThrow&) = delete;
  RHistoryLostOnThrow& operator=(const RHistoryLostOnThrow&) = delete;

 private:
  RUndoManager& m_Manager;
  const int m_Exceptions = std::uncaught_exceptions();
};

}  // namespace

RUndoManager::RUndoManager() = default;

RUndoManager::~RUndoManager() {
  // The open group holds the latest steps, so it goes before the stacks.
  m_pMultiUndo.reset();
  FreeNewestFirst(m_RedoStack);
  FreeNewestFirst(m_UndoStack);
}

// Takes ownership of the action on every path. One that is not undoable, or is transparent, is run
// and freed without touching the history; one whose Do returns false or throws is freed too.
bool RUndoManager::SendAction(RAction* action) {
  if (action == nullptr) return false;
  std::unique_ptr<RAction> owned(action);
  RUndoableAction* undoable = action->IsUndoable() ? dynamic_cast<RUndoableAction*>(action) : nullptr;
  if (undoable == nullptr || undoable->IsTransparent()) return owned->Do();
  if (!undoable->Do()) return false;
  undoable->SetUndoManager(this);
  owned.release();
  std::unique_ptr<RUndoableAction> step(undoable);
  // A step added to the group leaves the redo stack alone; that is freed only when the group is
  // recorded.
  if (m_pMultiUndo != nullptr) m_pMultiUndo->AddAction(std::move(step));
  else Record(std::move(step));
  CheckInvariants();
  return true;
}

// Nested brackets share one group, and each mark is the number of steps in it when its bracket
// opened. An outer bracket that has taken two steps before an inner one opens gives the marks 0
// and 2.
void RUndoManager::BeginMultiUndo() {
  if (m_pMultiUndo == nullptr) {
    m_pMultiUndo = std::make_unique<RMultiUndoableAction>();
    m_pMultiUndo->SetUndoManager(this);
  }
  m_MultiUndoMarks.push_back(m_pMultiUndo->CountActions());
  CheckInvariants();
}

// Cancels only the innermost bracket's steps. With marks 0 and 2 and five steps in the group,
// those from index 2 on are cancelled and the outer bracket stays open with two.
void RUndoManager::CancelMultiUndo() {
  if (m_MultiUndoMarks.empty()) return;
  const int32_t mark = m_MultiUndoMarks.back();
  m_MultiUndoMarks.pop_back();
  // The outermost bracket's group goes with it, even when an undo in it throws.
  std::unique_ptr<RMultiUndoableAction> outermost;
  if (m_MultiUndoMarks.empty()) outermost = std::move(m_pMultiUndo);
  RMultiUndoableAction& group = outermost != nullptr ? *outermost : *m_pMultiUndo;
  group.CancelActionsFrom(mark);
  CheckInvariants();
}

// Ending an inner bracket only drops its mark: its steps stay in the group and its string ids are
// not used.
void RUndoManager::EndMultiUndo(YStringID undoStringId, YStringID redoStringId) {
  if (m_MultiUndoMarks.empty()) return;
  m_MultiUndoMarks.pop_back();
  if (m_MultiUndoMarks.empty()) {
    std::unique_ptr<RMultiUndoableAction> group = std::move(m_pMultiUndo);
    // An empty group is not recorded, so it neither dirties the document nor frees the steps
    // waiting for redo.
    if (group->CountActions() > 0) {
      group->SetStringIds(undoStringId, redoStringId);
      // Recorded steps must be in the done state, which CheckInvariants tests.
      group->Do();
      Record(std::move(group));
    }
  }
  CheckInvariants();
}

void RUndoManager::UndoAction() {
  if (!CanUndo()) return;
  std::unique_ptr<RUndoableAction> action = std::move(m_UndoStack.back());
  m_UndoStack.pop_back();
  // Declared after action and so destroyed first: when Undo throws, the history is cleared before
  // the failed step itself is freed.
  RHistoryLostOnThrow guard(*this);
  action->Undo();
  m_RedoStack.push_back(std::move(action));
  CheckInvariants();
}

void RUndoManager::RedoAction() {
  if (!CanRedo()) return;
  std::unique_ptr<RUndoableAction> action = std::move(m_RedoStack.back());
  m_RedoStack.pop_back();
  RHistoryLostOnThrow guard(*this);
  action->Redo();
  // Goes straight onto the stack, since Record would free the remaining redo steps.
  m_UndoStack.push_back(std::move(action));
  CheckInvariants();
}

void RUndoManager::FreeAllActions() {
  // Read before the stacks are emptied, because the answer depends on the undo depth. A clean
  // document stays clean at depth 0.
  const bool clean = !IsDocDirty();
  m_pMultiUndo.reset();
  m_MultiUndoMarks.clear();
  FreeNewestFirst(m_RedoStack);
  FreeNewestFirst(m_UndoStack);
  m_SavedDepth = clean ? 0 : -1;
  CheckInvariants();
}

void RUndoManager::FreeUndoneActions() {
  // A saved depth above the current one lies among the steps about to be freed. Saved at 3 and
  // undone to 1, the document can reach depth 3 again only with different content.
  if (m_SavedDepth > CountUndoableActions()) m_SavedDepth = -1;
  FreeNewestFirst(m_RedoStack);
  CheckInvariants();
}

// A limit below 1 counts as 1. Only steps on the undo stack are dropped to meet it.
void RUndoManager::SetUndoLimit(int32_t steps) {
  m_UndoLimit = steps < 1 ? 1 : steps;
  while (CountUndoableActions() > m_UndoLimit) DropOldest();
  CheckInvariants();
}

bool RUndoManager::IsDocDirty() const { return m_fForcedDirty || m_SavedDepth != CountUndoableActions(); }

void RUndoManager::SetDocSaved() {
  m_SavedDepth = CountUndoableActions();
  m_fForcedDirty = false;
  CheckInvariants();
}

RMBCString RUndoManager::GetUndoText() const {
  const RUndoableAction* action = CanUndo() ? GetTopUndoAction() : nullptr;
  return action ? RResourceManager::GetResourceManager().GetResourceString(action->GetUndoStringId()) : RMBCString();
}

RMBCString RUndoManager::GetRedoText() const {
  const RUndoableAction* action = CanRedo() ? GetTopRedoAction() : nullptr;
  return action ? RResourceManager::GetResourceManager().GetResourceString(action->GetRedoStringId()) : RMBCString();
}

void RUndoManager::UpdateUndoCommand(RMFCCommandUI& commandUI) const {
  if (!CanUndo()) {
    commandUI.Disable();
    return;
  }
  commandUI.Enable();
  const RMBCString text = GetUndoText();
  // Without a text, the menu item keeps the one it has.
  if (!text.IsEmpty()) commandUI.SetText(text);
}

void RUndoManager::UpdateRedoCommand(RMFCCommandUI& commandUI) const {
  if (!CanRedo()) {
    commandUI.Disable();
    return;
  }
  commandUI.Enable();
  const RMBCString text = GetRedoText();
  if (!text.IsEmpty()) commandUI.SetText(text);
}

void RUndoManager::CheckInvariants() const {
#ifndef NDEBUG
  // Shared by both loops, so a step found on both stacks is caught as well.
  std::unordered_set<const RUndoableAction*> kept;
  for (const std::unique_ptr<RUndoableAction>& action : m_UndoStack) {
    assert(action != nullptr && "a step is an action");
    assert(kept.insert(action.get()).second && "a step is kept once");
    assert(action->GetUndoManager() == this && "a step names the manager that keeps it");
    assert((action->GetState() == RUndoableAction::kActionDone || action->GetState() == RUndoableAction::kActionRedone) &&
           "a step to undo is done or redone");
  }
  for (const std::unique_ptr<RUndoableAction>& action : m_RedoStack) {
    assert(action != nullptr && "a step is an action");
    assert(kept.insert(action.get()).second && "a step is kept once");
    assert(action->GetUndoManager() == this && "a step names the manager that keeps it");
    assert(action->GetState() == RUndoableAction::kActionUndone && "a step to redo is undone");
  }
  assert(CountUndoableActions() <= m_UndoLimit && "the history keeps at most the limit's steps");
  assert((m_pMultiUndo != nullptr) == !m_MultiUndoMarks.empty() && "an open bracket has its group, and only then");
  for (size_t i = 0; i < m_MultiUndoMarks.size(); ++i) {
    assert(m_MultiUndoMarks[i] <= m_pMultiUndo->CountActions() && "a bracket's mark lies in its group");
    assert((i == 0 || m_MultiUndoMarks[i - 1] <= m_MultiUndoMarks[i]) && "inner brackets begin after outer ones");
  }
  assert(m_SavedDepth >= -1 && m_SavedDepth <= CountUndoableActions() + CountRedoableActions() &&
         "the saved place lies in the history or is gone");
#endif
}

void RUndoManager::Record(std::unique_ptr<RUndoableAction> action) {
  // Must come before the push. Saved at 2 and undone to 1, a push would first bring the depth back
  // to 2, and the new state would pass for the saved one.
  FreeUndoneActions();
  m_UndoStack.push_back(std::move(action));
  ++m_NextActionId;
  while (CountUndoableActions() > m_UndoLimit) DropOldest();
  assert(m_RedoStack.empty());
}

// Depths count from the oldest step, so a saved depth of 3 becomes 2 when one is dropped.
void RUndoManager::DropOldest() {
  m_UndoStack.erase(m_UndoStack.begin());
  // The saved state was the one before the dropped step: it cannot come back.
  if (m_SavedDepth == 0) m_SavedDepth = -1;
  else if (m_SavedDepth > 0) --m_SavedDepth;
}

RMultiUndoScope::RMultiUndoScope(RUndoManager& manager) : m_Manager(manager) {
  m_Manager.BeginMultiUndo();
  // Taken after the bracket opens, so it includes this scope's own.
  m_Depth = m_Manager.CountOpenMultiUndos();
}

RMultiUndoScope::~RMultiUndoScope() {
  // If the count differs, the innermost bracket is not this scope's, or its own is already closed,
  // and cancelling would hit the wrong one.
  if (m_fClosed || !IsInnermost()) return;
  // An exception leaving a destructor would end the program.
  try {
    m_Manager.CancelMultiUndo();
  } catch (...) {
    // An undo of the bracket failed while the scope unwinds: the document is as it left it.
    m_Manager.FreeAllActions();
    m_Manager.ForceDocDirty();
  }
}

void RMultiUndoScope::Commit(YStringID undoStringId, YStringID redoStringId) {
  if (m_fClosed) return;
  // Set first, so the destructor does not cancel anything if EndMultiUndo throws.
  m_fClosed = true;
  if (IsInnermost()) m_Manager.EndMultiUndo(undoStringId, redoStringId);
}

bool RMultiUndoScope::IsInnermost() const { return m_Manager.CountOpenMultiUndos() == m_Depth; }
