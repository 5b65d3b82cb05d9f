// Font descriptions as the documents keep them. Heights and widths are local units
// (1440 to the inch, 1/20 point).
#pragma once

#include <cstdint>
#include <cstring>

#include "RSolidColor.h"

// Style bits of YFontInfo::attributes.
inline constexpr uint32_t kFontBold = 0x00000001;
inline constexpr uint32_t kFontItalic = 0x00000002;
inline constexpr uint32_t kFontUnderline = 0x00000004;
inline constexpr uint32_t kFontNameLocked = 0x80000000;

inline constexpr int kFontNameSize = 256;

struct YFontInfo {
  uint32_t attributes = 0;   // style bits above
  int32_t height = 0;        // em height
  int32_t width = 0;         // average character width; 0 before the font list measures it
  uint32_t isSymbol = 0;     // 1 for fonts in the symbol encoding
  char sbName[kFontNameSize] = {};  // face name, Windows-1252, zero-terminated

  bool operator==(const YFontInfo& other) const {
    return attributes == other.attributes && height == other.height && width == other.width &&
           isSymbol == other.isSymbol && std::strncmp(sbName, other.sbName, kFontNameSize) == 0;
  }
  // Copies at most kFontNameSize - 1 characters.
  void SetName(const char* name) {
    std::strncpy(sbName, name ? name : "", kFontNameSize - 1);
    sbName[kFontNameSize - 1] = 0;
  }
};

struct YFont {
  YFontInfo info;
  RSolidColor color;  // last field

  bool operator==(const YFont& other) const { return info == other.info && color == other.color; }
  bool operator!=(const YFont& other) const { return !(*this == other); }
};

// Vertical metrics: the em height, then the parts above and below the baseline, then
// the extra line spacing.
struct YFontDimensions {
  int32_t height = 0;
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t leading = 0;
};
