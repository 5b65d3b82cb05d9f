/*
 * Converts between CF_DIB blocks, GDI bitmaps and PNG data, working on movable global memory and
 * reaching GDI through a table of function pointers fetched anew in each call. While that table is
 * absent, conversions return null. Both DIB directions share one row-size formula and one limit on
 * the sides. Blocks are locked before their bytes are touched and unlocked again before returning,
 * and a block allocated here is freed if filling it fails.
 */
#include "clipboard_bitmap.h"

#include <cstring>
#include <vector>

#include "win/gdi/constants.h"
#include "win/gdi/types.h"
#include "gdi_bridge.h"
#include "win/clipboard.h"
#include "win/system/memory.h"

namespace win::clip {

namespace {

// Inclusive limit on width and height, 32768 pixels, applied both when reading a bitmap and when
// reading a DIB.
constexpr LONG kMaxSide = 1 << 15;

// DIB rows are padded to a multiple of four bytes. Three pixels of 24 bits are 72 bits, (72 + 31)
// / 32 = 3 units, so 12 bytes. Widening before the multiplication keeps the product out of LONG
// arithmetic.
size_t Stride(LONG width, WORD bits) { return ((static_cast<size_t>(width) * bits + 31) / 32) * 4; }

}  // namespace

bool CanConvertBitmaps() { return gdi_bridge::Calls() != nullptr; }

HGLOBAL DibFromBitmap(HANDLE bitmap) {
  const detail::DrawingCalls* gdi = gdi_bridge::Calls();
  BITMAP info{};
  if (!gdi || !gdi->getObject(bitmap, sizeof info, &info)) return nullptr;
  if (info.bmWidth <= 0 || info.bmHeight <= 0 || info.bmWidth > kMaxSide || info.bmHeight > kMaxSide) return nullptr;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = info.bmWidth;
  // A positive height asks for bottom-up rows, the usual DIB order.
  header.biHeight = info.bmHeight;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  size_t bitsSize = Stride(info.bmWidth, 32) * static_cast<size_t>(info.bmHeight);
  header.biSizeImage = static_cast<DWORD>(bitsSize);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof header + bitsSize);
  auto* p = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
  if (!p) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, &header, sizeof header);
  BITMAPINFO query{};
  // The query works on its own copy, so whatever the call writes into its header does not reach
  // the one already stored in the block.
  query.bmiHeader = header;
  int lines = gdi->getDIBits(nullptr, static_cast<HBITMAP>(bitmap), 0, static_cast<UINT>(info.bmHeight), p + sizeof header,
                        &query, DIB_RGB_COLORS);
  GlobalUnlock(block);
  // Fewer scan lines than asked for would leave part of the block unwritten, so a partial read
  // counts as failure.
  if (lines != info.bmHeight) {
    GlobalFree(block);
    return nullptr;
  }
  return block;
}

HANDLE BitmapFromDib(HGLOBAL dib) {
  const detail::DrawingCalls* gdi = gdi_bridge::Calls();
  if (!gdi) return nullptr;
  size_t size = GlobalSize(dib);
  const auto* p = static_cast<const BYTE*>(GlobalLock(dib));
  if (!p) return nullptr;
  HANDLE made = nullptr;
  BITMAPINFOHEADER header{};
  if (size >= sizeof header) std::memcpy(&header, p, sizeof header);
  // A negative height marks a top-down DIB; the size check needs the number of rows without the
  // sign.
  LONG height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  WORD bits = header.biBitCount;
  bool known = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  // Up to 8 bits, a zero biClrUsed means a full table: 4 bits give 16 entries. Above 8 bits a
  // table exists only if biClrUsed counts one.
  size_t colours = bits <= 8 ? (header.biClrUsed ? header.biClrUsed : (size_t{1} << bits)) : header.biClrUsed;
  if (size >= sizeof header && header.biSize >= sizeof header && header.biSize <= size && known &&
      header.biCompression == BI_RGB && header.biWidth > 0 && header.biWidth <= kMaxSide && height > 0 &&
      height <= kMaxSide && colours <= 256) {
    // Pixels follow the header and its table. A 40-byte header with 256 colours puts them at 40 +
    // 256 * 4 = 1064. Longer headers are accepted, hence biSize and not sizeof.
    size_t offset = header.biSize + colours * sizeof(RGBQUAD);
    if (offset + Stride(header.biWidth, bits) * static_cast<size_t>(height) <= size) {
      // The info with its colour table, copied so that it is aligned and whole.
      std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD) + sizeof(RGBQUAD));
      std::memcpy(info.data(), &header, sizeof header);
      // The copy holds just the basic header with the table right behind it, so its size field
      // must say so even if the source header was longer.
      reinterpret_cast<BITMAPINFOHEADER*>(info.data())->biSize = sizeof header;
      std::memcpy(info.data() + sizeof header, p + header.biSize, colours * sizeof(RGBQUAD));
      made = gdi->createDIBitmap(nullptr, &header, CBM_INIT, p + offset, reinterpret_cast<const BITMAPINFO*>(info.data()),
                            DIB_RGB_COLORS);
    }
  }
  GlobalUnlock(dib);
  return made;
}

void DeleteGdiObject(HANDLE object) {
  const detail::DrawingCalls* gdi = gdi_bridge::Calls();
  if (gdi && object) gdi->deleteObject(object);
}

// The lock is taken before the decoder is looked up, so the unlock below also runs when there is
// no decoder.
HGLOBAL DibFromPicture(HGLOBAL png) {
  const detail::DrawingCalls* gdi = gdi_bridge::Calls();
  const void* bytes = png ? GlobalLock(png) : nullptr;
  if (!bytes) return nullptr;
  HGLOBAL dib = gdi && gdi->dibFromPicture ? gdi->dibFromPicture(bytes, GlobalSize(png)) : nullptr;
  GlobalUnlock(png);
  return dib;
}

UINT PictureFormat() {
  // Registered on the first call and kept for later ones.
  static const UINT format = RegisterClipboardFormatA("PNG");
  return format;
}

}  // namespace win::clip
