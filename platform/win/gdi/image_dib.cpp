// Packed DIBs, the reader chosen by signature, and whole-file reading and writing.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "codec_internal.h"
#include "win/codepage.h"
#include "win/detail/safe_save.h"

namespace win::image {

// A refused size or depth gives an empty Dib, which callers detect with Empty().
Dib Dib::Create(int width, int height, int bitCount, const std::vector<RGBQUAD>& colors) {
  Dib d;
  if (!SizeAccepted(width, height)) return d;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return d;
  // The table always has its full size, 256 entries for 8 bits, however many colours are passed;
  // ColorCount relies on this.
  size_t tableSize = bitCount <= 8 ? size_t(1) << bitCount : 0;
  int stride = gdi::StrideFor(width, bitCount, 4);
  d.bitsOffset_ = sizeof(BITMAPINFOHEADER) + tableSize * sizeof(RGBQUAD);
  // The zero fill makes table entries without a given colour black, and leaves row padding and
  // unwritten alpha bytes at 0.
  d.bytes_.assign(d.bitsOffset_ + size_t(stride) * size_t(height), 0);
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = WORD(bitCount);
  h.biCompression = BI_RGB;
  h.biSizeImage = DWORD(size_t(stride) * size_t(height));
  // About 96 pixels per inch: 3780 * 0.0254 = 96.01.
  h.biXPelsPerMeter = h.biYPelsPerMeter = 3780;
  h.biClrUsed = DWORD(tableSize);
  std::memcpy(d.bytes_.data(), &h, sizeof h);
  for (size_t i = 0; i < tableSize && i < colors.size(); ++i) d.Colors()[i] = colors[i];
  return d;
}

// Does nothing on an empty Dib, so a caller may use it without first checking that Create
// succeeded.
void Dib::SetPelsPerMeter(int32_t x, int32_t y) {
  if (bytes_.size() < sizeof(BITMAPINFOHEADER)) return;
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(bytes_.data());
  h->biXPelsPerMeter = x;
  h->biYPelsPerMeter = y;
}

// Rounds to whole pixels per metre: 96 per inch is 3779.53, so 3780. Anything below 1 or above
// 100000 per inch becomes 0, meaning unknown; the upper limit also keeps the result within 32
// bits.
int32_t PelsPerMeter(double perUnit, bool inches) {
  const double perMeter = inches ? perUnit / 0.0254 : perUnit * 100.0;
  return perMeter >= 1 / 0.0254 && perMeter <= 100000 / 0.0254 ? int32_t(perMeter + 0.5) : 0;
}

// The header is copied out because it may be unaligned. A shorter one, such as the 12-byte core
// header, has no resolution fields, so both values become 0 instead of Create's default.
void KeepHeaderResolution(const uint8_t* infoHeader, size_t available, Dib& dib) {
  BITMAPINFOHEADER h{};
  if (available >= sizeof h) std::memcpy(&h, infoHeader, sizeof h);
  const bool full = available >= sizeof h && h.biSize >= sizeof h;
  // Dividing by 100 gives pixels per centimetre, so that PelsPerMeter applies its range check;
  // zero and negative values come out as 0.
  const auto checked = [full](LONG perMeter) { return full ? PelsPerMeter(perMeter / 100.0, false) : 0; };
  dib.SetPelsPerMeter(checked(h.biXPelsPerMeter), checked(h.biYPelsPerMeter));
}

int Dib::Stride() const { return gdi::StrideFor(Width(), BitCount(), 4); }

RGBQUAD* Dib::Colors() { return reinterpret_cast<RGBQUAD*>(bytes_.data() + sizeof(BITMAPINFOHEADER)); }

int Dib::ColorCount() const { return BitCount() <= 8 ? 1 << BitCount() : 0; }

// Neither coordinate is checked: the caller must keep x and y inside the picture.
COLORREF Dib::Pixel(int x, int y) const {
  const uint8_t* row = Row(y);
  switch (BitCount()) {
    case 24: return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    case 32: return RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    default: {
      int bpp = BitCount();
      int bit = x * bpp;
      // The leftmost pixel sits in the highest bits. With 4 bits, x = 3 starts at bit 12: byte 1,
      // shift 8 - 4 - 4 = 0, mask 15, so the low half of that byte.
      int index = (row[bit >> 3] >> (8 - bpp - (bit & 7))) & ((1 << bpp) - 1);
      const RGBQUAD& q = reinterpret_cast<const RGBQUAD*>(bytes_.data() + sizeof(BITMAPINFOHEADER))[index];
      return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
  }
}

bool Dib::FromPacked(const void* data, size_t size, Dib& out) {
  gdi::DibFormat f;
  if (!data || !gdi::ParseDibHeader(static_cast<const BITMAPINFO*>(data), DIB_RGB_COLORS, nullptr, f, size))
    return false;
  // Without this test the subtraction below could wrap round to a huge size.
  if (f.headerBytes > size) return false;
  std::vector<uint8_t> scratch;
  gdi::Surface s;
  if (!gdi::DibSurface(f, static_cast<const uint8_t*>(data) + f.headerBytes, size - f.headerBytes, scratch, s))
    return false;
  if (DibFromSurface(s, out) != Status::ok) return false;
  KeepHeaderResolution(static_cast<const uint8_t*>(data), size, out);
  return true;
}

Status DibFromSurface(const gdi::Surface& s, Dib& out) {
  int bpp = s.bpp;
  // Create takes no 16-bit pictures, so these are widened to 24.
  if (bpp == 16) bpp = 24;
  // Only this channel order matches the DIB's own bytes, so that rows can be copied whole with
  // their alpha. Other 32-bit layouts go pixel by pixel, and their fourth byte stays 0.
  bool plain32 = s.bpp == 32 && s.masks[0] == 0xFF0000 && s.masks[1] == 0xFF00 && s.masks[2] == 0xFF;
  Dib d = Dib::Create(s.width, s.height, bpp, s.colors);
  if (d.Empty()) return Status::outOfMemory;
  for (int y = 0; y < s.height; ++y) {
    uint8_t* row = d.Row(y);
    if (bpp <= 8 || (bpp == 24 && s.bpp == 24) || plain32) {
      // Copies the padding as well, so each source row must hold at least Stride() bytes.
      std::memcpy(row, s.Row(y), size_t(d.Stride()));
      continue;
    }
    for (int x = 0; x < s.width; ++x) {
      COLORREF c = s.ToColor(s.Get(x, y));
      uint8_t* p = row + (bpp / 8) * x;
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  }
  // Assigned only now, so a failure leaves the caller's DIB as it was.
  out = std::move(d);
  return Status::ok;
}

// The flag is only read here, and normally comes from UsesAlpha. When it is false the fourth byte
// is set to 255, since unused zeros would otherwise read as full transparency.
void RowToBgra(const Dib& dib, int y, uint8_t* out, bool& hasAlpha) {
  const uint8_t* row = dib.Row(y);
  for (int x = 0; x < dib.Width(); ++x) {
    uint8_t* p = out + 4 * x;
    if (dib.BitCount() == 32) {
      std::memcpy(p, row + 4 * x, 4);
      if (!hasAlpha) p[3] = 255;
    } else {
      COLORREF c = dib.Pixel(x, y);
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
      p[3] = 255;
    }
  }
}

// One nonzero fourth byte is enough. A 32-bit picture in which all are 0 counts as having no
// alpha.
bool UsesAlpha(const Dib& dib) {
  if (dib.BitCount() != 32) return false;
  for (int y = 0; y < dib.Height(); ++y) {
    const uint8_t* row = dib.Row(y);
    for (int x = 0; x < dib.Width(); ++x)
      if (row[4 * x + 3]) return true;
  }
  return false;
}

Status ReadImage(const uint8_t* data, size_t size, Dib& out) {
  // The signature tests below read up to four bytes.
  if (!data || size < 4) return Status::unknownFormat;
  if (data[0] == 'B' && data[1] == 'M') return ReadBmp(data, size, out);
  if (data[0] == 0xFF && data[1] == 0xD8) return ReadJpeg(data, size, out);
  if (std::memcmp(data, "\x89PNG", 4) == 0) return ReadPng(data, size, out);
  if (std::memcmp(data, "GIF8", 4) == 0) return ReadGif(data, size, out);
  // The two TIFF byte orders, little-endian and big-endian. Both signatures contain a zero byte,
  // hence memcmp with a length.
  if (std::memcmp(data, "II*\0", 4) == 0 || std::memcmp(data, "MM\0*", 4) == 0) return ReadTiff(data, size, out);
  return Status::unknownFormat;
}

Status ReadImageFile(const char* path, Dib& out) {
  if (!path) return Status::ioError;
  std::FILE* file = std::fopen(Utf8FromAnsi(path).c_str(), "rb");
  if (!file) return Status::ioError;
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    // Checked before the bytes are added, so no more than 1 GiB is ever held.
    if (bytes.size() + n > (size_t(1) << 30)) {
      std::fclose(file);
      return Status::unsupported;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
  // before the file is closed.
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return Status::ioError;
  return ReadImage(bytes.data(), bytes.size(), out);
}

// The picture is encoded completely in memory first, so a codec's failure returns before the file
// at the path is touched. The quality matters for JPEG only.
Status WriteImageFile(const char* path, const Dib& dib, Format format, int jpegQuality) {
  if (!path || dib.Empty()) return Status::ioError;
  std::vector<uint8_t> bytes;
  Status s;
  switch (format) {
    case Format::bmp: s = WriteBmp(dib, bytes); break;
    case Format::jpeg: s = WriteJpeg(dib, jpegQuality, bytes); break;
    case Format::png: s = WritePng(dib, bytes); break;
    case Format::gif: s = WriteGif(dib, bytes); break;
    case Format::tiff: s = WriteTiff(dib, bytes); break;
    default: return Status::unsupported;
  }
  if (s != Status::ok) return s;
  std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (win::detail::SafeSave(Utf8FromAnsi(path), content) != 0) return Status::ioError;
  return Status::ok;
}

}  // namespace win::image
