// A stream over a growable block of memory.
#pragma once

#include <vector>

#include "RStream.h"

class RBufferStream : public RStream {
 public:
  // An empty stream whose block grows by `growBy` bytes at a time.
  explicit RBufferStream(YStreamLength growBy = 4096);
  // A stream over a copy of `length` bytes, positioned at the start.
  RBufferStream(const void* bytes, YStreamLength length, YStreamLength growBy = 4096);

  void Read(YStreamLength length, void* bytes) override;
  void Write(YStreamLength length, const void* bytes) override;
  YStreamPosition GetPosition() const override { return fPosition; }
  void SeekAbsolute(YStreamPosition position) override;
  YStreamLength GetSize() const override { return static_cast<YStreamLength>(fBytes.size()); }
  const uint8_t* GetBuffer(YStreamLength length) override;

  // The whole contents (GetSize bytes); null while the stream is empty. Valid until the
  // next write.
  const uint8_t* GetBuffer() const { return fBytes.empty() ? nullptr : fBytes.data(); }
  // Drops the contents and goes back to the start.
  void Empty();

 private:
  std::vector<uint8_t> fBytes;
  YStreamPosition fPosition = 0;
  YStreamLength fGrowBy;
};
