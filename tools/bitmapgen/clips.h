// The calibration wizard's clips: the test page in the clip's orientation (taller
// than wide: tall), and a marker walking to what the user reads: the numbered
// staircase at one edge ("left", "top", "right", "bottom"), the lettered staircase
// under a fold ("horizontal", "vertical"), or the "Che cosa vedi?" line ("letters").
#pragma once

#include "image.h"

#include <string>
#include <vector>

namespace bitmapgen {

bool IsClipSubject(const std::string& subject);
// The frames; none for a subject that is not a clip's.
std::vector<Image> DrawClip(const std::string& subject, int width, int height);

}  // namespace bitmapgen
