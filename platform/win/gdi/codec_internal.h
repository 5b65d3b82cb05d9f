// What the picture readers and writers share.
#pragma once

#include "gdi_internal.h"
#include "win/image_codecs.h"

namespace win::image {

// Largest picture any reader accepts (pixels), so that a forged size cannot exhaust memory.
constexpr int64_t kMaxPixels = int64_t(1) << 26;
constexpr int kMaxSide = 32767;

inline bool SizeAccepted(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

// Gives `dib` the resolution of a packed DIB's info header (none from a 12-byte core
// header or from values no file means).
void KeepHeaderResolution(const uint8_t* infoHeader, size_t available, Dib& dib);

// Copies a DIB surface of any format into a normalised DIB (1, 4, 8, 24 or 32 bits).
Status DibFromSurface(const gdi::Surface& s, Dib& out);

// Blue, green, red, alpha of each pixel of row y (from the top); alpha is 255 where the
// picture has none.
void RowToBgra(const Dib& dib, int y, uint8_t* out, bool& hasAlpha);
// Whether a 32-bit picture uses its fourth byte as alpha (some byte is not 0).
bool UsesAlpha(const Dib& dib);

}  // namespace win::image
