/*
 * Decodes a JPEG file into pixels and describes them with a header GDI can draw from, adding a
 * logical palette for 8-bit images. Loading again first frees the previous picture and palette, as
 * the destructor does.
 */
#include "cDSSImage.h"

#include <cstring>
#include <vector>

cDSSImage::~cDSSImage() { release(); }

void cDSSImage::release() {
  if (m_palette) DeleteObject(m_palette);
  m_palette = nullptr;
  dss::free_picture(&m_picture);
  m_info = {};
  m_bitCount = 0;
}

bool cDSSImage::load(const char* path, int depth) {
  release();
  if (!dss::read_jpeg_file(path, depth, &m_picture)) return false;
  // Depth 16 is kept only if the decoder reports 65536 colours; any other count gives 8. Testing
  // for less than 32 first keeps the shift within the type's width.
  m_bitCount = (depth < 32 && m_picture.color_count == (1u << depth)) ? depth : 8;

  BITMAPINFOHEADER& header = m_info.header;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = m_picture.width;
  header.biHeight = m_picture.height;  // positive: rows run bottom-up
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(m_bitCount);
  header.biCompression = BI_RGB;
  header.biSizeImage = m_picture.image_size;
  header.biClrUsed = m_bitCount == 8 ? 256 : 0;

  if (m_bitCount == 8) {
    std::memcpy(m_info.colors, m_picture.color_table, sizeof m_info.colors);
    // LOGPALETTE already contains one entry, so 255 more make 256.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
      palette->palPalEntry[i].peRed = m_info.colors[i].rgbRed;
      palette->palPalEntry[i].peGreen = m_info.colors[i].rgbGreen;
      palette->palPalEntry[i].peBlue = m_info.colors[i].rgbBlue;
      palette->palPalEntry[i].peFlags = 0;
    }
    m_palette = CreatePalette(palette);
  }
  return true;
}
