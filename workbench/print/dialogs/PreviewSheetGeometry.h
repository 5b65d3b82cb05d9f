// Where a rectangle of the paper lies in a preview picture: the paper scaled onto the
// picture's rectangle in the control, each corner rounded half away from zero.
#pragma once

#include "RRect.h"

// `place` (paper coordinates) in client coordinates of a picture shown in `image`;
// empty when the paper or the picture is empty.
RIntRect PaperToPreview(const RIntRect& place, const RIntRect& paper, const RIntRect& image);
