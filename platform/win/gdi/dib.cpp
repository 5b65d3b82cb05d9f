// Bitmaps and device-independent bitmaps: creation, bits in and out, DIB drawing.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gdi_internal.h"

namespace win::gdi {

namespace {

// Creates bitmaps and moves pixels between them, callers' buffers and device contexts. Calls that
// read or write DIB bits share one path: ParseDibHeader checks the header and fills a DibFormat,
// DibSurface makes a Surface from it and the bits, and CopyScanLines or DrawDib moves the pixels.
// That Surface borrows the caller's memory, or a scratch vector for unpacked RLE data, and must
// not outlive it. Plain bitmap bits go through CopyWordRows instead, with rows padded to 2 bytes
// rather than 4. Some calls here use others while holding the GDI lock, so one thread must be able
// to take it again.
constexpr int kMaxSide = 32767;
// At 32 bits this many pixels take 2^30 bytes, so stride times height still fits a signed int.
constexpr int64_t kMaxPixels = int64_t(1) << 28;

// The sides are tested before the product, and in 64 bits, so the multiplication cannot overflow.
// Zero passes here; ParseDibHeader turns it away with a test of its own.
bool SizeAllowed(int64_t width, int64_t height) {
  return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

// Copies the bytes because a header inside a caller's buffer need not be aligned.
uint32_t ReadDword(const void* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

// Checks the header and the colour table behind it without reading past `available` bytes. The
// context serves to look up DIB_PAL_COLORS indexes and may be null. On failure `f` can be half
// filled, so it must not be used then.
bool ParseDibHeader(const BITMAPINFO* info, UINT usage, const Dc* dc, DibFormat& f, size_t available) {
  // A core header of 12 bytes is the shortest form, so its size field and the rest of it can be
  // read after this.
  if (!info || available < 12) return false;
  const uint8_t* base = reinterpret_cast<const uint8_t*>(info);
  DWORD size = ReadDword(base);
  bool core = size == sizeof(BITMAPCOREHEADER);
  if (!core && (size < 40 || size > 124)) return false;
  if (size > available) return false;
  int64_t width, height;
  if (core) {
    BITMAPCOREHEADER h;
    std::memcpy(&h, base, sizeof h);
    width = h.bcWidth;
    height = h.bcHeight;
    f.bpp = h.bcBitCount;
    f.compression = BI_RGB;
    if (h.bcPlanes != 1) return false;
  } else {
    BITMAPINFOHEADER h;
    std::memcpy(&h, base, sizeof h);
    width = h.biWidth;
    height = h.biHeight;
    f.bpp = h.biBitCount;
    f.compression = h.biCompression;
    if (h.biPlanes != 1) return false;
  }
  // A positive height means the bottom row comes first. The sign is noted before it is dropped,
  // and 64 bits leave room to negate even the lowest LONG.
  f.bottomUp = height > 0;
  height = height < 0 ? -height : height;
  if (width <= 0 || height <= 0 || !SizeAllowed(width, height)) return false;
  f.width = int(width);
  f.height = int(height);
  switch (f.bpp) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: return false;
  }
  switch (f.compression) {
    case BI_RGB: break;
    case BI_RLE8:
      // Run-length data counts its rows from the bottom, so it cannot go with a top-down header.
      if (f.bpp != 8 || !f.bottomUp) return false;
      break;
    case BI_RLE4:
      if (f.bpp != 4 || !f.bottomUp) return false;
      break;
    case BI_BITFIELDS:
      if (f.bpp != 16 && f.bpp != 32) return false;
      break;
    default: return false;
  }
  f.stride = StrideFor(f.width, f.bpp, 4);
  size_t offset = size;
  Surface defaults;
  defaults.bpp = f.bpp;
  SetDefaultMasks(defaults);
  // Masks for the depth come first; BI_BITFIELDS replaces them below with those in the header.
  std::memcpy(f.masks, defaults.masks, sizeof f.masks);
  if (f.compression == BI_BITFIELDS) {
    // The three masks follow a 40-byte header and lie inside the longer ones; a
    // header between the two cannot hold them.
    const uint8_t* m = base + 40;
    if (size > 40 && size < 52) return false;
    if (available < 52) return false;
    // Behind a 40-byte header the masks push the colour table back by 12 bytes. Longer headers
    // already include them in `size`.
    if (size == 40) offset += 12;
    for (int i = 0; i < 3; ++i) f.masks[i] = ReadDword(m + 4 * i);
    if (!f.masks[0] || !f.masks[1] || !f.masks[2]) return false;
  }
  size_t count = 0;
  if (!core) {
    DWORD used;
    std::memcpy(&used, base + 32, 4);
    count = used;
    // Up to 8 bits, 0 stands for a full table and a larger count is cut to it: at 4 bits both 0
    // and 300 give 16. Above 8 bits the entries are just skipped, so too large a count is refused
    // instead.
    if (f.bpp <= 8 && (count == 0 || count > (1u << f.bpp))) count = 1u << f.bpp;
    if (f.bpp > 8 && count > 256) return false;
  } else if (f.bpp <= 8) {
    count = 1u << f.bpp;
  }
  // An entry is a 16-bit palette index, a three-byte colour after a core header, or an RGBQUAD.
  size_t entry = usage == DIB_PAL_COLORS ? 2 : (core ? 3 : 4);
  // The count is at most 256 by now, so this sum cannot overflow. A 40-byte header with a full
  // 8-bit table needs 40 + 256 * 4 = 1064 bytes.
  if (offset + count * entry > available) return false;
  f.colors.clear();
  const uint8_t* table = base + offset;
  // A table above 8 bits stays out of f.colors but still counts in headerBytes.
  for (size_t i = 0; i < count && f.bpp <= 8; ++i) {
    if (usage == DIB_PAL_COLORS) {
      WORD index;
      std::memcpy(&index, table + 2 * i, 2);
      const Palette* pal = dc ? dc->state.palette.get() : nullptr;
      // Indexes become colours now, so later changes to the palette do not reach f.colors. A
      // missing palette or entry gives black.
      COLORREF c = pal && index < pal->entries.size()
                       ? RGB(pal->entries[index].peRed, pal->entries[index].peGreen, pal->entries[index].peBlue)
                       : RGB(0, 0, 0);
      f.colors.push_back(ToQuad(c));
    } else {
      const uint8_t* q = table + entry * i;
      f.colors.push_back(RGBQUAD{q[0], q[1], q[2], 0});
    }
  }
  // The offset of the pixels in a packed DIB, where they follow the colour table.
  f.headerBytes = offset + count * entry;
  return true;
}

// Unpacks RLE4 or RLE8 into rows of the same depth. Data comes in pairs: a nonzero first byte
// repeats the second, and a zero opens an escape. Pixels that no run touches, after a short line
// or a jump, keep index 0.
bool DecodeRle(const uint8_t* data, size_t size, int width, int height, int bpp, std::vector<uint8_t>& out,
               int stride) {
  out.assign(size_t(stride) * size_t(height), 0);
  Surface s;
  s.bits = out.data();
  s.width = width;
  s.height = height;
  s.stride = stride;
  s.bpp = bpp;
  s.bottomUp = true;
  // Rows count from the bottom: surface row height - 1 - y.
  auto put = [&](int x, int y, uint32_t v) {
    // Runs and jumps may leave the picture. Such pixels are dropped here, so the loops can advance
    // x and y without checks.
    if (x >= 0 && x < width && y >= 0 && y < height) s.Set(x, height - 1 - y, v);
  };
  size_t i = 0;
  int x = 0, y = 0;
  while (i + 1 < size) {
    uint8_t n = data[i], c = data[i + 1];
    i += 2;
    if (n > 0) {
      for (int k = 0; k < n; ++k, ++x) {
        // At 4 bits the byte holds two colours used in turn, high half first: the pair 05 12 gives
        // 1 2 1 2 1.
        put(x, y, bpp == 8 ? c : ((k & 1) ? c & 0xF : c >> 4));
      }
      continue;
    }
    if (c == 0) {
      x = 0;
      ++y;
    } else if (c == 1) {
      return true;
    } else if (c == 2) {
      if (i + 2 > size) return false;
      // The two bytes are distances from the current position, not a place in the picture.
      x += data[i];
      y += data[i + 1];
      i += 2;
    } else {
      // Literal pixels, at least 3 of them since smaller values of c are escapes. At 4 bits two
      // share a byte, so 5 pixels take 3 bytes.
      size_t bytes = bpp == 8 ? c : (size_t(c) + 1) / 2;
      if (i + bytes > size) return false;
      for (int k = 0; k < c; ++k, ++x) {
        uint8_t b = data[i + (bpp == 8 ? size_t(k) : size_t(k) / 2)];
        put(x, y, bpp == 8 ? b : ((k & 1) ? b & 0xF : b >> 4));
      }
      // Literal data is padded to an even length: 3 bytes move i by 4. Without this the next pair
      // would be read one byte off.
      i += (bytes + 1) & ~size_t(1);
    }
    // A step past the last row is enough, so data without the end-of-picture mark is still
    // accepted.
    if (y >= height) return true;
  }
  // Data that stops before the end-of-picture mark or the last row is cut short.
  return false;
}

// Uncompressed bits are used in place, so writes through `out` land in the caller's buffer, which
// GetDIBits relies on. RLE data is unpacked into `scratch`, which must then live as long as `out`.
// SIZE_MAX as the size means it is unknown and goes unchecked.
bool DibSurface(const DibFormat& f, const void* bits, size_t bitsSize, std::vector<uint8_t>& scratch, Surface& out) {
  if (!bits) return false;
  out = Surface();
  out.width = f.width;
  out.height = f.height;
  out.bpp = f.bpp;
  out.stride = f.stride;
  out.bottomUp = f.bottomUp;
  out.colors = f.colors;
  std::memcpy(out.masks, f.masks, sizeof out.masks);
  if (f.compression == BI_RLE8 || f.compression == BI_RLE4) {
    // The decoder needs an end to stop at, so RLE data must come with a known size.
    if (bitsSize == SIZE_MAX) return false;
    if (!DecodeRle(static_cast<const uint8_t*>(bits), bitsSize, f.width, f.height, f.bpp, scratch, f.stride))
      return false;
    out.bits = scratch.data();
    return true;
  }
  if (bitsSize != SIZE_MAX && bitsSize < size_t(f.stride) * size_t(f.height)) return false;
  // Surface has no read-only form. A caller that passes const bits must only read through the
  // result.
  out.bits = static_cast<uint8_t*>(const_cast<void*>(bits));
  return true;
}

}  // namespace win::gdi

using namespace win::gdi;

namespace {

// A memory context passes on the depth of its bitmap, which is 1 for a fresh context. Other kinds,
// and no context, give 32.
int CompatibleDepth(HDC handle) {
  auto dc = FindDc(handle);
  if (dc && dc->kind == DcKind::memory && dc->state.bitmap) return dc->state.bitmap->surface.bpp;
  return 32;
}

HBITMAP RegisterBitmap(std::shared_ptr<Bitmap> b) { return HBITMAP(Register(std::move(b))); }

// With `into` the buffer fills the bitmap; otherwise the bitmap fills `bits`, which must then be
// writable memory. Strides can differ: 3 pixels at 24 bits are 9 bytes, padded to 10 in the buffer
// and 12 in a DIB surface. Copying the smaller stride keeps both rows within their bounds.
void CopyWordRows(Surface& s, const uint8_t* bits, bool into) {
  int wordStride = StrideFor(s.width, s.bpp, 2);
  int rowBytes = std::min(wordStride, s.stride);
  for (int y = 0; y < s.height; ++y) {
    if (into) {
      std::memcpy(s.Row(y), bits + size_t(y) * size_t(wordStride), size_t(rowBytes));
    } else {
      std::memcpy(const_cast<uint8_t*>(bits) + size_t(y) * size_t(wordStride), s.Row(y), size_t(rowBytes));
    }
  }
}

// Copies DIB scan lines [start, start + lines) between a DIB view and a bitmap.
int CopyScanLines(const Surface& dib, Surface& bitmap, UINT start, UINT lines, bool toBitmap) {
  int copied = 0;
  for (UINT r = start; r < start + lines && r < UINT(dib.height); ++r) {
    int dibRow = dib.bottomUp ? dib.height - 1 - int(r) : int(r);
    int bmpRow = dib.bottomUp ? bitmap.height - 1 - int(r) : int(r);
    if (bmpRow < 0 || bmpRow >= bitmap.height) continue;
    int w = std::min(dib.width, bitmap.width);
    // In equal formats raw pixel values pass unchanged; otherwise each pixel is converted by way
    // of its colour.
    bool same = dib.SameFormat(bitmap);
    for (int x = 0; x < w; ++x) {
      if (toBitmap) {
        uint32_t v = dib.Get(x, dibRow);
        bitmap.Set(x, bmpRow, same ? v : bitmap.FromColor(dib.ToColor(v)));
      } else {
        uint32_t v = bitmap.Get(x, bmpRow);
        const_cast<Surface&>(dib).Set(x, dibRow, same ? v : dib.FromColor(bitmap.ToColor(v)));
      }
    }
    ++copied;
  }
  return copied;
}

// The source rectangle counts rows from the top, so callers convert bottom-up origins first.
// Returns the source height without its sign, or 0 for a bad handle.
int DrawDib(HDC handle, int xd, int yd, int wd, int hd, int xs, int ysTop, int ws, int hs, const Surface& source,
            DWORD rop) {
  auto dc = FindDc(handle);
  if (!dc) return 0;
  // Converts both corners rather than a size, so a negative extent or scale puts d1 before d0 and
  // the mirroring reaches TransferPixels.
  POINT d0 = ToDevice(dc->state, {xd, yd}), d1 = ToDevice(dc->state, {xd + wd, yd + hd});
  BlitSource src{&source, RGB(255, 255, 255), false};
  // The operation code sits in bits 16 to 23 of `rop`: SRCCOPY, 0x00CC0020, passes 0xCC.
  TransferPixels(*dc, {d0.x, d0.y, d1.x, d1.y}, &src, {xs, ysTop, xs + ws, ysTop + hs}, uint8_t(rop >> 16),
                 dc->state.stretchMode);
  return std::abs(hs);
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits) {
  ZYL_GDI_LOCK;
  if (!SizeAllowed(width, height) || planes != 1 || bpp > 32) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Rounds up to a depth that DIBs use, so 0 becomes 1 and 15 becomes 16. Rows in `bits` are read
  // at the rounded depth.
  int depth = bpp <= 1 ? 1 : bpp <= 4 ? 4 : bpp <= 8 ? 8 : bpp <= 16 ? 16 : bpp <= 24 ? 24 : 32;
  auto b = NewBitmap(width, height, depth);
  if (bits) CopyWordRows(b->surface, static_cast<const uint8_t*>(bits), true);
  return RegisterBitmap(b);
}

// bmWidthBytes is not consulted; rows in bmBits are taken to be padded to 2 bytes.
HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
  if (!bm) return nullptr;
  return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  ZYL_GDI_LOCK;
  if (dc && !FindDc(dc)) return nullptr;
  // An empty size still yields a bitmap, one monochrome pixel whatever the depth of the context.
  if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
  return CreateBitmap(width, height, 1, UINT(CompatibleDepth(dc)), nullptr);
}

// Makes a bitmap whose zero-filled pixels the caller reaches through `*bits`. That pointer is
// cleared first, so it is null after any failure. The section handle and offset are ignored, and
// RLE is refused because its pixels have no fixed place in memory.
HBITMAP CreateDIBSection(HDC dcHandle, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
  ZYL_GDI_LOCK;
  if (bits) *bits = nullptr;
  auto dc = FindDc(dcHandle);
  DibFormat f;
  if (!ParseDibHeader(info, usage, dc.get(), f) || f.compression == BI_RLE8 || f.compression == BI_RLE4) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto b = std::make_shared<Bitmap>();
  size_t bytes = size_t(f.stride) * size_t(f.height);
  b->dibBits = static_cast<uint8_t*>(std::calloc(bytes, 1));
  if (!b->dibBits) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  b->dib = true;
  Surface& s = b->surface;
  s.bits = b->dibBits;
  s.width = f.width;
  s.height = f.height;
  s.stride = f.stride;
  s.bpp = f.bpp;
  s.bottomUp = f.bottomUp;
  s.colors = f.colors;
  std::memcpy(s.masks, f.masks, sizeof s.masks);
  // Kept as a 40-byte header whatever form the caller used. The sign of biHeight carries the row
  // order again, since parsing took it off.
  BITMAPINFOHEADER& h = b->dibHeader;
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = f.width;
  h.biHeight = f.bottomUp ? f.height : -f.height;
  h.biPlanes = 1;
  h.biBitCount = WORD(f.bpp);
  h.biCompression = f.compression;
  h.biSizeImage = DWORD(bytes);
  h.biClrUsed = DWORD(f.colors.size());
  if (bits) *bits = b->dibBits;
  return RegisterBitmap(b);
}

// The bitmap gets the depth that suits the context, not that of the DIB; `header` supplies just
// the size. With CBM_INIT the bits are described by `info`, and SetDIBits converts them.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
  ZYL_GDI_LOCK;
  if (!header) return nullptr;
  LONG height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  HBITMAP bitmap = CreateCompatibleBitmap(dc, header->biWidth, height);
  if (bitmap && (init & CBM_INIT) && bits && info) {
    SetDIBits(dc, bitmap, 0, UINT(height), bits, info, usage);
  }
  return bitmap;
}

// Null `bits` asks for the size: 10 by 2 pixels at 24 bits need 30 * 2 = 60 bytes. A buffer too
// small for the whole bitmap gets nothing.
LONG GetBitmapBits(HBITMAP handle, LONG size, LPVOID bits) {
  ZYL_GDI_LOCK;
  auto b = FindAs<Bitmap>(handle, OBJ_BITMAP);
  if (!b) return 0;
  Surface& s = b->surface;
  LONG needed = StrideFor(s.width, s.bpp, 2) * s.height;
  if (!bits) return needed;
  if (size < needed) return 0;
  CopyWordRows(s, static_cast<const uint8_t*>(bits), false);
  return needed;
}

// Too few bytes leave the bitmap unchanged, and bytes beyond the needed size are ignored.
LONG SetBitmapBits(HBITMAP handle, DWORD size, const void* bits) {
  ZYL_GDI_LOCK;
  auto b = FindAs<Bitmap>(handle, OBJ_BITMAP);
  if (!b || !bits) return 0;
  Surface& s = b->surface;
  LONG needed = StrideFor(s.width, s.bpp, 2) * s.height;
  if (size < DWORD(needed)) return 0;
  CopyWordRows(s, static_cast<const uint8_t*>(bits), true);
  return needed;
}

// The context matters for DIB_PAL_COLORS alone, so a null one does not fail. Returns the number of
// lines that found a row in the bitmap.
int SetDIBits(HDC dcHandle, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
  ZYL_GDI_LOCK;
  auto b = FindAs<Bitmap>(handle, OBJ_BITMAP);
  auto dc = FindDc(dcHandle);
  DibFormat f;
  if (!b || !ParseDibHeader(info, usage, dc.get(), f)) return 0;
  std::vector<uint8_t> scratch;
  Surface dib;
  // Matters for RLE, where a biSizeImage of 0 becomes SIZE_MAX and DibSurface refuses the data.
  // Uncompressed pictures may leave the field 0, as stride and height give their size.
  size_t bitsSize = info->bmiHeader.biSizeImage ? info->bmiHeader.biSizeImage : SIZE_MAX;
  if (!DibSurface(f, bits, f.compression == BI_RGB || f.compression == BI_BITFIELDS ? SIZE_MAX : bitsSize, scratch,
                  dib))
    return 0;
  return CopyScanLines(dib, b->surface, start, lines, true);
}

// Works in three ways: a biBitCount of 0 asks for the bitmap's format, null `bits` completes the
// header and returns the height, and otherwise lines are converted into `bits`. Core headers are
// refused.
int GetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
  ZYL_GDI_LOCK;
  auto b = FindAs<Bitmap>(handle, OBJ_BITMAP);
  if (!b || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  const Surface& s = b->surface;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biBitCount == 0) {
    // Only the format is asked for.
    h.biWidth = s.width;
    h.biHeight = s.height;
    h.biPlanes = 1;
    h.biBitCount = WORD(s.bpp);
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(StrideFor(s.width, s.bpp, 4) * s.height);
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    return s.height;
  }
  if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) return 0;
  if (h.biBitCount <= 8) {
    h.biClrUsed = 0;
    // At the bitmap's own depth its own colours go out with the indexes. At another depth pixels
    // are matched to the default table.
    std::vector<RGBQUAD> table = s.bpp == h.biBitCount ? s.colors : DefaultColorTable(h.biBitCount);
    // Pads with black to the full length, so the caller needs room for 256 entries at 8 bits even
    // if the bitmap has fewer.
    table.resize(size_t(1) << h.biBitCount, RGBQUAD{0, 0, 0, 0});
    if (usage == DIB_RGB_COLORS) std::memcpy(info->bmiColors, table.data(), table.size() * sizeof(RGBQUAD));
  }
  DibFormat f;
  // With DIB_RGB_COLORS this reads back the table just written, so the lines are matched to the
  // same colours the caller receives. It must therefore come after the copy.
  if (!ParseDibHeader(info, DIB_RGB_COLORS, nullptr, f)) return 0;
  h.biSizeImage = DWORD(f.stride * f.height);
  if (!bits) return s.height;
  std::vector<uint8_t> scratch;
  Surface dib;
  if (!DibSurface(f, bits, SIZE_MAX, scratch, dib)) return 0;
  return CopyScanLines(dib, b->surface, start, lines, false);
}

// Gives 0 for a bitmap without the `dib` flag. Requests past the end are cut: from 250, a count of
// 10 in a table of 256 returns 6.
UINT GetDIBColorTable(HDC dcHandle, UINT start, UINT count, RGBQUAD* colors) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(dcHandle);
  if (!dc || !dc->state.bitmap || !colors || !dc->state.bitmap->dib) return 0;
  const auto& table = dc->state.bitmap->surface.colors;
  UINT n = 0;
  for (; n < count && start + n < table.size(); ++n) colors[n] = table[start + n];
  return n;
}

UINT SetDIBColorTable(HDC dcHandle, UINT start, UINT count, const RGBQUAD* colors) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(dcHandle);
  if (!dc || !dc->state.bitmap || !colors || !dc->state.bitmap->dib) return 0;
  Surface& s = dc->state.bitmap->surface;
  UINT n = 0;
  for (; n < count && start + n < s.colors.size(); ++n) s.colors[start + n] = colors[n];
  // Colour matches remembered from the old table would be wrong now.
  s.ResetColorCache();
  return n;
}

// A bottom-up origin is turned into a top row before drawing: in a DIB 100 rows high, ySrc 10 with
// srcHeight 20 gives 100 - 10 - 20 = 70.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  ZYL_GDI_LOCK;
  auto d = FindDc(dc);
  DibFormat f;
  if (!d || !ParseDibHeader(info, usage, d.get(), f)) return 0;
  std::vector<uint8_t> scratch;
  Surface dib;
  size_t bitsSize = info->bmiHeader.biSizeImage ? info->bmiHeader.biSizeImage : SIZE_MAX;
  if (!DibSurface(f, bits, f.compression == BI_RGB || f.compression == BI_BITFIELDS ? SIZE_MAX : bitsSize, scratch,
                  dib))
    return 0;
  // The source origin of a bottom-up DIB is its lower-left corner.
  int top = f.bottomUp ? f.height - ySrc - srcHeight : ySrc;
  return DrawDib(dc, xDest, yDest, destWidth, destHeight, xSrc, top, srcWidth, srcHeight, dib, rop);
}

// Draws the part of the source rectangle that lies in one band of scan lines, so a picture can be
// sent in pieces with the same position and size each time.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  ZYL_GDI_LOCK;
  auto d = FindDc(dc);
  DibFormat f;
  if (!d || !ParseDibHeader(info, usage, d.get(), f) || (f.compression != BI_RGB && f.compression != BI_BITFIELDS))
    return 0;
  if (lines == 0 || startScan >= UINT(f.height)) return 0;
  lines = std::min<UINT>(lines, UINT(f.height) - startScan);
  // `bits` holds only the scan lines [startScan, startScan + lines).
  DibFormat chunk = f;
  // The stride and row order stay those of the whole DIB, but rows now count within the band.
  chunk.height = int(lines);
  std::vector<uint8_t> scratch;
  Surface dib;
  if (!DibSurface(chunk, bits, SIZE_MAX, scratch, dib)) return 0;
  // b0 and b1 bound the scan lines shared by the rectangle and the band. In 64 bits ySrc + height
  // cannot wrap.
  int64_t b0 = std::max<int64_t>(ySrc, startScan);
  int64_t b1 = std::min<int64_t>(int64_t(ySrc) + height, int64_t(startScan) + lines);
  if (b0 >= b1) return 0;
  int count = int(b1 - b0);
  int srcTop, destTop;
  if (f.bottomUp) {
    srcTop = int(startScan + lines - b1);
    destTop = yDest + int(int64_t(ySrc) + height - b1);
  } else {
    // With the same numbers b0 is 20, so the band starts at its own row 0 and lands at yDest + 20.
    srcTop = int(b0 - startScan);
    destTop = yDest + int(b0 - ySrc);
  }
  DrawDib(dc, xDest, destTop, int(width), count, xSrc, srcTop, int(width), count, dib, SRCCOPY);
  // Counts the scan lines taken from `bits` after the cut to the DIB's height, not the rows drawn.
  return int(lines);
}
