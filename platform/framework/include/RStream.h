// A stream of bytes with a position: the base of files and memory buffers.
#pragma once

#include <cstdint>

typedef uint32_t YStreamLength;
typedef uint32_t YStreamPosition;

class RStream {
 public:
  virtual ~RStream() = default;

  // Reads `length` bytes at the position and moves past them. When fewer are left, the
  // ones that are there are read and consumed, then kErrEndOfData is thrown.
  virtual void Read(YStreamLength length, void* bytes) = 0;
  // Writes at the position (replacing, then extending) and moves past the bytes.
  virtual void Write(YStreamLength length, const void* bytes) = 0;

  virtual YStreamPosition GetPosition() const = 0;
  // A position beyond the end throws kErrEndOfData and leaves the position alone.
  virtual void SeekAbsolute(YStreamPosition position) = 0;
  void SeekRelative(int32_t offset);
  virtual YStreamLength GetSize() const = 0;

  // The next `length` bytes in place, and the position moves past them. The pointer
  // stays valid until the next call on the stream. Throws kErrEndOfData when fewer are left.
  virtual const uint8_t* GetBuffer(YStreamLength length) = 0;

  // Pushes written bytes to their final place (the disk for files).
  virtual void Flush() {}
};
