// The Windows metafile form of a vector picture (image format 10).
#pragma once

#include <cstdint>
#include <vector>

#include "FrameworkErrors.h"

class RVectorImage;

namespace framework::detail {

// A placeable metafile of the picture at 1440 units to the inch (fewer for a picture
// of more than 22 inches on a side, so that it fits the 16-bit coordinates). Curves
// are flattened, gradients take the colour at their start, bitmaps become 24-bit
// stretched DIBs. 0, or kErrGraphicDataInvalid for a picture without a frame.
YException WriteMetafile(const RVectorImage& picture, std::vector<uint8_t>& out);

}  // namespace framework::detail
