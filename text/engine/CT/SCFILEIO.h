// Read and write primitives of the engine stream. Every integer is written
// in byte order 1 (least significant byte first).
#pragma once

#include <cstdint>

// Host functions: they answer the number of bytes moved.
typedef int32_t (*scReadFunc)(void* context, void* buffer, int32_t length);
typedef int32_t (*scWriteFunc)(void* context, const void* bytes, int32_t length);

enum scByteOrder : int32_t { kIntelOrder = 1, kMotorolaOrder = 2 };
constexpr scByteOrder kHostOrder = kIntelOrder;

// A result other than the length asked for throws -2.
void SCWriteBytes(void* context, scWriteFunc write, const void* bytes, int32_t length);
void SCReadBytes(void* context, scReadFunc read, void* buffer, int32_t length);
void SCWriteLong(void* context, scWriteFunc write, uint32_t value, scByteOrder order = kIntelOrder);
uint32_t SCReadLong(void* context, scReadFunc read, scByteOrder order = kIntelOrder);

uint8_t* SCBufferPutShort(uint8_t* buffer, uint16_t value, scByteOrder order = kIntelOrder);
uint8_t* SCBufferPutLong(uint8_t* buffer, uint32_t value, scByteOrder order = kIntelOrder);
const uint8_t* SCBufferGetShort(const uint8_t* buffer, uint16_t& value, scByteOrder order = kIntelOrder);
const uint8_t* SCBufferGetLong(const uint8_t* buffer, uint32_t& value, scByteOrder order = kIntelOrder);

// The 32-byte class-name record: the name, a 0 byte, '=' up to the end.
constexpr int32_t kClassNameSize = 32;
void SCWriteClassName(void* context, scWriteFunc write, const char* name);
