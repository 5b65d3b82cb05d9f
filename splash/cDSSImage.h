// A decoded splash image as a bottom-up device-independent bitmap, with a palette
// for 8 bits.
#pragma once

#include "jpeg_decoder.h"
#include "win/gdi.h"

class cDSSImage {
 public:
  cDSSImage() = default;
  ~cDSSImage();
  cDSSImage(const cDSSImage&) = delete;
  cDSSImage& operator=(const cDSSImage&) = delete;

  // Decodes the JPEG file at the display's colour depth. The bit count is that depth
  // when the decoder's colour count is 2 to the power of it, else 8 (with a colour
  // table and palette). False when the file cannot be decoded.
  bool load(const char* path, int depth);

  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(&m_info); }
  const void* bits() const { return m_picture.pixels; }
  int32_t width() const { return m_picture.width; }
  int32_t height() const { return m_picture.height; }
  int bitCount() const { return m_bitCount; }
  HPALETTE palette() const { return m_palette; }

 private:
  void release();

  struct Info {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  } m_info = {};
  dss::DecodedPicture m_picture;
  int m_bitCount = 0;
  HPALETTE m_palette = nullptr;
};
