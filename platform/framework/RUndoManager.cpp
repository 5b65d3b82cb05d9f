#include "RUndoManager.h"

#include <cassert>
#include <memory>

#include "RMFCCommandUI.h"
#include "RMultiUndoableAction.h"
#include "RResourceManager.h"

RUndoManager::RUndoManager() = default;

RUndoManager::~RUndoManager() {
  delete m_pMultiUndo;
  FreeActions(m_RedoStack);
  FreeActions(m_UndoStack);
}

bool RUndoManager::SendAction(RAction* action) {
  if (action == nullptr) return false;
  std::unique_ptr<RAction> owned(action);
  RUndoableAction* undoable = action->IsUndoable() ? dynamic_cast<RUndoableAction*>(action) : nullptr;
  if (undoable == nullptr || undoable->IsTransparent()) return owned->Do();
  if (!undoable->Do()) return false;
  undoable->SetUndoManager(this);
  owned.release();
  if (m_pMultiUndo != nullptr) {
    try {
      m_pMultiUndo->AddAction(undoable);
    } catch (...) {
      delete undoable;
      throw;
    }
  } else {
    Record(undoable);
  }
  return true;
}

void RUndoManager::BeginMultiUndo() {
  if (m_pMultiUndo == nullptr) {
    m_pMultiUndo = new RMultiUndoableAction();
    m_pMultiUndo->SetUndoManager(this);
  }
  m_MultiUndoMarks.push_back(m_pMultiUndo->CountActions());
}

void RUndoManager::CancelMultiUndo() {
  if (m_MultiUndoMarks.empty()) return;
  const int32_t mark = m_MultiUndoMarks.back();
  m_MultiUndoMarks.pop_back();
  RMultiUndoableAction* group = m_pMultiUndo;
  if (m_MultiUndoMarks.empty()) m_pMultiUndo = nullptr;
  try {
    group->CancelActionsFrom(mark);
  } catch (...) {
    if (m_pMultiUndo == nullptr) delete group;
    throw;
  }
  if (m_pMultiUndo == nullptr) delete group;
}

void RUndoManager::EndMultiUndo(YStringID undoStringId, YStringID redoStringId) {
  if (m_MultiUndoMarks.empty()) return;
  m_MultiUndoMarks.pop_back();
  if (!m_MultiUndoMarks.empty()) return;
  std::unique_ptr<RMultiUndoableAction> group(m_pMultiUndo);
  m_pMultiUndo = nullptr;
  if (group->CountActions() == 0) return;
  group->SetStringIds(undoStringId, redoStringId);
  group->Do();
  Record(group.release());
}

void RUndoManager::UndoAction() {
  if (!CanUndo()) return;
  RUndoableAction* action = m_UndoStack.back();
  m_UndoStack.pop_back();
  try {
    action->Undo();
  } catch (...) {
    // The document is as the failed undo left it: no step of the history fits it.
    delete action;
    FreeAllActions();
    ForceDocDirty();
    throw;
  }
  m_RedoStack.push_back(action);
}

void RUndoManager::RedoAction() {
  if (!CanRedo()) return;
  RUndoableAction* action = m_RedoStack.back();
  m_RedoStack.pop_back();
  try {
    action->Redo();
  } catch (...) {
    delete action;
    FreeAllActions();
    ForceDocDirty();
    throw;
  }
  m_UndoStack.push_back(action);
}

void RUndoManager::FreeAllActions() {
  const bool clean = !IsDocDirty();
  delete m_pMultiUndo;
  m_pMultiUndo = nullptr;
  m_MultiUndoMarks.clear();
  FreeActions(m_RedoStack);
  FreeActions(m_UndoStack);
  m_SavedDepth = clean ? 0 : -1;
}

void RUndoManager::FreeUndoneActions() {
  if (m_SavedDepth > CountUndoableActions()) m_SavedDepth = -1;
  FreeActions(m_RedoStack);
}

void RUndoManager::SetUndoLimit(int32_t steps) {
  m_UndoLimit = steps < 1 ? 1 : steps;
  while (CountUndoableActions() > m_UndoLimit) DropOldest();
}

bool RUndoManager::IsDocDirty() const { return m_fForcedDirty || m_SavedDepth != CountUndoableActions(); }

void RUndoManager::SetDocSaved() {
  m_SavedDepth = CountUndoableActions();
  m_fForcedDirty = false;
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

void RUndoManager::Record(RUndoableAction* action) {
  FreeUndoneActions();
  try {
    m_UndoStack.push_back(action);
  } catch (...) {
    delete action;
    throw;
  }
  ++m_NextActionId;
  while (CountUndoableActions() > m_UndoLimit) DropOldest();
  assert(m_RedoStack.empty());
}

void RUndoManager::FreeActions(std::vector<RUndoableAction*>& actions) {
  while (!actions.empty()) {
    RUndoableAction* action = actions.back();
    actions.pop_back();
    delete action;
  }
}

void RUndoManager::DropOldest() {
  delete m_UndoStack.front();
  m_UndoStack.erase(m_UndoStack.begin());
  // The saved state was the one before the dropped step: it cannot come back.
  if (m_SavedDepth == 0) m_SavedDepth = -1;
  else if (m_SavedDepth > 0) --m_SavedDepth;
}
