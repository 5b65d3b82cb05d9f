// The feed pictures of the envelope and half-sheet print dialogs, drawn from their
// names: "env.k<placement>.<stamp|flap>[.rotated]" an envelope in the printer's paper
// slot (placements 0 to 2 long edge first, 3 to 5 short edge first; left, centre,
// right), with the stamp or the flap up and, turned by 180 degrees, at the other
// corner; "env.fixed0" the cut-out envelope in the middle of a sheet, "env.fixed1" an
// envelope centred at the top; "half.p<position>" a half sheet fed at position 0, 7
// or 21; "frame" the sunken frame behind a picture.
#pragma once

#include <string>

#include "image.h"

namespace bitmapgen {

// False when the name is not one of those.
bool DrawFeed(Image& image, const std::string& name);

}  // namespace bitmapgen
