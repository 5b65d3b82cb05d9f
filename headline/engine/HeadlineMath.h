// Numbers shared by the headline's stages.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "RPoint.h"
#include "RRect.h"

namespace headline {

inline const double kPi = 2.0 * std::asin(1.0);
inline const double kTwoPi = 2.0 * kPi;

// The headline's rounding: halves go up just past .5 (x >= 0: trunc(x + 0.5001),
// else trunc(x - 0.4999)). Values beyond the 32-bit range are held at its ends.
inline int32_t Round(double x) {
  const double r = std::trunc(x >= 0 ? x + 0.5001 : x - 0.4999);
  if (!(r > -2147483648.0)) return INT32_MIN;
  if (r > 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(r);
}

// Truncated towards zero into 16 bits, held at the ends of the range; not a number gives 0.
inline int16_t TruncateToShort(double x) {
  if (std::isnan(x)) return 0;
  return static_cast<int16_t>(std::clamp(std::trunc(x), -32768.0, 32767.0));
}

inline bool NearZero(double x, double within = 0.01) { return std::fabs(x) < within; }

inline bool IsFinite(const RRealPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The bounding box of a rectangle's four corners through a transform.
RRealRect TransformedBounds(const RRealRect& rect, const class R2dTransform& transform);

// A rectangle with its corners ordered (left <= right, top <= bottom).
inline RRealRect Normalized(const RRealRect& r) {
  return RRealRect(std::fmin(r.left, r.right), std::fmin(r.top, r.bottom), std::fmax(r.left, r.right),
                   std::fmax(r.top, r.bottom));
}

// Union of two ordered rectangles where an empty-flag marks the first as unset.
inline void Widen(RRealRect& bounds, bool& empty, const RRealRect& add) {
  if (empty) {
    bounds = add;
    empty = false;
    return;
  }
  bounds = RRealRect(std::fmin(bounds.left, add.left), std::fmin(bounds.top, add.top), std::fmax(bounds.right, add.right),
                     std::fmax(bounds.bottom, add.bottom));
}

}  // namespace headline
