/*
 * Scales a rectangle in its own coordinates, so that a rotated one grows along its edges. Scaled
 * checks no limits; callers that want them pass their factors through LimitedFactors first.
 */
#include "OwnAxesScaling.h"

#include <algorithm>

#include "RComponentView.h"

namespace own_axes {

RRealVectorRect Scaled(const RRealVectorRect& rect, const RRealPoint& point, const RRealSize& factors) {
  R2dTransform inverse = rect.GetTransform();
  if (!inverse.Invert()) return rect;
  const RRealPoint local = point * inverse;
  const RRealPoint moved = RRealPoint(local.x * factors.width, local.y * factors.height) * rect.GetTransform();
  R2dTransform transform = rect.GetTransform();
  // Puts the fixed point back in its place. For an unrotated rectangle at x 10, point x 60 and
  // factor 2, local x is 50 and lands on 110, so the shift is -50 and the left edge ends at -40.
  transform.PostTranslate(point.x - moved.x, point.y - moved.y);
  const RRealSize size = rect.GetUntransformedSize();
  return RRealVectorRect(RRealSize(size.width * factors.width, size.height * factors.height), transform);
}

RRealSize LimitedFactors(const RComponentView& view, const RRealSize& factors) {
  const RRealSize size = view.GetSize(), minimum = view.GetMinimumSize(), maximum = view.GetMaximumSize();
  RRealSize limited = factors;
  // A zero size cannot be divided by, so its factor passes unchanged. Width 100, factor 3 and
  // maximum 200 give 200 / 100 = 2.
  if (size.width > 0)
    limited.width = std::clamp(size.width * factors.width, minimum.width, maximum.width) / size.width;
  if (size.height > 0)
    limited.height = std::clamp(size.height * factors.height, minimum.height, maximum.height) / size.height;
  return limited;
}

}  // namespace own_axes
