// The six clipboard formats of square, row and column graphics, registered with the
// window system when the plug-in loads. Their data is the graphic clipboard record.
#pragma once

#include "RDataTransfer.h"
#include "RMBCString.h"

namespace graphic_formats {

bool IsGraphicFormat(YDataFormat format);
// The component type a graphic format makes; false for another format.
bool ComponentTypeOf(YDataFormat format, RMBCString& type);
// The format a component of `type` offers for its graphic (Zyl5 when it uses
// gradients); 0 for types that offer none.
YDataFormat FormatForCopy(const RMBCString& type, bool usesGradients);

}  // namespace graphic_formats
