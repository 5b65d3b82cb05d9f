/*
 * Scales a paper rectangle into the preview picture, with separate factors across and down.
 */
#include "PreviewSheetGeometry.h"

#include <cmath>

namespace {

// 2.5 becomes 3 and -2.5 becomes -3; a bare cast would cut both towards zero.
int32_t RoundHalfAway(double value) {
  return static_cast<int32_t>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

}  // namespace

RIntRect PaperToPreview(const RIntRect& place, const RIntRect& paper, const RIntRect& image) {
  // Also keeps the divisions below from dividing by zero.
  if (image.IsEmpty() || paper.IsEmpty()) return RIntRect();
  const double sx = static_cast<double>(image.Width()) / paper.Width();
  const double sy = static_cast<double>(image.Height()) / paper.Height();
  return RIntRect(image.left + RoundHalfAway((place.left - paper.left) * sx),
                  image.top + RoundHalfAway((place.top - paper.top) * sy),
                  image.left + RoundHalfAway((place.right - paper.left) * sx),
                  image.top + RoundHalfAway((place.bottom - paper.top) * sy));
}
