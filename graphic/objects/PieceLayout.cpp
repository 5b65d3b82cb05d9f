/*
 * Steps through consecutive piece records and does the arithmetic that puts sizes on whole device
 * units. Sizes go through the linear part of a transform only, are cut there, and in SnapToDevice
 * come back through the inverse, so callers can go on working in their own units.
 */
#include "PieceLayout.h"

#include <algorithm>
#include <cmath>

namespace graphic_objects {

bool PieceReader::Next(RZyl3SingleGraphic& piece, uint8_t loadOption, bool monochrome) {
  if (fPosition > fLength) return false;
  // The test above keeps this subtraction from wrapping when the data is shorter than the first
  // piece's offset. The position moves only after a successful Load, so a rejected record is not
  // passed over.
  const uint32_t size = RZyl3SingleGraphic::RecordSize(fData + fPosition, fLength - fPosition);
  if (size == 0 || !piece.Load(fData + fPosition, size, loadOption, monochrome)) return false;
  fPosition += size;
  return true;
}

namespace {

R2dTransform Linear(const R2dTransform& transform) {
  R2dTransform linear = transform;
  // A size must not depend on where the piece lies, so the translation is dropped.
  linear.SetTranslation(0, 0);
  return linear;
}

// Values within a thousandth of a unit of a whole one are taken as that one, so that
// the float error of turned transforms does not lose a unit.
float Cut(float value, int extra) {
  // With extra 0, 2.9995 gives 3 and 2.99 gives 2; with extra 1, -2.4 gives -3, as the added unit
  // follows the sign.
  const float whole = std::trunc(value + (value < 0 ? -1e-3f : 1e-3f));
  return whole + (value < 0 ? -float(extra) : float(extra));
}

}  // namespace

RRealSize DeviceSize(const RRealSize& size, const R2dTransform& transform) {
  const R2dTransform linear = Linear(transform);
  const RRealPoint device = RRealPoint(size.width, size.height) * linear;
  return RRealSize(Cut(device.x, 0), Cut(device.y, 0));
}

RRealSize SnapToDevice(const RRealSize& size, const R2dTransform& transform, int extra) {
  const R2dTransform linear = Linear(transform);
  const RRealPoint device = RRealPoint(size.width, size.height) * linear;
  R2dTransform inverse = linear;
  // A transform that flattens the plane has no way back, so the size is returned unsnapped.
  if (!inverse.Invert()) return size;
  const RRealPoint back = RRealPoint(Cut(device.x, extra), Cut(device.y, extra)) * inverse;
  return RRealSize(back.x, back.y);
}

float HorizontalScale(const R2dTransform& transform) {
  float rotation, xScale, yScale;
  transform.Decompose(rotation, xScale, yScale);
  return xScale;
}

float VerticalScale(const R2dTransform& transform) {
  float rotation, xScale, yScale;
  transform.Decompose(rotation, xScale, yScale);
  return yScale;
}

RIntRect DeviceBox(const RRealSize& size, const R2dTransform& transform) {
  const RRealPoint corners[] = {RRealPoint(0, 0) * transform, RRealPoint(size.width, 0) * transform,
                                RRealPoint(0, size.height) * transform,
                                RRealPoint(size.width, size.height) * transform};
  float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (const RRealPoint& p : corners) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  // Rounding goes outwards so that the box covers partly touched units: 0.2 to 10.1 becomes 0 to
  // 11.
  return RIntRect(RoundToLong(std::floor(left)), RoundToLong(std::floor(top)), RoundToLong(std::ceil(right)),
                  RoundToLong(std::ceil(bottom)));
}

}  // namespace graphic_objects
