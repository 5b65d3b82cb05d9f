/*
 * A byte buffer that is written at its end and read from a separate position, so data comes back
 * in the order it was written.
 */
#include "RUIContextData.h"

#include <cstring>

#include "FrameworkErrors.h"

void RUIContextData::Read(YStreamLength length, void* bytes) {
  // Subtracting avoids an overflow in position plus length. With 10 bytes and position 8, reading
  // 3 throws and the position stays at 8.
  if (length > GetSize() - fReadPosition) throw YException(kErrEndOfData);
  if (length > 0) std::memcpy(bytes, fBytes.GetBuffer() + fReadPosition, length);
  fReadPosition += length;
}

void RUIContextData::Write(YStreamLength length, const void* bytes) {
  if (length == 0) return;
  const YStreamLength start = GetSize();
  if (static_cast<uint64_t>(start) + length > UINT32_MAX) throw YException(kErrMemory);
  fBytes.Resize(start + length);
  std::memcpy(fBytes.GetBuffer() + start, bytes, length);
}

void RUIContextData::Empty() {
  fBytes.Empty();
  fReadPosition = 0;
}

void RUIContextData::ReadData(RArchive& archive) {
  archive >> fBytes;
  // The old position could lie beyond the end of the new bytes.
  fReadPosition = 0;
}
