// Frames drawn inside their rectangle, and pen widths through a transform.
#include <algorithm>
#include <cmath>

#include "RDrawingSurface.h"

// Takes the corners in either order. The pen counts as at least 1 wide, so a zero width still
// leaves a frame.
void RDrawingSurface::FrameRectangleInside(const RIntRect& rect) {
  const int32_t left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
  const int32_t top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
  const int32_t width = std::max<int32_t>(1, GetPenWidth());
  // A pen as wide as the rectangle (or wider) fills it.
  if (2 * width >= right - left || 2 * width >= bottom - top) {
    // The fill colour is borrowed for the pen colour and put back afterwards, so callers see no
    // change.
    const RColor fill = GetFillColor();
    SetFillColor(GetPenColor());
    FillRectangle(RIntRect(left, top, right, bottom));
    SetFillColor(fill);
    return;
  }
  const int32_t inset = width / 2;
  // With width 3 on a span of 0 to 10, the inset is 1 and the framed span is 1 to 8.
  FrameRectangle(RIntRect(left + inset, top + inset, right - width + inset, bottom - width + inset));
}

void RDrawingSurface::FrameRectangleInside(const RRealRect& rect, const R2dTransform& transform) {
  const RIntPoint a = rect.m_TopLeft * transform, b = rect.m_BottomRight * transform;
  FrameRectangleInside(RIntRect(a.x, a.y, b.x, b.y));
}

YPenWidth TransformedPenWidth(float width, const R2dTransform& transform) {
  float rotation = 0, xScale = 1, yScale = 1;
  transform.Decompose(rotation, xScale, yScale);
  // Averages the sizes of the two scales, ignoring mirroring: width 2 with scales 3 and -1 gives
  // 4.
  const double scaled = double(width) * (std::fabs(xScale) + std::fabs(yScale)) / 2.0;
  // Written as a negated test so that NaN is also caught before lround.
  if (!(scaled < 1e6)) return 1000000;
  return std::max<YPenWidth>(1, static_cast<YPenWidth>(std::lround(scaled)));
}
