// A gradient fill: a ramp laid over the plane. The fill's own transform maps gradient
// space (where the ramp runs from the origin along the angle) into the space it fills;
// the base transform is the one it was made with, kept so a reset can return to it.
//
// Evaluation, per kind (the ramp's kind):
//   linear (0, 3): t = distance of the point from the line through the origin that is
//     perpendicular to the angle, divided by the length;
//   radial (1): t = distance from the origin divided by the length;
//   square (2): t = the larger of the two axis distances from the origin, turned by the
//     angle, divided by the length.
// The length is the fill's value; a length of 0 or less uses 1440 (one inch). The
// highlight angle and value move the radial centre: by value × length in the direction
// of the highlight angle; they do nothing for the other kinds. Angles are radians with
// the screen sense of R2dTransform (positive turns counterclockwise, y down).
#pragma once

#include <cstdint>

#include "R2dTransform.h"
#include "RGradientRamp.h"
#include "RPoint.h"

class RArchive;

class RGradientFill {
 public:
  static constexpr double kDefaultLength = 1440.0;

  RGradientFill() = default;
  RGradientFill(const RGradientRamp& ramp, float angle, float length = 0.0f)
      : fRamp(ramp), fAngle(angle), fLength(length) {}

  const RGradientRamp& GetRamp() const { return fRamp; }
  void SetRamp(const RGradientRamp& ramp) { fRamp = ramp; }
  EGradientType GetType() const { return fRamp.GetType(); }

  float GetGradientAngle() const { return fAngle; }
  void SetGradientAngle(float angle) { fAngle = angle; }
  float GetGradientLength() const { return fLength; }
  void SetGradientLength(float length) { fLength = length; }
  // The length the ramp runs over: the fill's length, or 1440 when that is 0 or less.
  double GetRampLength() const { return fLength > 0.0f ? fLength : kDefaultLength; }
  const RIntPoint& GetOrigin() const { return fOrigin; }
  void SetOrigin(const RIntPoint& origin) { fOrigin = origin; }
  float GetHilightAngle() const { return fHilightAngle; }
  float GetHilightValue() const { return fHilightValue; }
  void SetHilight(float angle, float value) {
    fHilightAngle = angle;
    fHilightValue = value;
  }

  const R2dTransform& GetTransform() const { return fTransform; }
  void SetTransform(const R2dTransform& transform) { fTransform = transform; }
  const R2dTransform& GetBaseTransform() const { return fBaseTransform; }
  void SetBaseTransform(const R2dTransform& transform) { fBaseTransform = transform; }

  // The position along the ramp (0 to 1) of a point of the filled space, and its colour.
  float GetRampPosition(const RRealPoint& point) const;
  // For a linear kind (0, 3), the position before it is clamped to 0 .. 1: an affine
  // function of the point.
  double GetLinearPosition(const RRealPoint& point) const;
  RSolidColor GetColorAt(const RRealPoint& point) const { return fRamp.GetColor(GetRampPosition(point)); }

  // Stored form: the ramp, then float angle, float length, int32 origin x and y, float
  // highlight angle and value, then the transform and the base transform as six floats
  // each (m0 to m5).
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);

  bool operator==(const RGradientFill& other) const;
  bool operator!=(const RGradientFill& other) const { return !(*this == other); }

 private:
  RGradientRamp fRamp;
  float fAngle = 0.0f;
  float fLength = 0.0f;
  RIntPoint fOrigin;
  float fHilightAngle = 0.0f;
  float fHilightValue = 0.0f;
  R2dTransform fTransform;
  R2dTransform fBaseTransform;
};

RArchive& operator<<(RArchive& archive, const R2dTransform& transform);
RArchive& operator>>(RArchive& archive, R2dTransform& transform);
