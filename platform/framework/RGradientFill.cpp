/*
 * Turns a point into a position along a color ramp for linear, radial and square gradients, and
 * compares and archives the fill's settings. Both position methods take the point through the
 * inverse of fTransform, then measure from fOrigin in units of the ramp length.
 */
#include "RGradientFill.h"

#include <algorithm>
#include <cmath>

#include "RArchive.h"

// The result is not clamped: below 0 lies before the ramp, above 1 past it. With no transform,
// angle 0, origin x 100 and length 200, x = 150 gives 0.25.
double RGradientFill::GetLinearPosition(const RRealPoint& point) const {
  float x = point.x, y = point.y;
  fTransform.GetInverse().Transform(x, y);
  const double length = GetRampLength();
  return ((x - fOrigin.x) * std::cos(fAngle) - (y - fOrigin.y) * std::sin(fAngle)) / length;
}

float RGradientFill::GetRampPosition(const RRealPoint& point) const {
  // Into gradient space; a singular transform leaves the point as it is.
  float x = point.x, y = point.y;
  fTransform.GetInverse().Transform(x, y);
  const double length = GetRampLength();
  double dx = x - fOrigin.x, dy = y - fOrigin.y;
  // Direction of the angle on screen: +angle turns counterclockwise, so y goes up.
  const double ux = std::cos(fAngle), uy = -std::sin(fAngle);
  double t = 0.0;
  switch (fRamp.GetType()) {
    case kRadialGradient: {
      // The highlight shifts the center by a fraction of the ramp length. The y term is added
      // because y grows downward while the angle turns counterclockwise.
      dx -= fHilightValue * length * std::cos(fHilightAngle);
      dy += fHilightValue * length * std::sin(fHilightAngle);
      t = std::sqrt(dx * dx + dy * dy) / length;
      break;
    }
    case kSquareGradient: {
      const double along = dx * ux + dy * uy;
      const double across = -dx * uy + dy * ux;
      // Taking the larger of the two axis distances makes the contours squares turned by fAngle.
      t = std::max(std::fabs(along), std::fabs(across)) / length;
      break;
    }
    default:
      t = (dx * ux + dy * uy) / length;
      break;
  }
  return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

bool RGradientFill::operator==(const RGradientFill& other) const {
  return fRamp == other.fRamp && fAngle == other.fAngle && fLength == other.fLength && fOrigin == other.fOrigin &&
         fHilightAngle == other.fHilightAngle && fHilightValue == other.fHilightValue &&
         fTransform == other.fTransform && fBaseTransform == other.fBaseTransform;
}

RArchive& operator<<(RArchive& archive, const R2dTransform& t) {
  return archive << t.m0 << t.m1 << t.m2 << t.m3 << t.m4 << t.m5;
}

RArchive& operator>>(RArchive& archive, R2dTransform& t) {
  return archive >> t.m0 >> t.m1 >> t.m2 >> t.m3 >> t.m4 >> t.m5;
}

void RGradientFill::Write(RArchive& archive) const {
  fRamp.Write(archive);
  archive << fAngle << fLength << fOrigin.x << fOrigin.y << fHilightAngle << fHilightValue;
  archive << fTransform << fBaseTransform;
}

void RGradientFill::Read(RArchive& archive) {
  // Reading into a local fill leaves this one unchanged if the archive or the ramp throws partway.
  RGradientFill fill;
  fill.fRamp.Read(archive);
  archive >> fill.fAngle >> fill.fLength >> fill.fOrigin.x >> fill.fOrigin.y >> fill.fHilightAngle >>
      fill.fHilightValue;
  archive >> fill.fTransform >> fill.fBaseTransform;
  *this = fill;
}
