/*
 * Groups the selected components, or breaks a group up, as undoable actions. Each action's Undo
 * does the other's work: MoveIntoGroup and MoveOutOfGroup pass the members between document and
 * group and convert their rectangles, while the actions look after stacking order, selection and
 * ownership. The first Do gathers the members in z-order, and later runs reuse that list.
 * m_fGroupOwned is true while the group is outside the document, and only then does the action's
 * destructor delete it.
 */
#include "RGroupActions.h"

#include "ComponentTypes.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RComponentActions.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RCompositeSelection.h"
#include "RDocument.h"

namespace {

RComponentManager* Manager() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr ? globals->m_pComponentManager : nullptr;
}

}  // namespace

namespace framework {

bool IsGroup(const RComponentView& view) {
  return view.GetComponentDocument() != nullptr && view.GetComponentDocument()->GetComponentType() == kGroupComponent;
}

void MoveIntoGroup(RDocument& document, RComponentView& groupView, const std::vector<RComponentView*>& members) {
  RComponentDocument* group = groupView.GetComponentDocument();
  // Member rectangles are relative to the group while inside it, so the inverse of the group's
  // transform takes them there from page space.
  R2dTransform toGroup = groupView.GetBoundingRect().GetTransform();
  toGroup.Invert();
  for (RComponentView* member : members) {
    RComponentDocument* component = member->GetComponentDocument();
    document.RemoveComponent(component);
    // The rectangle is copied while the view still has its old parent, and set, converted, under
    // the new one.
    RRealVectorRect rect = member->GetBoundingRect();
    rect *= toGroup;
    member->SetParentView(&groupView);
    member->SetBoundingRect(rect);
    group->AddComponent(component);
  }
}

void MoveOutOfGroup(RDocument& document, RComponentView& groupView, const std::vector<RComponentView*>& members) {
  RComponentDocument* group = groupView.GetComponentDocument();
  // Uses the group's present bounds, so a group that was moved or resized carries its members
  // along.
  const R2dTransform toPage = groupView.GetBoundingRect().GetTransform();
  // Both callers have already removed the group from the document, so its view must still know its
  // parent at this point.
  RView* page = groupView.GetParentView();
  for (RComponentView* member : members) {
    RComponentDocument* component = member->GetComponentDocument();
    group->RemoveComponent(component);
    RRealVectorRect rect = member->GetBoundingRect();
    rect *= toPage;
    member->SetParentView(page);
    member->SetBoundingRect(rect);
    document.AddComponent(component);
  }
}

}  // namespace framework

RGroupSelectionAction::RGroupSelectionAction(RDocument* document, RCompositeSelection* selection)
    : RUndoableAction("GroupSelection", kUndoGroupStringId, kUndoGroupStringId + 1),
      m_pDocument(document),
      m_pSelection(selection) {}

RGroupSelectionAction::~RGroupSelectionAction() {
  if (m_fGroupOwned) delete m_pGroup;
}

bool RGroupSelectionAction::Do() {
  if (m_pDocument == nullptr || m_pSelection == nullptr || m_pSelection->GetOwner() == nullptr) return false;
  RView* page = m_pSelection->GetOwner();
  // Members are collected and the group created on the first run only; a redo puts the same
  // objects back.
  if (GetState() == RUndoableAction::kActionNew) {
    // Members in z-order, so the group draws them as they were.
    for (RComponentView* view : page->GetZOrderState()) {
      if (m_pSelection->IsSelected(view) && view->GetComponentAttributes().IsMovable() &&
          !view->GetComponentAttributes().IsLocked()) {
        m_Members.push_back(view);
      }
    }
    RComponentManager* manager = Manager();
    if (m_Members.size() < 2 || manager == nullptr) return false;
    RRealRect bounds = m_Members.front()->GetBoundingRect().GetBoundingRect();
    // The group's rectangle is the union of the members' bounds, seeded with the first member so
    // that no empty rectangle takes part.
    for (RComponentView* member : m_Members) bounds.UnionRect(bounds, member->GetBoundingRect().GetBoundingRect());
    m_pGroup = manager->CreateNewComponent(kGroupComponent, m_pDocument, page,
                                           MakeDefaultComponentAttributes(kGroupComponent), RRealVectorRect(bounds),
                                           false);
    if (m_pGroup == nullptr) return false;
    // The group is not in the document yet, so if a step below fails the destructor must delete
    // it.
    m_fGroupOwned = true;
  }
  RComponentView* groupView = framework::FindViewIn(m_pGroup, page);
  if (groupView == nullptr || !RUndoableAction::Do()) return false;
  // Read before the members leave the page; the last one is the topmost.
  const int32_t zPosition = page->GetComponentViewIndex(m_Members.back());
  m_pSelection->UnselectAll();
  framework::MoveIntoGroup(*m_pDocument, *groupView, m_Members);
  m_pDocument->AddComponent(m_pGroup);
  // The members' removal shifts the positions down. With members at 1, 3 and 4, the group goes to
  // 4 - 3 + 1 = 2, just above the two views that stay.
  page->InsertComponentViewAt(groupView, zPosition - static_cast<int32_t>(m_Members.size()) + 1);
  m_fGroupOwned = false;
  m_pSelection->Select(groupView);
  return true;
}

void RGroupSelectionAction::Undo() {
  RUndoableAction::Undo();
  RView* page = m_pSelection->GetOwner();
  RComponentView* groupView = framework::FindViewIn(m_pGroup, page);
  // The position must be read while the group is still on the page.
  const int32_t zPosition = page->GetComponentViewIndex(groupView);
  m_pSelection->UnselectAll();
  m_pDocument->RemoveComponent(m_pGroup);
  m_fGroupOwned = true;
  framework::MoveOutOfGroup(*m_pDocument, *groupView, m_Members);
  // The members take the group's place side by side: from position 5, three of them go to 5, 6 and
  // 7.
  int32_t position = zPosition;
  for (RComponentView* member : m_Members) {
    page->InsertComponentViewAt(member, position++);
    m_pSelection->Select(member);
  }
}

RUngroupAction::RUngroupAction(RDocument* document, RCompositeSelection* selection)
    : RUndoableAction("Ungroup", kUndoUngroupStringId, kUndoUngroupStringId + 1),
      m_pDocument(document),
      m_pSelection(selection) {}

RUngroupAction::~RUngroupAction() {
  // Only the view is kept, so the component to delete is reached through it.
  if (m_fGroupOwned && m_pGroupView != nullptr) delete m_pGroupView->GetComponentDocument();
}

bool RUngroupAction::Do() {
  if (m_pDocument == nullptr || m_pSelection == nullptr || m_pSelection->GetOwner() == nullptr) return false;
  if (GetState() == RUndoableAction::kActionNew) {
    if (m_pSelection->Count() != 1 || !framework::IsGroup(*m_pSelection->GetSelectedView())) return false;
    m_pGroupView = m_pSelection->GetSelectedView();
    // The list is copied because the views get a new parent while it is being worked through.
    for (RComponentView* member : m_pGroupView->GetZOrderState()) m_Members.push_back(member);
    // An empty group is refused, which also lets Undo rely on m_Members.front().
    if (m_Members.empty()) return false;
  }
  if (!RUndoableAction::Do()) return false;
  RView* page = m_pSelection->GetOwner();
  int32_t position = page->GetComponentViewIndex(m_pGroupView);
  m_pSelection->UnselectAll();
  m_pDocument->RemoveComponent(m_pGroupView->GetComponentDocument());
  m_fGroupOwned = true;
  framework::MoveOutOfGroup(*m_pDocument, *m_pGroupView, m_Members);
  for (RComponentView* member : m_Members) {
    page->InsertComponentViewAt(member, position++);
    m_pSelection->Select(member);
  }
  return true;
}

void RUngroupAction::Undo() {
  RUndoableAction::Undo();
  RView* page = m_pSelection->GetOwner();
  // The lowest member's position becomes the group's. No member lies below it, so their removal
  // does not shift it.
  const int32_t zPosition = page->GetComponentViewIndex(m_Members.front());
  m_pSelection->UnselectAll();
  framework::MoveIntoGroup(*m_pDocument, *m_pGroupView, m_Members);
  m_pDocument->AddComponent(m_pGroupView->GetComponentDocument());
  // The document has the group again, so the destructor must leave it alone.
  m_fGroupOwned = false;
  page->InsertComponentViewAt(m_pGroupView, zPosition);
  m_pSelection->Select(m_pGroupView);
}
