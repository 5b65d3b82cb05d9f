/*
 * Converts points and rectangles in place between local units and the pixels of the screen or of a
 * given surface. Each conversion takes a DPI, turns it into a factor per axis and multiplies the
 * coordinates by it. The screen variants query the DPI anew on every call.
 */
#include "UnitConversions.h"

#include "RDrawingSurface.h"
#include "win/gdi.h"

using framework::units::FromLocalFactor;
using framework::units::ToLocalFactor;

namespace {

RRealSize SurfaceDPI(const RDrawingSurface& surface) { return RRealSize(surface.GetDPI()); }

}  // namespace

RRealSize GetScreenDPI() {
  // A null argument gives a memory context compatible with the screen; it is created here, so it
  // must be deleted here.
  HDC dc = CreateCompatibleDC(nullptr);
  const RRealSize dpi(static_cast<float>(GetDeviceCaps(dc, LOGPIXELSX)), static_cast<float>(GetDeviceCaps(dc, LOGPIXELSY)));
  DeleteDC(dc);
  return dpi;
}

void ScreenPointToLocalUnits(RRealPoint& point) {
  const RRealSize factor = ToLocalFactor(GetScreenDPI());
  point = RRealPoint(point.x * factor.width, point.y * factor.height);
}

void ScreenRectToLocalUnits(RRealRect& rect) { rect.Scale(ToLocalFactor(GetScreenDPI())); }

void LocalPointToScreenPixels(RIntPoint& point) { point.ScaleRounded(FromLocalFactor(GetScreenDPI())); }

void LocalPointToScreenUnits(RRealPoint& point) {
  const RRealSize factor = FromLocalFactor(GetScreenDPI());
  point = RRealPoint(point.x * factor.width, point.y * factor.height);
}

// Each corner is scaled and rounded by itself, so rectangles that share a corner still share it
// afterwards.
void LocalRectToDeviceUnits(RIntRect& rect, const RDrawingSurface& surface) {
  const RRealSize factor = FromLocalFactor(SurfaceDPI(surface));
  rect.m_TopLeft.ScaleRounded(factor);
  rect.m_BottomRight.ScaleRounded(factor);
}

void DeviceRectToLocalUnits(RRealRect& rect, const RDrawingSurface& surface) {
  rect.Scale(ToLocalFactor(SurfaceDPI(surface)));
}

void LocalRectToSurfaceUnits(RRealRect& rect, const RDrawingSurface& surface) {
  rect.Scale(FromLocalFactor(SurfaceDPI(surface)));
}
