// Components made from collection items: the component type a graphic kind calls for,
// the size it gets, and its graphic or picture loaded from the collection file.
#pragma once

#include <cstdint>

#include "RMBCString.h"
#include "RPoint.h"
#include "SearchResult.h"

class IComponentInfo;
class RComponentDocument;

// The component type of an item's graphic kind with the grid's or caller's variant;
// "Zyl Photo" for a pair no row names.
RMBCString GetComponentTypeForKind(int32_t kind, int32_t variant);
// The format code the graphic component loads an item's data with.
int32_t GetGraphicFormatCode(int32_t kind, int32_t backdropClass);

// A new component (the caller's) for the item, sized by `owner` (the document that will
// take it, or null) or `defaultSize`; `thumbnail` loads the item's small picture for a
// grid cell. Null when the user gives up the disc question of a picture kept beside the
// collection. A damaged item throws the damaged-file error; the collection file's
// position is kept.
RComponentDocument* CreateComponentFromSearchResult(const SearchResult& result, IComponentInfo* owner, bool thumbnail,
                                                    int32_t variant, const RRealSize& defaultSize);
