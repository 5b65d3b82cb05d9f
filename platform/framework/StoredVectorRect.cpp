/*
 * Stores a vector rectangle as its untransformed size and transform, and rebuilds it from the same
 * eight values. Writer and reader must keep the same field order. Only the reader checks values,
 * and it does so before it constructs the rectangle.
 */
#include "StoredVectorRect.h"

#include <cmath>

#include "FrameworkErrors.h"

namespace framework {

void WriteVectorRect(RArchive& archive, const RRealVectorRect& rect) {
  const RRealSize size = rect.GetUntransformedSize();
  const R2dTransform& t = rect.GetTransform();
  archive << size.width << size.height << t.m0 << t.m1 << t.m2 << t.m3 << t.m4 << t.m5;
}

RRealVectorRect ReadVectorRect(RArchive& archive) {
  RRealSize size;
  R2dTransform t;
  archive >> size.width >> size.height >> t.m0 >> t.m1 >> t.m2 >> t.m3 >> t.m4 >> t.m5;
  if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width < 0 || size.height < 0 ||
      size.width > kMaxStoredCoordinate || size.height > kMaxStoredCoordinate) {
    throw YException(kErrDamagedFile);
  }
  // m4 and m5 are left to the corner loop: corner (0, 0) lands exactly on (m4, m5).
  for (const float m : {t.m0, t.m1, t.m2, t.m3}) {
    if (!std::isfinite(m) || std::fabs(m) > kMaxStoredScale) throw YException(kErrDamagedFile);
  }
  // Every corner, placed, stays inside the stored coordinate range.
  const float corners[4][2] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
  for (const auto& corner : corners) {
    // Size and scale can each pass alone yet fail here: width 1e7 with m0 = 1000 puts a corner
    // near 1e10.
    const double x = double{t.m0} * corner[0] + double{t.m2} * corner[1] + t.m4;
    const double y = double{t.m1} * corner[0] + double{t.m3} * corner[1] + t.m5;
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxStoredCoordinate ||
        std::fabs(y) > kMaxStoredCoordinate) {
      throw YException(kErrDamagedFile);
    }
  }
  return RRealVectorRect(size, t);
}

}  // namespace framework
