// A gradient's colour ramp: colours at positions 0 to 1 along the gradient. Between
// two neighbouring points the colour runs linearly in RGB; each point's midpoint is
// where, between it and the next point, the colour is half way.
#pragma once

#include <cstdint>
#include <vector>

#include "RSolidColor.h"

class RArchive;

struct RGradientRampPoint {
  RSolidColor fColor;
  float fPosition = 0.0f;  // 0 to 1 along the ramp
  float fMidpoint = 0.5f;  // 0 to 1 of the way to the next point

  RGradientRampPoint() = default;
  RGradientRampPoint(const RSolidColor& color, float position, float midpoint = 0.5f)
      : fColor(color), fPosition(position), fMidpoint(midpoint) {}
  bool operator==(const RGradientRampPoint& other) const {
    return fColor == other.fColor && fPosition == other.fPosition && fMidpoint == other.fMidpoint;
  }
};

// Gradient kinds, stored as numbers. The picture libraries give kind 3 to their plain
// ramps and kind 1 to their round ones; kind 0 is the default and draws as kind 3.
enum EGradientType : int16_t { kDefaultGradient = 0, kRadialGradient = 1, kSquareGradient = 2, kLinearGradient = 3 };

class RGradientRamp {
 public:
  RGradientRamp() = default;
  // A ramp through the colours, spread evenly from 0 to 1 (one colour gives a flat ramp).
  RGradientRamp(const RSolidColor* colors, int count);

  EGradientType GetType() const { return fType; }
  void SetType(EGradientType type) { fType = type; }

  // Points are kept sorted by position; a position outside 0 to 1 is clamped.
  void Add(const RGradientRampPoint& point);
  int GetPointCount() const { return static_cast<int>(fPoints.size()); }
  const RGradientRampPoint& GetPoint(int index) const { return fPoints.at(static_cast<size_t>(index)); }

  // The colour at `position` of a ramp stretched over `length`: position / length is
  // the fraction along the ramp, clamped to 0 .. 1. An empty ramp is black.
  RSolidColor GetColor(float position, float length = 1.0f) const;

  // Stored form: int16 type, uint16 point count, then per point the uint32 colour,
  // float position and float midpoint. A count above 4096 is damaged data.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);

  bool operator==(const RGradientRamp& other) const { return fType == other.fType && fPoints == other.fPoints; }
  bool operator!=(const RGradientRamp& other) const { return !(*this == other); }

 private:
  EGradientType fType = kDefaultGradient;
  std::vector<RGradientRampPoint> fPoints;
};
