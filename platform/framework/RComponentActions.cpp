/*
 * Implements undoable edits on a document's components: adding, pasting, deleting, replacing and
 * activating them, and colouring a pane's background. Each action calls RUndoableAction::Do or
 * Undo before it changes anything, and the Do methods check their pointers ahead of that. A
 * component outside its document belongs to the action, which deletes it when destroyed, so
 * ownership changes sides with every Do and Undo. FindViewIn links components to the selection by
 * finding the view that sits in the selection's owner.
 */
#include "RComponentActions.h"

#include <algorithm>

#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RCompositeSelection.h"
#include "RDocument.h"
#include "RPaneView.h"
#include "RViewPlacement.h"

namespace framework {

// Prefers the component view whose parent is exactly `parent`. Only a null parent falls back to
// the first component view; for any other parent without a match the result is null, so callers
// have to test it.
RComponentView* FindViewIn(const RComponentDocument* component, const RView* parent) {
  if (component == nullptr) return nullptr;
  RComponentView* first = nullptr;
  for (RDocument::YViewIterator it = component->GetViewCollectionStart(); it != component->GetViewCollectionEnd();
       ++it) {
    RComponentView* view = dynamic_cast<RComponentView*>(*it);
    if (view == nullptr) continue;
    if (view->GetParentView() == parent) return view;
    if (first == nullptr) first = view;
  }
  return parent == nullptr ? first : nullptr;
}

}  // namespace framework

namespace {

RView* OwnerOf(const RCompositeSelection* selection) { return selection != nullptr ? selection->GetOwner() : nullptr; }

void SelectOnly(RCompositeSelection* selection, RComponentView* view) {
  if (selection == nullptr || view == nullptr) return;
  selection->UnselectAll();
  selection->Select(view);
}

}  // namespace

// The id after undoStringId is used as well, so the two strings must stay next to each other. The
// same holds for the other actions that take this id.
RNewComponentAction::RNewComponentAction(RComponentDocument* component, RDocument* document,
                                         RCompositeSelection* selection, YStringID undoStringId)
    : RUndoableAction("NewComponent", undoStringId, undoStringId + 1),
      m_pComponent(component),
      m_pDocument(document),
      m_pSelection(selection) {}

RNewComponentAction::~RNewComponentAction() {
  if (m_fOwned) delete m_pComponent;
}

bool RNewComponentAction::Do() {
  if (m_pComponent == nullptr || m_pDocument == nullptr) return false;
  if (!RUndoableAction::Do()) return false;
  framework::AddInLayer(*m_pDocument, *m_pComponent);
  // The document has the component from here on, so the destructor must not delete it.
  m_fOwned = false;
  RComponentView* view = framework::FindViewIn(m_pComponent, OwnerOf(m_pSelection));
  if (view != nullptr) SelectOnly(m_pSelection, view);
  return true;
}

void RNewComponentAction::Undo() {
  RUndoableAction::Undo();
  // Cleared before the removal, so that the selection does not keep a view of a component that has
  // left the document.
  if (m_pSelection != nullptr) m_pSelection->UnselectAll();
  m_pDocument->RemoveComponent(m_pComponent);
  m_fOwned = true;
}

RPasteComponentHereAction::RPasteComponentHereAction(RDocument* document, RComponentDocument* component,
                                                     const RRealPoint& point, RCompositeSelection* selection)
    : RNewComponentAction(component, document, selection, kUndoPasteStringId), m_Point(point) {}

bool RPasteComponentHereAction::Do() {
  // Placement happens once, before the component enters the document; a redo adds it where it
  // already lies.
  if (!m_fPlaced && GetComponent() != nullptr) {
    for (RDocument::YViewIterator it = GetComponent()->GetViewCollectionStart();
         it != GetComponent()->GetViewCollectionEnd(); ++it) {
      RComponentView* view = dynamic_cast<RComponentView*>(*it);
      if (view == nullptr) continue;
      const RRealPoint centre = view->GetBoundingRect().GetCenterPoint();
      // Moves the centre of the view onto the point: a centre of (40, 30) and a point of (100, 50)
      // give an offset of (60, 20).
      view->Offset(RRealSize(m_Point.x - centre.x, m_Point.y - centre.y), false);
    }
    m_fPlaced = true;
  }
  return RNewComponentAction::Do();
}

RDeleteComponentsAction::RDeleteComponentsAction(RCompositeSelection* selection, YStringID undoStringId)
    : RUndoableAction("DeleteComponents", undoStringId, undoStringId + 1), m_pSelection(selection) {}

RDeleteComponentsAction::~RDeleteComponentsAction() {
  if (!m_fOwned) return;
  // Only components that were really taken out are deleted; those Do skipped never entered
  // m_Removed.
  for (const Removed& removed : m_Removed) delete removed.component;
}

// A component with several selected views is entered once, as it can be removed and deleted only
// once.
void RDeleteComponentsAction::AddComponent(RComponentDocument* component) {
  if (component != nullptr && std::find(m_Components.begin(), m_Components.end(), component) == m_Components.end()) {
    m_Components.push_back(component);
  }
}

bool RDeleteComponentsAction::Do() {
  if (m_Components.empty()) return false;
  if (!RUndoableAction::Do()) return false;
  // Recorded afresh on every Do, because a redo must not work from entries of the previous run.
  m_Removed.clear();
  for (RComponentDocument* component : m_Components) {
    RDocument* document = component->GetParentDocument();
    if (document == nullptr) continue;
    // All positions are read before the first removal, since each removal shifts the ones behind
    // it. A zPosition of -1 means that no parent view was found.
    Removed removed{component, document, nullptr, document->GetComponentIndex(component), -1};
    if (RComponentView* view = framework::FindViewIn(component, OwnerOf(m_pSelection))) {
      removed.parentView = view->GetParentView();
      if (removed.parentView != nullptr) removed.zPosition = removed.parentView->GetComponentViewIndex(view);
    }
    m_Removed.push_back(removed);
  }
  // Later entries first, so the recorded positions stay right when they are put back
  // in the opposite order.
  std::sort(m_Removed.begin(), m_Removed.end(), [](const Removed& a, const Removed& b) { return a.index > b.index; });
  if (m_pSelection != nullptr) m_pSelection->UnselectAll();
  // With indices 1 and 3, 3 goes first and then 1; Undo inserts at 1 and then at 3, so each index
  // is valid again when it is used.
  for (const Removed& removed : m_Removed) removed.document->RemoveComponent(removed.component);
  m_fOwned = true;
  return true;
}

void RDeleteComponentsAction::Undo() {
  RUndoableAction::Undo();
  for (auto it = m_Removed.rbegin(); it != m_Removed.rend(); ++it) {
    it->document->InsertComponent(it->component, it->index);
    // Without a recorded parent view there is no stacking position to restore.
    if (it->parentView == nullptr) continue;
    RComponentView* view = framework::FindViewIn(it->component, it->parentView);
    if (view != nullptr && it->zPosition >= 0) it->parentView->InsertComponentViewAt(view, it->zPosition);
  }
  m_fOwned = false;
  if (m_pSelection == nullptr) return;
  m_pSelection->UnselectAll();
  // Selects what has just come back, which need not be exactly what was selected before the
  // deletion.
  for (const Removed& removed : m_Removed) {
    if (RComponentView* view = framework::FindViewIn(removed.component, OwnerOf(m_pSelection))) {
      m_pSelection->Select(view);
    }
  }
}

RDeleteComponentAction::RDeleteComponentAction(RCompositeSelection* selection, RComponentDocument* component,
                                               YStringID undoStringId)
    : RDeleteComponentsAction(selection, undoStringId) {
  AddComponent(component);
}

// Collects the components when the action is created, so later changes to the selection do not
// matter. Undeletable and locked ones are passed over; if none remain, Do returns false.
RDeleteSelectionAction::RDeleteSelectionAction(RCompositeSelection* selection, YStringID undoStringId)
    : RDeleteComponentsAction(selection, undoStringId) {
  if (selection == nullptr) return;
  for (RComponentView* view : selection->GetViews()) {
    if (view->GetComponentAttributes().IsDeletable() && !view->GetComponentAttributes().IsLocked()) {
      AddComponent(view->GetComponentDocument());
    }
  }
}

RReplaceComponentAction::RReplaceComponentAction(RCompositeSelection* selection, RComponentDocument* oldComponent,
                                                 RComponentDocument* newComponent, YStringID undoStringId,
                                                 bool takeOldBounds, bool copyViewAttributes)
    : RUndoableAction("ReplaceComponent", undoStringId, undoStringId + 1),
      m_pSelection(selection),
      m_pOld(oldComponent),
      m_pNew(newComponent),
      m_fTakeOldBounds(takeOldBounds),
      m_fCopyViewAttributes(copyViewAttributes) {}

RReplaceComponentAction::~RReplaceComponentAction() {
  // The component that is out of the document belongs to the action.
  if (GetState() == kActionUndone) delete m_pNew;
  else if (GetState() == kActionNew) delete m_pNew;
  else delete m_pOld;
}

bool RReplaceComponentAction::Do() {
  if (m_pOld == nullptr || m_pNew == nullptr || m_pOld == m_pNew) return false;
  // Remembered from the first Do, because m_pOld is out of the document after the swap.
  if (m_pDocument == nullptr) m_pDocument = m_pOld->GetParentDocument();
  // A negative index means the old component is not in this document, so there is no place for the
  // new one to take.
  if (m_pDocument == nullptr || m_pDocument->GetComponentIndex(m_pOld) < 0) return false;
  if (!RUndoableAction::Do()) return false;
  if (GetState() == kActionDone) {
    // Looked up before Swap, while the old component is still in place. If either view is missing,
    // the replacement goes on without copying anything.
    RComponentView* oldView = framework::FindViewIn(m_pOld, OwnerOf(m_pSelection));
    RComponentView* newView = framework::FindViewIn(m_pNew, OwnerOf(m_pSelection));
    if (oldView != nullptr && newView != nullptr) {
      if (m_fTakeOldBounds) newView->CopyBoundingRect(*oldView);
      if (m_fCopyViewAttributes) newView->CopyViewAttributes(*oldView);
    }
  }
  Swap(m_pOld, m_pNew);
  return true;
}

void RReplaceComponentAction::Undo() {
  RUndoableAction::Undo();
  Swap(m_pNew, m_pOld);
}

// Serves both directions: Do passes the old component as `out`, Undo the new one. `in` takes over
// the document index and, when there is a parent view, the stacking position.
void RReplaceComponentAction::Swap(RComponentDocument* out, RComponentDocument* in) {
  const int32_t index = m_pDocument->GetComponentIndex(out);
  RComponentView* outView = framework::FindViewIn(out, OwnerOf(m_pSelection));
  RView* parentView = outView != nullptr ? outView->GetParentView() : nullptr;
  const int32_t zPosition = parentView != nullptr ? parentView->GetComponentViewIndex(outView) : -1;
  // Index, parent, stacking position and selection state must all be read before RemoveComponent,
  // as they cannot be found afterwards.
  const bool wasSelected = m_pSelection != nullptr && outView != nullptr && m_pSelection->IsSelected(outView);
  m_pDocument->RemoveComponent(out);
  m_pDocument->InsertComponent(in, index);
  RComponentView* inView = framework::FindViewIn(in, parentView);
  if (inView != nullptr && zPosition >= 0) parentView->InsertComponentViewAt(inView, zPosition);
  // An unrelated selection is left alone. If `out` was one of several selected views, only the
  // view of `in` is selected afterwards.
  if (wasSelected || (m_pSelection != nullptr && m_pSelection->IsEmpty())) SelectOnly(m_pSelection, inView);
}

RActivateComponentAction::RActivateComponentAction(RView* parentView, RComponentView* view)
    : RUndoableAction("ActivateComponent", 0, 0), m_pParentView(parentView), m_pView(view) {}

bool RActivateComponentAction::Do() {
  if (m_pParentView == nullptr || m_pView == nullptr) return false;
  if (!RUndoableAction::Do()) return false;
  m_pParentView->ActivateComponentView(m_pView, kMenuCommand, RRealPoint(0.0f, 0.0f));
  // The parent may not have activated the view, so success is judged by what is active now.
  return m_pParentView->GetActiveComponent() == m_pView;
}

RDeactivateComponentAction::RDeactivateComponentAction(RComponentView* view)
    : RUndoableAction("DeactivateComponent", 0, 0), m_pView(view) {}

bool RDeactivateComponentAction::Do() {
  if (m_pView == nullptr || m_pView->GetParentView() == nullptr) return false;
  if (!RUndoableAction::Do()) return false;
  RView* parent = m_pView->GetParentView();
  // A view that is not the active one is left as it is, and this still counts as success; another
  // active component is not disturbed.
  if (parent->GetActiveComponent() == m_pView) parent->DeactivateComponentView();
  return true;
}

RChangePaneViewBackgroundColorAction::RChangePaneViewBackgroundColorAction(RPaneView* paneView, const RColor& color,
                                                                           YStringID undoStringId)
    : RUndoableAction("ChangePaneViewBackgroundColor", undoStringId, undoStringId + 1),
      m_pPaneView(paneView),
      m_NewColor(color) {}

bool RChangePaneViewBackgroundColorAction::Do() {
  if (m_pPaneView == nullptr) return false;
  if (!RUndoableAction::Do()) return false;
  // A pane without a background colour records a default RColor, and Undo then sets that one.
  m_OldColor = m_pPaneView->HasBackgroundColor() ? m_pPaneView->GetBackgroundColor() : RColor();
  m_pPaneView->SetBackgroundColor(m_NewColor);
  return true;
}

void RChangePaneViewBackgroundColorAction::Undo() {
  RUndoableAction::Undo();
  m_pPaneView->SetBackgroundColor(m_OldColor);
}
