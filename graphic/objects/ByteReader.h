// Little-endian reads inside a block of known length: a read past the end fails and
// every later read fails too.
#pragma once

#include <cstdint>
#include <cstring>

namespace graphic_objects {

// Walks a block front to back with a position and a sticky fOk flag. Skip and the typed readers
// ask Has before they move, and once Has has refused, each later call refuses too. A refused U8 or
// U16 gives zero and stays where it is, so callers can read a run of fields and test Ok once at
// the end.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, uint64_t length) : fData(data), fLength(data ? length : 0) {}

  bool Ok() const { return fOk; }
  uint64_t Position() const { return fPosition; }
  uint64_t Remaining() const { return fOk ? fLength - fPosition : 0; }
  const uint8_t* Here() const { return fData + fPosition; }

  bool Skip(uint64_t count) {
    if (!Has(count)) return false;
    fPosition += count;
    return true;
  }
  uint8_t U8() { return Has(1) ? fData[fPosition++] : 0; }
  int8_t S8() { return static_cast<int8_t>(U8()); }
  uint16_t U16() {
    if (!Has(2)) return 0;
    const uint16_t value = static_cast<uint16_t>(fData[fPosition] | fData[fPosition + 1] << 8);
    fPosition += 2;
    return value;
  }
  int16_t S16() { return static_cast<int16_t>(U16()); }
  uint32_t U32() {
    // The low half has a statement of its own because the order of two U16 calls in one expression
    // is not fixed. With only two or three bytes left the low half is still returned, and Ok turns
    // false.
    const uint32_t low = U16();
    return low | static_cast<uint32_t>(U16()) << 16;
  }
  float F32() {
    const uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  bool Has(uint64_t count) {
    // fPosition never passes fLength, so the difference cannot wrap, while fPosition + count could
    // for a huge count.
    if (fOk && count <= fLength - fPosition) return true;
    fOk = false;
    return false;
  }

  const uint8_t* fData;
  uint64_t fLength;
  uint64_t fPosition = 0;
  bool fOk = true;
};

}  // namespace graphic_objects
