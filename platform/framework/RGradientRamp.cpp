/*
 * Keeps a gradient's color stops ordered by position and blends between neighbors to find the
 * color at a point of the ramp. The constructor and Read both put stops in through Add, which
 * clamps and sorts them, and GetColor relies on that order.
 */
#include "RGradientRamp.h"

#include <algorithm>
#include <cmath>

#include "FrameworkErrors.h"
#include "RArchive.h"

namespace {

constexpr uint16_t kMaximumRampPoints = 4096;

float Clamp01(float value) {
  if (!(value > 0.0f)) return 0.0f;  // NaN too
  return value > 1.0f ? 1.0f : value;
}

uint8_t Mix(uint8_t a, uint8_t b, double t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

}  // namespace

// Spreads the colors evenly: three land at 0, 0.5 and 1. A single color sits at 0, which avoids
// dividing by zero.
RGradientRamp::RGradientRamp(const RSolidColor* colors, int count) {
  for (int i = 0; i < count; ++i) {
    const float position = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    Add(RGradientRampPoint(colors[i], position));
  }
}

void RGradientRamp::Add(const RGradientRampPoint& point) {
  RGradientRampPoint added = point;
  added.fPosition = Clamp01(point.fPosition);
  added.fMidpoint = Clamp01(point.fMidpoint);
  // upper_bound places a stop after those with an equal position, so duplicates keep the order
  // they were added in and form a hard edge.
  const auto at = std::upper_bound(fPoints.begin(), fPoints.end(), added.fPosition,
                                   [](float p, const RGradientRampPoint& q) { return p < q.fPosition; });
  fPoints.insert(at, added);
}

RSolidColor RGradientRamp::GetColor(float position, float length) const {
  if (fPoints.empty()) return RSolidColor();
  const float t = length != 0.0f ? Clamp01(position / length) : 0.0f;
  if (t <= fPoints.front().fPosition) return fPoints.front().fColor;
  for (size_t i = 1; i < fPoints.size(); ++i) {
    const RGradientRampPoint& a = fPoints[i - 1];
    const RGradientRampPoint& b = fPoints[i];
    if (t > b.fPosition) continue;
    const double span = b.fPosition - a.fPosition;
    double u = span > 0 ? (t - a.fPosition) / span : 1.0;
    // The midpoint bends the run so that u = midpoint gives one half.
    const double m = std::clamp(static_cast<double>(a.fMidpoint), 0.01, 0.99);
    // With a midpoint of 0.25 the exponent is 0.5, so u = 0.25 becomes 0.5. The clamp of m keeps
    // its logarithm finite and away from zero.
    if (m != 0.5) u = std::pow(u, std::log(0.5) / std::log(m));
    return RSolidColor(Mix(a.fColor.GetRed(), b.fColor.GetRed(), u), Mix(a.fColor.GetGreen(), b.fColor.GetGreen(), u),
                       Mix(a.fColor.GetBlue(), b.fColor.GetBlue(), u));
  }
  return fPoints.back().fColor;
}

void RGradientRamp::Write(RArchive& archive) const {
  archive << static_cast<int16_t>(fType) << static_cast<uint16_t>(fPoints.size());
  for (const RGradientRampPoint& point : fPoints) archive << point.fColor << point.fPosition << point.fMidpoint;
}

void RGradientRamp::Read(RArchive& archive) {
  int16_t type = 0;
  uint16_t count = 0;
  archive >> type >> count;
  if (count > kMaximumRampPoints) throw YException(kErrDamagedFile);
  // The stops are collected in a local ramp, so a failed read leaves this one as it was. Add
  // clamps and sorts them again.
  RGradientRamp ramp;
  ramp.fType = static_cast<EGradientType>(type);
  for (uint16_t i = 0; i < count; ++i) {
    RGradientRampPoint point;
    archive >> point.fColor >> point.fPosition >> point.fMidpoint;
    ramp.Add(point);
  }
  *this = ramp;
}
