/*
 * Keeps the parent views' lists of child views in step with the components of a document. Placing
 * and unplacing walk a component's views and skip those that are not component views or have no
 * parent. AddInLayer also orders by z-layer, first in the document and then in each parent.
 */
#include "RViewPlacement.h"

#include "RComponentDocument.h"
#include "RComponentView.h"

namespace framework {

namespace {

RComponentAttributes::YZLayer LayerOf(const RComponentDocument* component) {
  return component->GetComponentAttributes().GetZLayer();
}

}  // namespace

void PlaceComponentViews(RComponentDocument& component) {
  for (RDocument::YViewIterator it = component.GetViewCollectionStart(); it != component.GetViewCollectionEnd(); ++it) {
    RComponentView* view = dynamic_cast<RComponentView*>(*it);
    if (view != nullptr && view->GetParentView() != nullptr) view->GetParentView()->AddComponentView(view);
  }
}

void AddInLayer(RDocument& document, RComponentDocument& component) {
  const RComponentAttributes::YZLayer layer = LayerOf(&component);
  // Scanning from the top stops at the first layer that is not higher: layers 1, 1, 2 and a new 1
  // give index 2.
  RDocument::YComponentIndex index = document.GetNumComponents();
  while (index > 0 && LayerOf(document.GetComponentByIndex(index - 1)) > layer) --index;
  document.InsertComponent(&component, index);
  for (RDocument::YViewIterator it = component.GetViewCollectionStart(); it != component.GetViewCollectionEnd(); ++it) {
    RComponentView* view = dynamic_cast<RComponentView*>(*it);
    RView* parent = view != nullptr ? view->GetParentView() : nullptr;
    if (parent == nullptr || parent->GetComponentViewIndex(view) < 0) continue;
    int32_t position = 0, at = 0;
    for (RView::YComponentViewIterator other = parent->GetViewCollectionStart(); other != parent->GetViewCollectionEnd();
         ++other, ++at)
      if (*other != view && LayerOf((*other)->GetComponentDocument()) <= layer) position = at + 1;
    // The position was counted with the view itself still in the list. For layers 1 (the view), 1,
    // 2 it is 2, which becomes 1 once the view is left out.
    if (position > parent->GetComponentViewIndex(view)) --position;
    parent->InsertComponentViewAt(view, position);
  }
}

void UnplaceComponentViews(RComponentDocument& component) {
  for (RDocument::YViewIterator it = component.GetViewCollectionStart(); it != component.GetViewCollectionEnd(); ++it) {
    RComponentView* view = dynamic_cast<RComponentView*>(*it);
    if (view != nullptr && view->GetParentView() != nullptr) view->GetParentView()->RemoveComponentView(view);
  }
}

}  // namespace framework
