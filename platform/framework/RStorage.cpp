/*
 * Passes reads, writes and seeks on to a stream that is either lent by the caller or opened from a
 * path and owned. The methods work through fStream in both cases, and fOwnedStream only keeps an
 * opened file alive. Without a stream, each access throws.
 */
#include "RStorage.h"

#include "FrameworkErrors.h"

RStorage::RStorage() = default;

// The stream is borrowed: it is not freed here and must outlive this object.
RStorage::RStorage(RStream* stream) : fStream(stream) {}

RStorage::RStorage(const RMBCString& path, RFileStream::EAccessMode mode)
    : fOwnedStream(std::make_unique<RFileStream>()) {
  fOwnedStream->Open(path, mode);
  fStream = fOwnedStream.get();
}

RStorage::~RStorage() = default;

void RStorage::Read(YStreamLength length, void* bytes) {
  if (!fStream) throw YException(kErrFileRead);
  fStream->Read(length, bytes);
}

void RStorage::Write(YStreamLength length, const void* bytes) {
  if (!fStream) throw YException(kErrFileRead);
  fStream->Write(length, bytes);
}

YStreamPosition RStorage::GetPosition() const {
  if (!fStream) throw YException(kErrFileRead);
  return fStream->GetPosition();
}

void RStorage::SeekAbsolute(YStreamPosition position) {
  if (!fStream) throw YException(kErrFileRead);
  fStream->SeekAbsolute(position);
}

void RStorage::SeekRelative(int32_t offset) {
  // Summed in 64 bits: position 10 with offset -20 gives -10 and throws instead of wrapping to a
  // huge position.
  const int64_t target = static_cast<int64_t>(GetPosition()) + offset;
  if (target < 0 || target > static_cast<int64_t>(UINT32_MAX)) throw YException(kErrEndOfData);
  SeekAbsolute(static_cast<YStreamPosition>(target));
}

YStreamLength RStorage::GetSize() const {
  if (!fStream) throw YException(kErrFileRead);
  return fStream->GetSize();
}
