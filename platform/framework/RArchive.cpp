/*
 * Stores numbers in a byte order that does not depend on the machine. Each operator reduces its
 * value to an unsigned integer and a fixed width, and the two little-endian helpers move those
 * bytes through Write and Read. The stream holds no type marks, so values must be read back in the
 * same order and with the same types as they were written.
 */
#include "RArchive.h"

#include <cstring>

// Emits the lowest byte first: 0x12345678 with width 4 becomes 78 56 34 12. The width must not
// exceed 8, the size of the buffer.
void RArchive::WriteLittleEndian(uint64_t value, int width) {
  uint8_t bytes[8];
  for (int i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  Write(static_cast<YStreamLength>(width), bytes);
}

// Rebuilds the value by shifting byte i up by 8 * i bits. The bytes are widened to 64 bits before
// the shift, since a shift of 32 or more would not fit an int.
uint64_t RArchive::ReadLittleEndian(int width) {
  uint8_t bytes[8];
  Read(static_cast<YStreamLength>(width), bytes);
  uint64_t value = 0;
  for (int i = 0; i < width; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return value;
}

RArchive& RArchive::operator<<(bool value) { WriteLittleEndian(value ? 1 : 0, 1); return *this; }
RArchive& RArchive::operator<<(char value) { WriteLittleEndian(static_cast<uint8_t>(value), 1); return *this; }
RArchive& RArchive::operator<<(int8_t value) { WriteLittleEndian(static_cast<uint8_t>(value), 1); return *this; }
RArchive& RArchive::operator<<(uint8_t value) { WriteLittleEndian(value, 1); return *this; }
// Signed values pass through the unsigned type of the same size, so their two's complement pattern
// is stored: -2 becomes FE FF.
RArchive& RArchive::operator<<(int16_t value) { WriteLittleEndian(static_cast<uint16_t>(value), 2); return *this; }
RArchive& RArchive::operator<<(uint16_t value) { WriteLittleEndian(value, 2); return *this; }
RArchive& RArchive::operator<<(int32_t value) { WriteLittleEndian(static_cast<uint32_t>(value), 4); return *this; }
RArchive& RArchive::operator<<(uint32_t value) { WriteLittleEndian(value, 4); return *this; }
RArchive& RArchive::operator<<(int64_t value) { WriteLittleEndian(static_cast<uint64_t>(value), 8); return *this; }
RArchive& RArchive::operator<<(uint64_t value) { WriteLittleEndian(value, 8); return *this; }

// The bit pattern is stored, not a converted number: 1.0f is 0x3F800000 and is written as 00 00 80
// 3F. Copying with memcpy avoids reading a float through an integer pointer, which the language
// does not allow.
RArchive& RArchive::operator<<(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  WriteLittleEndian(bits, 4);
  return *this;
}

RArchive& RArchive::operator<<(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  WriteLittleEndian(bits, 8);
  return *this;
}

// Any nonzero byte reads as true, although the writer emits only 0 and 1.
RArchive& RArchive::operator>>(bool& value) { value = ReadLittleEndian(1) != 0; return *this; }
RArchive& RArchive::operator>>(char& value) { value = static_cast<char>(ReadLittleEndian(1)); return *this; }
RArchive& RArchive::operator>>(int8_t& value) { value = static_cast<int8_t>(ReadLittleEndian(1)); return *this; }
RArchive& RArchive::operator>>(uint8_t& value) { value = static_cast<uint8_t>(ReadLittleEndian(1)); return *this; }
// The narrowing cast restores the sign: FE FF reads as 0xFFFE and becomes -2.
RArchive& RArchive::operator>>(int16_t& value) { value = static_cast<int16_t>(ReadLittleEndian(2)); return *this; }
RArchive& RArchive::operator>>(uint16_t& value) { value = static_cast<uint16_t>(ReadLittleEndian(2)); return *this; }
RArchive& RArchive::operator>>(int32_t& value) { value = static_cast<int32_t>(ReadLittleEndian(4)); return *this; }
RArchive& RArchive::operator>>(uint32_t& value) { value = static_cast<uint32_t>(ReadLittleEndian(4)); return *this; }
RArchive& RArchive::operator>>(int64_t& value) { value = static_cast<int64_t>(ReadLittleEndian(8)); return *this; }
RArchive& RArchive::operator>>(uint64_t& value) { value = ReadLittleEndian(8); return *this; }

RArchive& RArchive::operator>>(float& value) {
  const uint32_t bits = static_cast<uint32_t>(ReadLittleEndian(4));
  std::memcpy(&value, &bits, sizeof bits);
  return *this;
}

RArchive& RArchive::operator>>(double& value) {
  const uint64_t bits = ReadLittleEndian(8);
  std::memcpy(&value, &bits, sizeof bits);
  return *this;
}
