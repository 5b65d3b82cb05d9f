// What the spec manager needs of the document's font list and URL list and
// of the archive it streams through. The text component serves them.
#pragma once

#include <cstdint>

class RFont;
class RURL;

class stFontList {
 public:
  virtual ~stFontList() = default;
  // The face name of a font-list entry; null for an index the list lacks.
  virtual const char* GetFaceName(uint32_t index) = 0;
  // The rendering font of an entry; null for an index the list lacks.
  virtual RFont* GetRFont(uint32_t index) = 0;
  // The index of the family with that face name.
  virtual uint32_t FindFontFamily(const char* faceName) = 0;
};

class stURLList {
 public:
  virtual ~stURLList() = default;
  virtual RURL* FindURL(uint32_t id) = 0;  // null when no URL has the id
  virtual uint32_t GetID(const RURL* url) = 0;
};

// The archive's own failures are thrown by it and pass through unchanged.
class stArchive {
 public:
  virtual ~stArchive() = default;
  virtual void Read(uint32_t length, uint8_t* bytes) = 0;
  virtual void Write(uint32_t length, const uint8_t* bytes) = 0;
};

// Little-endian 32-bit values through an archive.
inline void stWriteLong(stArchive& archive, uint32_t value) {
  uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                  static_cast<uint8_t>(value >> 24)};
  archive.Write(4, b);
}
inline uint32_t stReadLong(stArchive& archive) {
  uint8_t b[4];
  archive.Read(4, b);
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
}
