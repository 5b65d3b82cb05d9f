// Bounds-checked little-endian reading of resource data. Every call either reads
// wholly inside the span and advances, or returns false and leaves the position.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "win/resource_readers.h"

namespace zyl::win::resource {

class ByteReader {
 public:
  explicit ByteReader(Bytes data, size_t offset = 0) : data_(data), offset_(offset <= data.size() ? offset : data.size()) {}

  size_t offset() const { return offset_; }
  size_t remaining() const { return data_.size() - offset_; }
  bool at_end() const { return offset_ == data_.size(); }

  bool u8(uint8_t& value);
  bool u16(uint16_t& value);
  bool i16(int16_t& value);
  bool u32(uint32_t& value);
  bool bytes(size_t count, Bytes& out);
  bool skip(size_t count);
  bool seek(size_t offset);
  // To the next multiple of 4 from the start of the span; the end counts as aligned.
  void align4();
  // Zero-terminated UTF-16.
  bool wstring(std::u16string& value);
  // 0x0000: none; 0xFFFF then an ordinal; otherwise a zero-terminated string.
  bool name(ResourceName& value);

 private:
  Bytes data_;
  size_t offset_;
};

}  // namespace zyl::win::resource
