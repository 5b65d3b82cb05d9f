// A vector rectangle as views store it: f32 width, f32 height, then the transform's
// six floats m0 to m5.
#pragma once

#include "RArchive.h"
#include "RVectorRect.h"

namespace framework {

void WriteVectorRect(RArchive& archive, const RRealVectorRect& rect);
// The largest coordinate a stored rectangle reaches once placed, in logical units
// (about 580 feet: any banner fits), and the largest scale its transform holds.
// Within them a placed rectangle stays far inside the device's integer range.
inline constexpr float kMaxStoredCoordinate = 1.0e7f;
inline constexpr float kMaxStoredScale = 1.0e3f;

// A size that is negative, not finite or past the bounds, or a transform with a
// value not finite, a scale past kMaxStoredScale or a placed corner past
// kMaxStoredCoordinate, throws kErrDamagedFile.
RRealVectorRect ReadVectorRect(RArchive& archive);

}  // namespace framework
