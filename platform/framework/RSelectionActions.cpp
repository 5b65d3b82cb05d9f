/*
 * Undoable changes to a set of views: placement, stacking order, lock, tint and colour. Each Do
 * first refuses a request with nothing to do, then runs the base Do, and saves the old state
 * before it applies the new one. Undo writes the saved state back. The actions hold plain
 * pointers, so the views must outlive them.
 */
#include "RSelectionActions.h"

#include "RComponentActions.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RCompositeSelection.h"
#include "RView.h"

// The base gets the given string id and the one after it, so the two strings must stay neighbours;
// the actions below do the same.
RTransformSelectionAction::RTransformSelectionAction(std::vector<Placement> placements, YStringID undoStringId)
    : RUndoableAction("TransformSelection", undoStringId, undoStringId + 1), m_New(std::move(placements)) {}

bool RTransformSelectionAction::Do() {
  if (m_New.empty()) return false;
  if (!RUndoableAction::Do()) return false;
  // Do can run again after Undo, so the old list is rebuilt each time and does not grow.
  m_Old.clear();
  for (const Placement& placement : m_New) {
    // The old rect must be read before the new one is set. A view should appear only once, since a
    // second entry would save the rect already changed.
    m_Old.push_back({placement.view, placement.view->GetBoundingRect()});
    placement.view->SetBoundingRect(placement.rect);
  }
  return true;
}

void RTransformSelectionAction::Undo() {
  RUndoableAction::Undo();
  for (const Placement& placement : m_Old) placement.view->SetBoundingRect(placement.rect);
}

RZOrderAction::RZOrderAction(RView* view, const RArray<RComponentView*>& newOrder, YStringID undoStringId)
    : RUndoableAction("ZOrder", undoStringId, undoStringId + 1), m_pView(view), m_NewOrder(newOrder) {}

bool RZOrderAction::Do() {
  if (m_pView == nullptr) return false;
  const RArray<RComponentView*> current = m_pView->GetZOrderState();
  // The counts are compared first, which keeps the index valid in both arrays. An unchanged order
  // returns false before the base Do is reached.
  bool same = current.Count() == m_NewOrder.Count();
  for (int32_t i = 0; same && i < current.Count(); ++i) same = current[i] == m_NewOrder[i];
  if (same) return false;
  if (!RUndoableAction::Do()) return false;
  m_OldOrder = current;
  m_pView->SetZOrderState(m_NewOrder);
  return true;
}

void RZOrderAction::Undo() {
  RUndoableAction::Undo();
  m_pView->SetZOrderState(m_OldOrder);
}

// The views are filtered once, here, so Do and Undo work on the same list. If none may change its
// lock state, the list is empty and Do returns false.
RLockSelectionAction::RLockSelectionAction(RCompositeSelection& selection, bool lock)
    : RUndoableAction("LockSelection", kUndoLockStringId, kUndoLockStringId + 1), m_fLock(lock) {
  for (RComponentView* view : selection.GetViews()) {
    if (view->GetComponentAttributes().CanChangeLockState()) m_Views.push_back(view);
  }
}

bool RLockSelectionAction::Do() {
  if (m_Views.empty()) return false;
  if (!RUndoableAction::Do()) return false;
  m_Old.clear();
  for (RComponentView* view : m_Views) {
    RComponentDocument* component = view->GetComponentDocument();
    // The attributes are changed in a local variable and written back, so everything but the lock
    // keeps its value.
    RComponentAttributes attributes = component->GetComponentAttributes();
    m_Old.push_back(attributes.IsLocked());
    attributes.SetLocked(m_fLock);
    component->SetComponentAttributes(attributes);
  }
  return true;
}

void RLockSelectionAction::Undo() {
  RUndoableAction::Undo();
  // m_Old runs parallel to m_Views. Each view gets back its own state: a locked and an unlocked
  // one, both locked by Do, return to locked and unlocked.
  for (size_t i = 0; i < m_Views.size(); ++i) {
    RComponentDocument* component = m_Views[i]->GetComponentDocument();
    RComponentAttributes attributes = component->GetComponentAttributes();
    attributes.SetLocked(m_Old[i]);
    component->SetComponentAttributes(attributes);
  }
}

RTintSelectionAction::RTintSelectionAction(std::vector<RComponentView*> views, uint32_t tint)
    : RUndoableAction("TintSelection", kUndoTintStringId, kUndoTintStringId + 1),
      m_Views(std::move(views)),
      m_Tint(tint) {}

bool RTintSelectionAction::Do() {
  if (m_Views.empty()) return false;
  if (!RUndoableAction::Do()) return false;
  m_Old.clear();
  for (RComponentView* view : m_Views) {
    // The tint is read from and set on the component document, not on the view.
    m_Old.push_back(view->GetComponentDocument()->GetTint());
    view->GetComponentDocument()->SetTint(m_Tint, true);
  }
  return true;
}

void RTintSelectionAction::Undo() {
  RUndoableAction::Undo();
  for (size_t i = 0; i < m_Views.size(); ++i) m_Views[i]->GetComponentDocument()->SetTint(m_Old[i], true);
}

RColorSelectionAction::RColorSelectionAction(std::vector<RComponentView*> views, const RColor& color)
    : RUndoableAction("ColorSelection", kUndoColorStringId, kUndoColorStringId + 1),
      m_Views(std::move(views)),
      m_Color(color) {}

bool RColorSelectionAction::Do() {
  if (m_Views.empty()) return false;
  if (!RUndoableAction::Do()) return false;
  m_Old.clear();
  // Colour goes through the view itself, and Undo uses the same ApplyColor call with the saved
  // value.
  for (RComponentView* view : m_Views) {
    m_Old.push_back(view->GetColor());
    view->ApplyColor(m_Color);
  }
  return true;
}

void RColorSelectionAction::Undo() {
  RUndoableAction::Undo();
  for (size_t i = 0; i < m_Views.size(); ++i) m_Views[i]->ApplyColor(m_Old[i]);
}
