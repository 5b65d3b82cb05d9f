// A component's views join their parent views when the component joins a document,
// and leave them (keeping the parent link, so undo can put them back) when it leaves.
#pragma once

class RComponentDocument;

namespace framework {

void PlaceComponentViews(RComponentDocument& component);
void UnplaceComponentViews(RComponentDocument& component);

}  // namespace framework
