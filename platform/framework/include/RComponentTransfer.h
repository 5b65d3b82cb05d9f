// Components as "Zyl 5.0 Component" data: a chunk tree with one 'CCMP' chunk per
// component (its type name, its view's rectangle in the copying view's units, the
// component's chunks, the view's chunks). Pasting makes new components through the
// component manager; a type no plug-in serves is left out.
#pragma once

#include <memory>
#include <vector>

#include "RArray.h"
#include "RDataTransfer.h"
#include "RMBCString.h"
#include "RRect.h"

class RComponentDocument;
class RComponentView;
class RDocument;
class RView;

namespace framework {

// The clipboard format number of "Zyl 5.0 Component".
YDataFormat ComponentDataFormat();

// Writes the views' components (in the order given) under the component format; a
// single component also under each format it offers for copying.
void CopyComponents(const RArray<RComponentView*>& views, RDataTransferTarget& target);

// New components (each with one view whose parent is `parentView`) from the source's
// component data; empty when it offers none. Damaged data throws kErrDamagedFile and
// makes nothing.
std::vector<std::unique_ptr<RComponentDocument>> PasteComponents(RDataTransferSource& source, RView* parentView);

// The first format the source offers that a plug-in takes (CanPasteDataFormat), or 0.
YDataFormat FindForeignDataFormat(RDataTransferSource& source, RMBCString& type);
// A new component of the type a plug-in names for the source's first format it takes,
// made in `rect` with one view whose parent is `parentView`, which has taken the data
// (RComponentDocument::Paste); null when no plug-in takes any format or the component
// refuses the data. Thrown error codes pass on, the component deleted.
std::unique_ptr<RComponentDocument> PasteForeignData(RDataTransferSource& source, RDocument* parentDocument,
                                                     RView* parentView, const RRealRect& rect);

}  // namespace framework
