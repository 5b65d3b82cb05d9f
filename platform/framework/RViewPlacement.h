// A component's views join their parent views when the component joins a document,
// and leave them (keeping the parent link, so undo can put them back) when it leaves.
#pragma once

class RComponentDocument;
class RDocument;

namespace framework {

void PlaceComponentViews(RComponentDocument& component);
// A new component joins the document, and its views their parent views, above the
// others of its z-layer and below those of higher layers.
void AddInLayer(RDocument& document, RComponentDocument& component);
void UnplaceComponentViews(RComponentDocument& component);

}  // namespace framework
