// Pictures with their transparency for printed pages: the same drawing made on a
// white and on a black ground gives each pixel's opacity and colour, and the picture
// is laid over the page with them, so that what lies beneath shows through.
#pragma once

#include "RBitmapImage.h"
#include "RDrawingSurface.h"

namespace framework::rendering {

// A 32-bit picture of colours premultiplied by their opacities (fourth byte) from the
// same drawing on white and on black; both pictures are 24-bit and of one size.
RBitmapImage PictureWithOpacity(const RBitmapImage& onWhite, const RBitmapImage& onBlack);

// Lays such a picture over `destination` (device units) of the surface; false when a
// surface has no context.
bool BlendPicture(RBitmapImage& picture, RDrawingSurface& surface, const RIntRect& destination);

}  // namespace framework::rendering
