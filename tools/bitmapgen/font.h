// A 3 by 5 block font for labels: digits, capital letters (small letters are drawn
// as capitals), space and a few signs; other characters are drawn as a box.
#pragma once

#include "image.h"

#include <string>

namespace bitmapgen {

// Draws the text centred in the rectangle, its letters as tall as a whole scale lets
// them be in the height, a long word made to fit the width by closer and narrower
// letters before smaller ones; when even scale 1 is too wide, as many leading
// characters as fit.
void DrawLabel(Image& image, const std::string& text, int x, int y, int w, int h, uint8_t colour);

}  // namespace bitmapgen
