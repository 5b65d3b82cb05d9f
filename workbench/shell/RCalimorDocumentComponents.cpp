// What the document tells its components: which types it takes, how large they may
// be, and where a new or pasted one goes.
#include <memory>

#include "ComponentSizing.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentActions.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProject.h"

namespace {

// Types a project never takes from the insert commands: calendars come with calendar
// projects, special headlines with banners.
constexpr const char* kNeverInserted[] = {"Yearly Calendar", "Monthly Calendar", "Weekly Calendar",
                                          "Daily Calendar",  "SpecialHeadline",  "VerticalSpecialHeadline"};

}  // namespace

// The excluded types are refused before the project is asked, so a project cannot allow them.
// Without a project every type is refused.
bool RCalimorDocument::CanInsertComponent(const RMBCString& componentType) {
  for (const char* type : kNeverInserted) {
    if (componentType == type) return false;
  }
  return m_pProject != nullptr && m_pProject->CanInsertComponent(componentType);
}

// The base class answers until there is a project. The leading :: picks the free function of the
// same name, which the member would otherwise hide.
RRealSize RCalimorDocument::GetMaxObjectSize(const RMBCString& componentType) {
  if (m_pProject == nullptr) return RStandaloneDocument::GetMaxObjectSize(componentType);
  return ::GetMaxObjectSize(*m_pProject, componentType);
}

RRealSize RCalimorDocument::GetMinObjectSize(const RMBCString& componentType, bool maintainAspectRatio) {
  if (m_pProject == nullptr) return RStandaloneDocument::GetMinObjectSize(componentType, maintainAspectRatio);
  // The minimum also depends on the current panel's view, which is null when the project has no
  // current panel.
  return ::GetMinObjectSize(*m_pProject, GetActivePanelView(), componentType, maintainAspectRatio);
}

RRealSize RCalimorDocument::GetDefaultObjectSize(const RMBCString& componentType) {
  if (m_pProject == nullptr) return RStandaloneDocument::GetDefaultObjectSize(componentType);
  return ::GetDefaultObjectSize(*m_pProject, GetActivePanelView(), componentType);
}

// The defaults follow from the type alone, so neither project nor panel is needed.
RComponentAttributes RCalimorDocument::GetDefaultObjectAttributes(const RMBCString& componentType) {
  return MakeDefaultComponentAttributes(componentType);
}

RPanelView* RCalimorDocument::GetActivePanelView() const {
  RPanel* panel = m_pProject != nullptr ? m_pProject->GetCurrentPanel() : nullptr;
  return panel != nullptr ? panel->GetPanelView() : nullptr;
}

// The component is owned from the first line, so the early return deletes it. Callers must not use
// their pointer after a call that returned there.
void RCalimorDocument::InsertComponentAtInsertionPoint(RComponentDocument* component, bool asNew) {
  std::unique_ptr<RComponentDocument> owned(component);
  RPanelView* panelView = GetActivePanelView();
  auto* view = component != nullptr ? dynamic_cast<RComponentView*>(component->GetActiveView()) : nullptr;
  if (panelView == nullptr || view == nullptr) return;
  // A view that already has a parent keeps it and its document.
  if (view->GetParentView() == nullptr) {
    component->SetParentDocument(this);
    view->SetParentView(panelView);
  }
  // The size is set before the bounds are read, because both the centre and the insertion point
  // are worked out from them.
  component->ResetToDefaultSize(this);
  const RRealRect bounds = view->GetBoundingRect().GetBoundingRect();
  const RRealPoint point = panelView->GetInsertionPoint(bounds.GetSize());
  if (asNew) {
    // The view moves by the difference of the centres: bounds centred at (100, 50) with the point
    // at (300, 200) move by (200, 150).
    const RRealPoint centre = bounds.GetCenterPoint();
    view->Offset(RRealSize(point.x - centre.x, point.y - centre.y), true);
    const YStringID undoStringId = RCalimorView::GetNewUndoStringId(component->GetComponentType());
    SendAction(new RNewComponentAction(owned.release(), this, &panelView->GetSelection(), undoStringId));
  } else {
    // A paste hands the point to the action instead of moving the view here. As above, release
    // passes ownership to the action.
    SendAction(new RPasteComponentHereAction(this, owned.release(), point, &panelView->GetSelection()));
  }
}
