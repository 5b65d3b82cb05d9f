// Components as "Zyl 5.0 Component" data: a chunk tree with one 'CCMP' chunk per
// component (its type name, its view's rectangle in the copying view's units, the
// component's chunks, the view's chunks). Pasting makes new components through the
// component manager; a type no plug-in serves is left out.
#pragma once

#include <memory>
#include <vector>

#include "RArray.h"
#include "RDataTransfer.h"

class RComponentDocument;
class RComponentView;
class RView;

namespace framework {

// The clipboard format number of "Zyl 5.0 Component".
YDataFormat ComponentDataFormat();

// Writes the views' components (in the order given) under the component format.
void CopyComponents(const RArray<RComponentView*>& views, RDataTransferTarget& target);

// New components (each with one view whose parent is `parentView`) from the source's
// component data; empty when it offers none. Damaged data throws kErrDamagedFile and
// makes nothing.
std::vector<std::unique_ptr<RComponentDocument>> PasteComponents(RDataTransferSource& source, RView* parentView);

}  // namespace framework
