// Something that bytes are read from and written to. Every number goes through the
// operators little-endian with its own width; floats are IEEE single and double
// precision in the same byte order.
#pragma once

#include <cstdint>

#include "RStream.h"

class RArchive {
 public:
  virtual ~RArchive() = default;

  // Raw bytes as they stand. A read past the end consumes what is left and throws
  // kErrEndOfData.
  virtual void Read(YStreamLength length, void* bytes) = 0;
  virtual void Write(YStreamLength length, const void* bytes) = 0;

  RArchive& operator<<(bool value);
  RArchive& operator<<(char value);
  RArchive& operator<<(int8_t value);
  RArchive& operator<<(uint8_t value);
  RArchive& operator<<(int16_t value);
  RArchive& operator<<(uint16_t value);
  RArchive& operator<<(int32_t value);
  RArchive& operator<<(uint32_t value);
  RArchive& operator<<(int64_t value);
  RArchive& operator<<(uint64_t value);
  RArchive& operator<<(float value);
  RArchive& operator<<(double value);

  RArchive& operator>>(bool& value);
  RArchive& operator>>(char& value);
  RArchive& operator>>(int8_t& value);
  RArchive& operator>>(uint8_t& value);
  RArchive& operator>>(int16_t& value);
  RArchive& operator>>(uint16_t& value);
  RArchive& operator>>(int32_t& value);
  RArchive& operator>>(uint32_t& value);
  RArchive& operator>>(int64_t& value);
  RArchive& operator>>(uint64_t& value);
  RArchive& operator>>(float& value);
  RArchive& operator>>(double& value);

 private:
  void WriteLittleEndian(uint64_t value, int width);
  uint64_t ReadLittleEndian(int width);
};
