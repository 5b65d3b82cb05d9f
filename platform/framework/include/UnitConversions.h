// Conversions between local units (1440 to the inch) and the pixels of the screen, a
// drawing surface or a view. Per axis the factor is computed first (1440 / dpi in
// double precision, dpi × 1 / 1440 in single precision) and each coordinate is
// multiplied by it; whole-number results go through RoundToLong.
#pragma once

#include "GeometryUnits.h"
#include "RPoint.h"
#include "RRect.h"

class RDrawingSurface;

// The screen's LOGPIXELSX and LOGPIXELSY.
RRealSize GetScreenDPI();

void ScreenPointToLocalUnits(RRealPoint& point);
void ScreenRectToLocalUnits(RRealRect& rect);
void LocalPointToScreenPixels(RIntPoint& point);
void LocalPointToScreenUnits(RRealPoint& point);
void LocalRectToDeviceUnits(RIntRect& rect, const RDrawingSurface& surface);
void DeviceRectToLocalUnits(RRealRect& rect, const RDrawingSurface& surface);
void LocalRectToSurfaceUnits(RRealRect& rect, const RDrawingSurface& surface);

namespace framework::units {
inline RRealSize ToLocalFactor(const RRealSize& dpi) {
  return RRealSize(static_cast<float>(1440.0 / static_cast<double>(dpi.width)),
                   static_cast<float>(1440.0 / static_cast<double>(dpi.height)));
}
inline RRealSize FromLocalFactor(const RRealSize& dpi) {
  return RRealSize(dpi.width * kInchesPerLocalUnit, dpi.height * kInchesPerLocalUnit);
}
}  // namespace framework::units

// The view forms take any view whose GetDPI() gives its resolution as RSize<float>.
template <class View>
void ViewPointToLocalUnits(RRealPoint& point, const View& view) {
  const RRealSize factor = framework::units::ToLocalFactor(RRealSize(view.GetDPI()));
  point = RRealPoint(point.x * factor.width, point.y * factor.height);
}

template <class View>
void LocalPointToViewPixels(RIntPoint& point, const View& view) {
  point.ScaleRounded(framework::units::FromLocalFactor(RRealSize(view.GetDPI())));
}
