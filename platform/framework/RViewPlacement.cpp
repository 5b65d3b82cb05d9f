#include "RViewPlacement.h"

#include "RComponentDocument.h"
#include "RComponentView.h"

namespace framework {

void PlaceComponentViews(RComponentDocument& component) {
  for (RDocument::YViewIterator it = component.GetViewCollectionStart(); it != component.GetViewCollectionEnd(); ++it) {
    RComponentView* view = dynamic_cast<RComponentView*>(*it);
    if (view != nullptr && view->GetParentView() != nullptr) view->GetParentView()->AddComponentView(view);
  }
}

void UnplaceComponentViews(RComponentDocument& component) {
  for (RDocument::YViewIterator it = component.GetViewCollectionStart(); it != component.GetViewCollectionEnd(); ++it) {
    RComponentView* view = dynamic_cast<RComponentView*>(*it);
    if (view != nullptr && view->GetParentView() != nullptr) view->GetParentView()->RemoveComponentView(view);
  }
}

}  // namespace framework
