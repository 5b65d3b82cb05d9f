// An owned block of bytes.
#pragma once

#include <cstdint>
#include <vector>

class RArchive;

class RBuffer {
 public:
  RBuffer() = default;
  explicit RBuffer(uint32_t size) : fBytes(size) {}
  RBuffer(const void* bytes, uint32_t size);

  uint8_t* GetBuffer() { return fBytes.empty() ? nullptr : fBytes.data(); }
  const uint8_t* GetBuffer() const { return fBytes.empty() ? nullptr : fBytes.data(); }
  uint32_t GetBufferSize() const { return static_cast<uint32_t>(fBytes.size()); }
  // New size; bytes that stay keep their values, new ones are 0.
  void Resize(uint32_t size) { fBytes.resize(size); }
  void Empty() { fBytes.clear(); }

  friend bool operator==(const RBuffer& a, const RBuffer& b) { return a.fBytes == b.fBytes; }

 private:
  std::vector<uint8_t> fBytes;
};

// Stored form: the size as a little-endian uint32, then the bytes.
RArchive& operator<<(RArchive& archive, const RBuffer& buffer);
RArchive& operator>>(RArchive& archive, RBuffer& buffer);
