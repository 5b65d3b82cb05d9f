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
  if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width < 0 || size.height < 0) {
    throw YException(kErrDamagedFile);
  }
  return RRealVectorRect(size, t);
}

}  // namespace framework
