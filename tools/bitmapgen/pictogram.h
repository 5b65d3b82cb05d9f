// Small drawings of the things that art names: project kinds (a card, a banner, a
// calendar ...), page shapes and option marks. A label "<subject>.<TEXT>" draws the
// subject above the text; a label that is only a subject draws it alone.
#pragma once

#include "image.h"

#include <string>

namespace bitmapgen {

bool IsPictogram(const std::string& subject);

// Draws the subject centred in the rectangle, as large as it fits.
void DrawPictogram(Image& image, const std::string& subject, int x, int y, int w, int h);

}  // namespace bitmapgen
