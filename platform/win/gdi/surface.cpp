// Pixel access at every depth and the conversion between raw values and colours.
#include <cstdlib>
#include <cstring>

#include "gdi_internal.h"

namespace win::gdi {

namespace {

// Reads and writes raw pixels, converts them to and from COLORREF, and creates bitmaps. Get and
// Set deal in raw values only; ToColor and FromColor give these their meaning, through the colour
// table up to 8 bits and through the channel masks above that. NewBitmap sets up stride, table and
// masks together, so a fresh surface is ready for all four.
int MaskShift(uint32_t mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Counts the lowest unbroken run of ones: 0x7C00 is shifted down to 0x1F and gives 5.
int MaskBits(uint32_t mask) {
  mask >>= MaskShift(mask);
  int bits = 0;
  while (mask & 1) {
    mask >>= 1;
    ++bits;
  }
  return bits;
}

uint8_t Extract(uint32_t raw, uint32_t mask) {
  // A zero mask has no bits, and the filling loop below would then never advance.
  if (!mask) return 0;
  uint32_t v = (raw & mask) >> MaskShift(mask);
  int bits = MaskBits(mask);
  if (bits >= 8) return uint8_t(v >> (bits - 8));
  // Replicate the top bits so that full intensity stays 255.
  uint32_t out = v << (8 - bits);
  // For 5 bits, 31 becomes 248 and then 248 | 7 = 255; 16 becomes 128 | 4 = 132. Narrower channels
  // take more rounds.
  for (int filled = bits; filled < 8; filled += bits) out |= out >> bits;
  return uint8_t(out);
}

uint32_t Insert(uint8_t value, uint32_t mask) {
  if (!mask) return 0;
  int bits = MaskBits(mask);
  // Low bits are cut off, not rounded: 132 goes into 5 bits as 16, which Extract turns back into
  // 132.
  uint32_t v = bits >= 8 ? uint32_t(value) << (bits - 8) : uint32_t(value) >> (8 - bits);
  return (v << MaskShift(mask)) & mask;
}

}  // namespace

int StrideFor(int width, int bpp, int alignBytes) {
  // The product is formed in 64 bits so that a large width cannot overflow it. Ten pixels at 24
  // bits are 240 bits, rounded up to 256, so 32 bytes.
  int64_t bitsPerRow = int64_t(width) * bpp;
  int64_t align = alignBytes * 8;
  return int(((bitsPerRow + align - 1) / align) * alignBytes);
}

void SetDefaultMasks(Surface& s) {
  if (s.bpp == 16) {
    s.masks[0] = 0x7C00;
    s.masks[1] = 0x03E0;
    s.masks[2] = 0x001F;
  } else if (s.bpp == 32 || s.bpp == 24) {
    s.masks[0] = 0xFF0000;
    s.masks[1] = 0x00FF00;
    s.masks[2] = 0x0000FF;
  }
}

std::vector<RGBQUAD> DefaultColorTable(int bpp) {
  std::vector<RGBQUAD> t;
  if (bpp == 1) {
    t = {ToQuad(RGB(0, 0, 0)), ToQuad(RGB(255, 255, 255))};
  } else if (bpp == 4) {
    static const COLORREF vga[16] = {RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                                     RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
                                     RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                                     RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    for (COLORREF c : vga) t.push_back(ToQuad(c));
  } else if (bpp == 8) {
    // A 6 × 6 × 6 colour cube and a ramp of greys.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) t.push_back(ToQuad(RGB(r * 51, g * 51, b * 51)));
    // Forty greys complete the 216 cube colours to 256. The 19 rounds to nearest: i = 1 gives 274
    // / 39 = 7 and i = 39 gives 255.
    for (int i = 0; i < 40; ++i) {
      BYTE v = BYTE((i * 255 + 19) / 39);
      t.push_back(ToQuad(RGB(v, v, v)));
    }
  }
  return t;
}

uint32_t Surface::Get(int x, int y) const {
  const uint8_t* row = Row(y);
  switch (bpp) {
    // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
    case 8: return row[x];
    case 16: return uint32_t(row[2 * x]) | uint32_t(row[2 * x + 1]) << 8;
    case 24: {
      const uint8_t* p = row + 3 * x;
      return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
    case 32: {
      const uint8_t* p = row + 4 * x;
      return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    default: return 0;
  }
}

void Surface::Set(int x, int y, uint32_t raw) {
  uint8_t* row = Row(y);
  switch (bpp) {
    case 1: {
      uint8_t bit = uint8_t(0x80 >> (x & 7));
      if (raw & 1) {
        row[x >> 3] |= bit;
      } else {
        row[x >> 3] &= uint8_t(~bit);
      }
      break;
    }
    case 4: {
      uint8_t& b = row[x >> 1];
      // Two pixels share the byte, even x in the high half, so the neighbour's half is kept.
      b = (x & 1) ? uint8_t((b & 0xF0) | (raw & 0xF)) : uint8_t((b & 0x0F) | ((raw & 0xF) << 4));
      break;
    }
    case 8: row[x] = uint8_t(raw); break;
    case 16:
      row[2 * x] = uint8_t(raw);
      row[2 * x + 1] = uint8_t(raw >> 8);
      break;
    case 24: {
      uint8_t* p = row + 3 * x;
      p[0] = uint8_t(raw);
      p[1] = uint8_t(raw >> 8);
      p[2] = uint8_t(raw >> 16);
      break;
    }
    case 32: {
      uint8_t* p = row + 4 * x;
      p[0] = uint8_t(raw);
      p[1] = uint8_t(raw >> 8);
      p[2] = uint8_t(raw >> 16);
      p[3] = uint8_t(raw >> 24);
      break;
    }
    default: break;
  }
}

COLORREF Surface::ToColor(uint32_t raw) const {
  // An index past the end of the table reads as black.
  if (bpp <= 8) return raw < colors.size() ? ToRgb(colors[raw]) : RGB(0, 0, 0);
  return RGB(Extract(raw, masks[0]), Extract(raw, masks[1]), Extract(raw, masks[2]));
}

uint32_t Surface::FromColor(COLORREF color) const {
  color &= 0xFFFFFF;
  if (bpp > 8)
    return Insert(GetRValue(color), masks[0]) | Insert(GetGValue(color), masks[1]) | Insert(GetBValue(color), masks[2]);
  // The last answer is remembered, as fills often repeat a colour. It holds only while the table
  // is unchanged, so set up `colors` before the first lookup. Since this const method writes the
  // memory, concurrent calls on one surface need a lock.
  if (color == lastColor_) return lastIndex_;
  uint32_t best = 0;
  int bestDistance = 1 << 30;
  for (size_t i = 0; i < colors.size(); ++i) {
    int dr = colors[i].rgbRed - GetRValue(color);
    int dg = colors[i].rgbGreen - GetGValue(color);
    int db = colors[i].rgbBlue - GetBValue(color);
    int d = dr * dr + dg * dg + db * db;
    // Strictly less, so the first of equally near entries wins; an empty table yields index 0.
    if (d < bestDistance) {
      bestDistance = d;
      best = uint32_t(i);
      if (d == 0) break;
    }
  }
  lastColor_ = color;
  lastIndex_ = best;
  return best;
}

// Equality means raw values can be copied between the surfaces without going through colours; size
// and row order are not compared.
bool Surface::SameFormat(const Surface& o) const {
  if (bpp != o.bpp) return false;
  if (bpp > 8) return std::memcmp(masks, o.masks, sizeof masks) == 0;
  if (colors.size() != o.colors.size()) return false;
  for (size_t i = 0; i < colors.size(); ++i) {
    if (ToRgb(colors[i]) != ToRgb(o.colors[i])) return false;
  }
  return true;
}

// The bitmap owns dibBits, which must therefore come from malloc or its relatives, or be null.
Bitmap::~Bitmap() { std::free(dibBits); }

std::shared_ptr<Bitmap> NewBitmap(int width, int height, int bpp) {
  auto b = std::make_shared<Bitmap>();
  Surface& s = b->surface;
  s.width = width;
  s.height = height;
  s.bpp = bpp;
  s.stride = StrideFor(width, bpp, 4);
  s.monoDdb = bpp == 1;
  s.colors = DefaultColorTable(bpp);
  SetDefaultMasks(s);
  b->storage.assign(size_t(s.stride) * size_t(height), 0);
  // The surface points into the bitmap's own storage, so resizing that vector later would leave
  // `bits` dangling.
  s.bits = b->storage.data();
  return b;
}

}  // namespace win::gdi
