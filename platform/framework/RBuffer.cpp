#include "RBuffer.h"

#include "RArchive.h"

RBuffer::RBuffer(const void* bytes, uint32_t size) {
  const uint8_t* first = static_cast<const uint8_t*>(bytes);
  if (size > 0) fBytes.assign(first, first + size);
}

RArchive& operator<<(RArchive& archive, const RBuffer& buffer) {
  archive << buffer.GetBufferSize();
  if (buffer.GetBufferSize() > 0) archive.Write(buffer.GetBufferSize(), buffer.GetBuffer());
  return archive;
}

RArchive& operator>>(RArchive& archive, RBuffer& buffer) {
  uint32_t size = 0;
  archive >> size;
  // Grown piece by piece, so that a damaged size runs into the end of the data before
  // it makes a huge block.
  constexpr uint32_t kPiece = 1u << 16;
  buffer.Empty();
  uint32_t done = 0;
  while (done < size) {
    const uint32_t piece = size - done < kPiece ? size - done : kPiece;
    buffer.Resize(done + piece);
    archive.Read(piece, buffer.GetBuffer() + done);
    done += piece;
  }
  return archive;
}
