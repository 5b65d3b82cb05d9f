/*
 * Builds a relative seek from GetPosition and SeekAbsolute, refusing targets that do not fit in 32
 * unsigned bits.
 */
#include "RStream.h"

#include "FrameworkErrors.h"

void RStream::SeekRelative(int32_t offset) {
  const int64_t target = static_cast<int64_t>(GetPosition()) + offset;
  if (target < 0 || target > static_cast<int64_t>(UINT32_MAX)) throw YException(kErrEndOfData);
  SeekAbsolute(static_cast<YStreamPosition>(target));
}
