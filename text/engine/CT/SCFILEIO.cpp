/*
 * Moves bytes, integers and class-name records between the engine and a host stream. The long and
 * name functions build or decode a small local buffer and pass it through the two byte functions,
 * where a wrong count turns into a thrown scERRfile. The buffer functions do no I/O and return the
 * position after the value, so calls can be chained over one record.
 */
#include "CT/SCFILEIO.h"

#include <cstring>

#include "CT/SCTYPES.h"

void SCWriteBytes(void* context, scWriteFunc write, const void* bytes, int32_t length) {
  if (write(context, bytes, length) != length) SCRaise(scERRfile);
}

void SCReadBytes(void* context, scReadFunc read, void* buffer, int32_t length) {
  if (read(context, buffer, length) != length) SCRaise(scERRfile);
}

void SCWriteLong(void* context, scWriteFunc write, uint32_t value, scByteOrder order) {
  uint8_t bytes[4];
  SCBufferPutLong(bytes, value, order);
  SCWriteBytes(context, write, bytes, 4);
}

uint32_t SCReadLong(void* context, scReadFunc read, scByteOrder order) {
  uint8_t bytes[4];
  SCReadBytes(context, read, bytes, 4);
  uint32_t value = 0;
  SCBufferGetLong(bytes, value, order);
  return value;
}

uint8_t* SCBufferPutShort(uint8_t* buffer, uint16_t value, scByteOrder order) {
  if (order == kIntelOrder) {
    buffer[0] = static_cast<uint8_t>(value);
    buffer[1] = static_cast<uint8_t>(value >> 8);
  } else {
    buffer[0] = static_cast<uint8_t>(value >> 8);
    buffer[1] = static_cast<uint8_t>(value);
  }
  return buffer + 2;
}

// The shifts make the result independent of the machine's own byte order: 0x01020304 is stored as
// 04 03 02 01 in kIntelOrder and as 01 02 03 04 otherwise.
uint8_t* SCBufferPutLong(uint8_t* buffer, uint32_t value, scByteOrder order) {
  for (int i = 0; i < 4; ++i) {
    int shift = order == kIntelOrder ? 8 * i : 8 * (3 - i);
    buffer[i] = static_cast<uint8_t>(value >> shift);
  }
  return buffer + 4;
}

const uint8_t* SCBufferGetShort(const uint8_t* buffer, uint16_t& value, scByteOrder order) {
  value = order == kIntelOrder ? static_cast<uint16_t>(buffer[0] | buffer[1] << 8)
                               : static_cast<uint16_t>(buffer[1] | buffer[0] << 8);
  return buffer + 2;
}

const uint8_t* SCBufferGetLong(const uint8_t* buffer, uint32_t& value, scByteOrder order) {
  value = 0;
  for (int i = 0; i < 4; ++i) {
    int shift = order == kIntelOrder ? 8 * i : 8 * (3 - i);
    // Widening before the shift keeps a top byte of 128 or more out of the sign bit of an int.
    value |= static_cast<uint32_t>(buffer[i]) << shift;
  }
  return buffer + 4;
}

void SCWriteClassName(void* context, scWriteFunc write, const char* name) {
  char record[kClassNameSize];
  std::memset(record, '=', sizeof record);
  size_t length = std::strlen(name);
  // Longer names are cut to 31 characters so that the 0 byte still fits. An 8-character name
  // leaves 23 '=' bytes after its 0.
  if (length >= sizeof record) length = sizeof record - 1;
  std::memcpy(record, name, length);
  record[length] = 0;
  SCWriteBytes(context, write, record, kClassNameSize);
}
