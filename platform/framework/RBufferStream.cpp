/*
 * Keeps a byte stream in one block of memory, with a single position shared by reading, writing
 * and GetBuffer. The position stays between zero and the size, and the unsigned subtractions of
 * position from size rely on that. A write can overwrite old bytes and extend the block in one
 * call, and it leaves the position behind the new bytes, so reading them back needs a seek first.
 */
#include "RBufferStream.h"

#include <cstring>

#include "FrameworkErrors.h"

RBufferStream::RBufferStream(YStreamLength growBy) : fGrowBy(growBy == 0 ? 1 : growBy) {}

RBufferStream::RBufferStream(const void* bytes, YStreamLength length, YStreamLength growBy)
    : fGrowBy(growBy == 0 ? 1 : growBy) {
  const uint8_t* first = static_cast<const uint8_t*>(bytes);
  if (length > 0) fBytes.assign(first, first + length);
}

void RBufferStream::Read(YStreamLength length, void* bytes) {
  const YStreamLength available = GetSize() - fPosition;
  const YStreamLength count = length < available ? length : available;
  if (count > 0) std::memcpy(bytes, fBytes.data() + fPosition, count);
  // A short read still hands over what is left and moves to the end before it throws.
  fPosition += count;
  if (count < length) throw YException(kErrEndOfData);
}

void RBufferStream::Write(YStreamLength length, const void* bytes) {
  if (length == 0) return;
  const uint64_t end = static_cast<uint64_t>(fPosition) + length;
  if (end > UINT32_MAX) throw YException(kErrMemory);
  if (end > fBytes.size()) {
    if (end > fBytes.capacity()) {
      // Rounds the capacity up to whole steps: with fGrowBy 100 and end 250, three steps reserve
      // 300 bytes.
      const uint64_t steps = (end + fGrowBy - 1) / fGrowBy;
      fBytes.reserve(static_cast<size_t>(steps * fGrowBy));
    }
    fBytes.resize(static_cast<size_t>(end));
  }
  std::memcpy(fBytes.data() + fPosition, bytes, length);
  fPosition = static_cast<YStreamPosition>(end);
}

void RBufferStream::SeekAbsolute(YStreamPosition position) {
  if (position > GetSize()) throw YException(kErrEndOfData);
  fPosition = position;
}

const uint8_t* RBufferStream::GetBuffer(YStreamLength length) {
  if (length > GetSize() - fPosition) throw YException(kErrEndOfData);
  const uint8_t* start = fBytes.data() + fPosition;
  fPosition += length;
  return start;
}

void RBufferStream::Empty() {
  fBytes.clear();
  fPosition = 0;
}
