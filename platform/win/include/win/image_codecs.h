// Picture files to and from device-independent bitmaps: BMP, JPEG, PNG, GIF and TIFF
// both ways. Damaged or truncated files are refused with a status,
// never read out of bounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/gdi.h"

namespace win::image {

enum class Status {
  ok = 0,
  unknownFormat,  // no reader recognises the signature
  damaged,        // truncated or inconsistent data
  unsupported,    // a valid file of a kind that cannot be turned into a DIB
  ioError,        // the file could not be opened, read or written
  outOfMemory,
};

enum class Format { bmp, jpeg, png, gif, tiff };

// A packed DIB as the clipboard's CF_DIB holds it: a 40-byte BITMAPINFOHEADER, the
// colour table (up to 8 bits per pixel) or three masks (BI_BITFIELDS), then the
// pixel rows, bottom-up, each padded to 4 bytes. Readers deliver 1, 4, 8 bits with a
// table, 24 bits, or 32 bits (blue, green, red, alpha) when the picture has alpha.
class Dib {
 public:
  Dib() = default;
  // A zeroed picture; `colors` fills the table of 1, 4 and 8-bit pictures.
  static Dib Create(int width, int height, int bitCount, const std::vector<RGBQUAD>& colors = {});
  // A copy of a packed DIB; false when its header or size does not hold together.
  static bool FromPacked(const void* data, size_t size, Dib& out);

  bool Empty() const { return bytes_.empty(); }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(bytes_.data()); }
  const BITMAPINFOHEADER& Header() const { return Info()->bmiHeader; }
  int Width() const { return Header().biWidth; }
  int Height() const { return Header().biHeight; }
  int BitCount() const { return Header().biBitCount; }
  int Stride() const;
  RGBQUAD* Colors();
  int ColorCount() const;
  uint8_t* Bits() { return bytes_.data() + bitsOffset_; }
  const uint8_t* Bits() const { return bytes_.data() + bitsOffset_; }
  // Row y counted from the top of the picture.
  uint8_t* Row(int y) { return Bits() + size_t(Height() - 1 - y) * size_t(Stride()); }
  const uint8_t* Row(int y) const { return Bits() + size_t(Height() - 1 - y) * size_t(Stride()); }
  // The colour of pixel (x, y) from the top (alpha not included).
  COLORREF Pixel(int x, int y) const;
  const std::vector<uint8_t>& Packed() const { return bytes_; }
  // Pixels per metre (biXPelsPerMeter, biYPelsPerMeter); 0 where the file gave none.
  // Readers give the file's own (BMP, PNG pHYs in metres, JPEG JFIF in inches or
  // centimetres, TIFF); a picture made here says 3780 (96 to the inch). Writers of
  // BMP, PNG, JPEG and TIFF store it.
  void SetPelsPerMeter(int32_t x, int32_t y);

 private:
  std::vector<uint8_t> bytes_;
  size_t bitsOffset_ = 0;
};

Status ReadBmp(const uint8_t* data, size_t size, Dib& out);
Status ReadJpeg(const uint8_t* data, size_t size, Dib& out);
Status ReadPng(const uint8_t* data, size_t size, Dib& out);
Status ReadGif(const uint8_t* data, size_t size, Dib& out);
Status ReadTiff(const uint8_t* data, size_t size, Dib& out);
// Pixels per metre for `perUnit` pixels per inch (`inches`) or per centimetre; 0
// for values outside 1 to 100000 to the inch, which no file means.
int32_t PelsPerMeter(double perUnit, bool inches);
// Picks the reader by the file's signature.
Status ReadImage(const uint8_t* data, size_t size, Dib& out);
// `path` is 8-bit system text (Windows-1252).
Status ReadImageFile(const char* path, Dib& out);

Status WriteBmp(const Dib& dib, std::vector<uint8_t>& out);
// quality 1..100.
Status WriteJpeg(const Dib& dib, int quality, std::vector<uint8_t>& out);
Status WritePng(const Dib& dib, std::vector<uint8_t>& out);
// 256 colours at most (the picture's own when it has no more, a median-cut table
// otherwise); alpha below half becomes the transparent colour.
Status WriteGif(const Dib& dib, std::vector<uint8_t>& out);
// RGB, or RGBA with straight alpha; the DIB's resolution when it has one.
Status WriteTiff(const Dib& dib, std::vector<uint8_t>& out);
// Writes through a temporary file in the same folder, renamed over the target.
Status WriteImageFile(const char* path, const Dib& dib, Format format, int jpegQuality = 90);

}  // namespace win::image
