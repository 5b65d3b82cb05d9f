// What the composite graphics share: reading their pieces one after the other, and
// placing pieces on whole device units.
#pragma once

#include <cstdint>
#include <memory>

#include "RGraphic.h"
#include "RZyl3SingleGraphic.h"

namespace graphic_objects {

// The pieces of composite data: single-graphic records from offset 56, each beginning
// where the one before ends.
class PieceReader {
 public:
  static constexpr uint32_t kFirstPiece = 56;

  PieceReader(const uint8_t* data, uint32_t length) : fData(data), fLength(data ? length : 0) {}

  // Loads the next piece into `piece`; false when it is missing, cut or rejected.
  bool Next(RZyl3SingleGraphic& piece, uint8_t loadOption, bool monochrome);

 private:
  const uint8_t* fData;
  uint32_t fLength;
  uint32_t fPosition = kFirstPiece;
};

// The length pair through the linear part of `transform`, cut to whole device units
// (towards zero; `extra` units more in size), and back through the inverse.
RRealSize SnapToDevice(const RRealSize& size, const R2dTransform& transform, int extra = 0);
// The snapped pair in device units.
RRealSize DeviceSize(const RRealSize& size, const R2dTransform& transform);

// Decompose's horizontal and vertical scales.
float HorizontalScale(const R2dTransform& transform);
float VerticalScale(const R2dTransform& transform);

// The bounding box on the device of the rectangle 0, 0 to `size` through `transform`.
RIntRect DeviceBox(const RRealSize& size, const R2dTransform& transform);

// Pieces that repeat along a length are drawn at most this many times.
constexpr int kMaxRepeatCount = 10000;

}  // namespace graphic_objects
