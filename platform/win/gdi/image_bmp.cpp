// .bmp files: a 14-byte file header (little-endian: "BM", file size u32, two reserved
// u16, offset of the pixel bits u32) followed by a packed DIB.
#include <algorithm>
#include <cstring>

#include "codec_internal.h"

namespace win::image {

namespace {

// Built byte by byte, so the address need not be aligned and the machine's byte order does not
// matter.
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

Status ReadBmp(const uint8_t* data, size_t size, Dib& out) {
  constexpr size_t kFileHeader = 14;
  // 12 bytes is the smallest info header, the old BITMAPCOREHEADER.
  if (!data || size < kFileHeader + 12 || data[0] != 'B' || data[1] != 'M') return Status::damaged;
  uint32_t offBits = Le32(data + 10);
  gdi::DibFormat f;
  // The info header is copied out first: the bytes behind `data` need not be aligned.
  std::vector<uint8_t> header(data + kFileHeader, data + std::min(size, kFileHeader + 2048));
  if (!gdi::ParseDibHeader(reinterpret_cast<const BITMAPINFO*>(header.data()), DIB_RGB_COLORS, nullptr, f,
                           header.size())) {
    return Status::damaged;
  }
  // The file's offset is used only if it points behind the headers and inside the data. Otherwise
  // the bits are taken to follow directly: a 24-bit file with a 40-byte header and offset 0 is
  // read from byte 54.
  size_t bitsAt = offBits >= kFileHeader + f.headerBytes && offBits < size ? offBits : kFileHeader + f.headerBytes;
  if (bitsAt >= size) return Status::damaged;
  std::vector<uint8_t> scratch;
  gdi::Surface s;
  if (!gdi::DibSurface(f, data + bitsAt, size - bitsAt, scratch, s)) return Status::damaged;
  const Status status = DibFromSurface(s, out);
  // Must follow DibFromSurface, which replaces the whole DIB and with it the resolution fields.
  if (status == Status::ok) KeepHeaderResolution(header.data(), header.size(), out);
  return status;
}

Status WriteBmp(const Dib& dib, std::vector<uint8_t>& out) {
  if (dib.Empty()) return Status::unsupported;
  const BITMAPINFOHEADER& h = dib.Header();
  size_t tableBytes = size_t(dib.ColorCount()) * 4;
  size_t imageBytes = size_t(dib.Stride()) * size_t(dib.Height());
  // For 8 bits this is 14 + 40 + 1024 = 1078.
  size_t offset = 14 + 40 + tableBytes;
  out.clear();
  out.reserve(offset + imageBytes);
  // Low byte first, this puts 0x42 and 0x4D, the letters "BM".
  Put16(out, 0x4D42);
  Put32(out, uint32_t(offset + imageBytes));
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, uint32_t(offset));
  Put32(out, 40);
  Put32(out, uint32_t(h.biWidth));
  Put32(out, uint32_t(h.biHeight));
  Put16(out, 1);
  Put16(out, h.biBitCount);
  Put32(out, BI_RGB);
  Put32(out, uint32_t(imageBytes));
  Put32(out, uint32_t(h.biXPelsPerMeter));
  Put32(out, uint32_t(h.biYPelsPerMeter));
  Put32(out, uint32_t(dib.ColorCount()));
  Put32(out, 0);
  // The colour table directly follows the 40-byte header, as Dib::Create lays it out. With more
  // than 8 bits tableBytes is 0 and nothing is copied.
  const uint8_t* table = dib.Packed().data() + 40;
  out.insert(out.end(), table, table + tableBytes);
  out.insert(out.end(), dib.Bits(), dib.Bits() + imageBytes);
  return Status::ok;
}

}  // namespace win::image
