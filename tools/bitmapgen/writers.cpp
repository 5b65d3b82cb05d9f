/*
 * Builds bitmap, cursor and icon files as byte vectors in memory and writes each one to disk in a
 * single call. The helpers append to the vector they are given, so the order of calls fixes the
 * layout: info header, colours, pixel rows, then a mask where there is one. Sizes and offsets are
 * computed with the same RowBytes that pads the rows, so a change to what a helper appends must be
 * matched in its callers' sums. An Image holds indexes into kPalette, a Cursor the values 0, 1 and
 * 2.
 */
#include "writers.h"

#include <cstdio>

#include "font.h"
#include "pictogram.h"
#include "little_endian.h"

namespace bitmapgen {
namespace {

// Rows are padded to whole 32-bit words: 10 pixels at 4 bits make 40 bits, (40 + 31) / 32 = 2
// words, 8 bytes.
int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// BITMAPINFOHEADER; heightFactor is 2 in icons and cursors, whose image holds the mask too.
void PutInfoHeader(Bytes& out, int width, int height, int heightFactor, int bits, int colours,
                   uint32_t imageBytes) {
  Put32(out, 40);
  Put32(out, uint32_t(width));
  Put32(out, uint32_t(height * heightFactor));
  Put16(out, 1);
  Put16(out, uint32_t(bits));
  Put32(out, 0);
  Put32(out, imageBytes);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, uint32_t(colours));
  Put32(out, 0);
}

// Each colour goes out as blue, green, red and a zero byte. EncodeBitmap counts 64 bytes for this,
// so kPalette must hold sixteen colours.
void PutPalette16(Bytes& out) {
  for (const auto& rgb : kPalette) {
    out.push_back(rgb[2]);
    out.push_back(rgb[1]);
    out.push_back(rgb[0]);
    out.push_back(0);
  }
}

// The left pixel of a pair takes the high half of the byte. Indexes must stay below 16, as a
// larger one at an odd x would set bits of its left neighbour.
void Put4BitPixels(Bytes& out, const Image& image) {
  int stride = RowBytes(image.Width(), 4);
  for (int y = image.Height() - 1; y >= 0; --y) {
    Bytes row(size_t(stride), 0);
    for (int x = 0; x < image.Width(); ++x)
      row[size_t(x / 2)] |= uint8_t(image.At(x, y) << (x % 2 ? 0 : 4));
    out.insert(out.end(), row.begin(), row.end());
  }
}

// One bit per pixel, bottom-up; set where bit(x, y) is true.
template <typename Bit>
void Put1BitRows(Bytes& out, int width, int height, Bit bit) {
  int stride = RowBytes(width, 1);
  for (int y = height - 1; y >= 0; --y) {
    Bytes row(size_t(stride), 0);
    for (int x = 0; x < width; ++x)
      if (bit(x, y)) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "bitmapgen: cannot write %s\n", path.c_str());
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing flushes buffered bytes, so its result counts too; it is called first so that the file
  // is closed even after a short write.
  ok = std::fclose(file) == 0 && ok;
  if (!ok) std::fprintf(stderr, "bitmapgen: cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace

Cursor ArrowCursor(int width, int height, const std::string& label) {
  Cursor cursor{width, height, 0, 0, std::vector<uint8_t>(size_t(width) * height, 0)};
  auto set = [&](int x, int y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < width && y < height) cursor.pixels[size_t(y) * width + x] = v;
  };
  // At height 32 the head is 20 rows, its last reaching from x = 0 to 12; edges are 1 and the
  // inside 2.
  int size = height * 5 / 8;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x <= y * 2 / 3; ++x) set(x, y, x == 0 || x == y * 2 / 3 || y == size - 1 ? 1 : 2);
  // The tail overwrites part of the head and moves right one pixel every two rows; at height 32 it
  // runs from (5, 10) to row 27.
  for (int y = size / 2; y < size + height / 4; ++y) {
    int x = size / 4 + (y - size / 2) / 2;
    set(x, y, 1), set(x + 1, y, 2), set(x + 2, y, 1);
  }
  if (label == "arrow") return cursor;
  const bool pictogram = IsPictogram(label);
  Image tag(width / 2, pictogram ? height / 2 : height / 3, kWhite);
  if (pictogram)
    DrawPictogram(tag, label, 0, 0, tag.Width(), tag.Height());
  else
    DrawLabel(tag, label.substr(label.size() > 3 ? label.size() - 3 : 0), 0, 0, tag.Width(), tag.Height(), kBlack);
  // White tag pixels are skipped, so the arrow shows through there; others become black.
  for (int y = 0; y < tag.Height(); ++y)
    for (int x = 0; x < tag.Width(); ++x)
      if (tag.At(x, y) != kWhite) set(width / 2 + x, height - tag.Height() + y, 1);
  return cursor;
}

Bytes EncodeBitmap(const Image& image) {
  uint32_t imageBytes = uint32_t(RowBytes(image.Width(), 4) * image.Height());
  uint32_t offset = 14 + 40 + 16 * 4;
  Bytes out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageBytes);
  Put32(out, 0);
  Put32(out, offset);
  PutInfoHeader(out, image.Width(), image.Height(), 1, 4, 16, imageBytes);
  PutPalette16(out);
  Put4BitPixels(out, image);
  return out;
}

Bytes EncodeBitmapWithClearPixels(const Image& image, const std::vector<bool>& clear) {
  const uint32_t imageBytes = uint32_t(4 * image.Width() * image.Height());
  const uint32_t offset = 14 + 40;
  Bytes out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageBytes);
  Put32(out, 0);
  Put32(out, offset);
  PutInfoHeader(out, image.Width(), image.Height(), 1, 32, 0, imageBytes);
  for (int y = image.Height() - 1; y >= 0; --y)
    for (int x = 0; x < image.Width(); ++x) {
      // Rows go out from the bottom while the flags count from the top, hence the computed index.
      // Pixels past the end of a short `clear` are opaque.
      const size_t at = size_t(y) * size_t(image.Width()) + size_t(x);
      if (at < clear.size() && clear[at]) {
        out.insert(out.end(), 4, 0);
        continue;
      }
      const uint8_t* rgb = kPalette[image.At(x, y)];
      out.push_back(rgb[2]), out.push_back(rgb[1]), out.push_back(rgb[0]), out.push_back(255);
    }
  return out;
}

bool WriteBitmapFile(const std::string& path, const Image& image) { return WriteFile(path, EncodeBitmap(image)); }

bool WriteCursorFile(const std::string& path, const Cursor& cursor) {
  Bytes image;
  int w = cursor.width, h = cursor.height;
  uint32_t maskBytes = uint32_t(RowBytes(w, 1) * h);
  PutInfoHeader(image, w, h, 2, 1, 2, 2 * maskBytes);
  Put32(image, 0x00000000);
  Put32(image, 0x00FFFFFF);
  auto pixel = [&](int x, int y) { return cursor.pixels[size_t(y) * w + x]; };
  // The first mask sets white pixels and the second transparent ones; black is clear in both.
  Put1BitRows(image, w, h, [&](int x, int y) { return pixel(x, y) == 2; });
  Put1BitRows(image, w, h, [&](int x, int y) { return pixel(x, y) == 0; });

  Bytes out;
  Put16(out, 0);
  Put16(out, 2);
  Put16(out, 1);
  // A side of 256 becomes 0 in this byte, which the format reads as 256.
  out.push_back(uint8_t(w));
  out.push_back(uint8_t(h));
  out.push_back(0);
  out.push_back(0);
  Put16(out, uint32_t(cursor.hotX));
  Put16(out, uint32_t(cursor.hotY));
  Put32(out, uint32_t(image.size()));
  Put32(out, 6 + 16);
  out.insert(out.end(), image.begin(), image.end());
  return WriteFile(path, out);
}

bool WriteIconFile(const std::string& path, const std::vector<Image>& images) {
  std::vector<Bytes> bodies;
  for (const Image& image : images) {
    Bytes body;
    int w = image.Width(), h = image.Height();
    uint32_t pixelBytes = uint32_t(RowBytes(w, 4) * h), maskBytes = uint32_t(RowBytes(w, 1) * h);
    PutInfoHeader(body, w, h, 2, 4, 16, pixelBytes + maskBytes);
    PutPalette16(body);
    Put4BitPixels(body, image);
    // An all-zero mask makes every pixel of the icon opaque.
    Put1BitRows(body, w, h, [](int, int) { return false; });
    bodies.push_back(std::move(body));
  }
  Bytes out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, uint32_t(images.size()));
  // Image data follows the whole directory: with two images the first starts at 6 + 32 = 38.
  uint32_t offset = uint32_t(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    out.push_back(uint8_t(images[i].Width()));
    out.push_back(uint8_t(images[i].Height()));
    out.push_back(16);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, uint32_t(bodies[i].size()));
    Put32(out, offset);
    offset += uint32_t(bodies[i].size());
  }
  for (const Bytes& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return WriteFile(path, out);
}

}  // namespace bitmapgen
