/*
 * Describes a gradient colour as a shading: a kind, a six-number frame in device units and a list
 * of colour stops. Ring gradients take their frame from the colour itself, while linear ones have
 * it worked out from the ramp position at three device points. The shading is written only after
 * the checks have passed, so a false result leaves it untouched.
 */
#include "GradientShading.h"

#include <algorithm>
#include <cmath>

namespace framework::rendering {

namespace {

// Samples between two ramp points whose midpoint bends the run: cairo mixes linearly.
constexpr int kBentRunSamples = 16;

bool Finite(const double* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

std::vector<win::ShadingStop> Stops(const RGradientRamp& ramp,
                                    const std::function<RSolidColor(const RSolidColor&)>& drawn) {
  std::vector<win::ShadingStop> stops;
  const auto add = [&](double position) {
    const RSolidColor color = drawn(ramp.GetColor(static_cast<float>(position)));
    stops.push_back({position, RGB(color.GetRed(), color.GetGreen(), color.GetBlue())});
  };
  // An empty ramp still yields one stop, with the colour the ramp reports at position 0.
  if (ramp.GetPointCount() == 0) {
    add(0.0);
    return stops;
  }
  for (int i = 0; i < ramp.GetPointCount(); ++i) {
    const RGradientRampPoint& point = ramp.GetPoint(i);
    add(point.fPosition);
    // A midpoint of 0.5 means an even mix, which the two end stops already describe, and the last
    // point has no run after it.
    if (i + 1 == ramp.GetPointCount() || std::clamp(point.fMidpoint, 0.01f, 0.99f) == 0.5f) continue;
    const double next = ramp.GetPoint(i + 1).fPosition;
    // Adds the 15 positions inside the run; between 0 and 1 they are 1/16, 2/16 and so on up to
    // 15/16.
    for (int k = 1; k < kBentRunSamples; ++k) add(point.fPosition + (next - point.fPosition) * k / kBentRunSamples);
  }
  return stops;
}

}  // namespace

bool GradientShading(const RColor& fill, const R2dTransform& colorTransform,
                     const std::function<RSolidColor(const RSolidColor&)>& drawn, win::Shading& shading) {
  if (!fill.IsGradient()) return false;
  RRealPoint centre, axisU, axisV;
  if (fill.GetRingFrame(centre, axisU, axisV)) {
    const R2dTransform frame = R2dTransform(axisU.x, axisU.y, axisV.x, axisV.y, centre.x, centre.y) * colorTransform;
    const double values[6] = {frame.m0, frame.m1, frame.m2, frame.m3, frame.m4, frame.m5};
    // A zero determinant means the frame has collapsed to a line or point and cannot be inverted.
    const double determinant = values[0] * values[3] - values[1] * values[2];
    if (!Finite(values, 6) || determinant == 0.0 || !std::isfinite(determinant)) return false;
    shading.kind = fill.GetGradientFill().GetType() == kRadialGradient ? win::ShadingKind::radial
                                                                       : win::ShadingKind::square;
    std::copy(values, values + 6, shading.frame);
  } else {
    // The ramp position is affine in device space: t = t0 + tx·x + ty·y.
    const R2dTransform toColor = colorTransform.GetInverse();
    // The positions at device points (0,0), (1,0) and (0,1); their differences give tx and ty.
    double t[3] = {0, 0, 0};
    if (!fill.GetLinearPosition(RRealPoint(0, 0) * toColor, t[0]) ||
        !fill.GetLinearPosition(RRealPoint(1, 0) * toColor, t[1]) ||
        !fill.GetLinearPosition(RRealPoint(0, 1) * toColor, t[2]) || !Finite(t, 3))
      return false;
    const double tx = t[1] - t[0], ty = t[2] - t[0], slope = tx * tx + ty * ty;
    // A zero slope means the position is the same everywhere, so the ramp has no direction.
    // Written as a negation, the test also catches NaN.
    if (!(slope > 0.0) || !std::isfinite(slope)) return false;
    // u runs along the ramp (u = t), v across it.
    const double ax = tx / slope, ay = ty / slope;
    // One step of u raises t by exactly 1, and the origin is the point nearest (0,0) where t is 0.
    // With t = x/100, tx is 0.01, slope is 0.0001 and ax is 100, so the ramp spans 100 units.
    const double values[6] = {ax, ay, -ty, tx, -t[0] * ax, -t[0] * ay};
    if (!Finite(values, 6)) return false;
    shading.kind = win::ShadingKind::linear;
    std::copy(values, values + 6, shading.frame);
  }
  shading.stops = Stops(fill.GetGradientFill().GetRamp(), drawn);
  return true;
}

}  // namespace framework::rendering
