/*
 * Writes a rectangle of a store to a PNG file as 8-bit RGB, converting and writing one row at a
 * time. The area is checked before the file is opened, so a refused one leaves an existing file
 * untouched. A failure after that returns false and may leave a partly written file.
 */
#include <png.h>

#include <cstdio>
#include <vector>

#include "backend.h"

namespace win::display {

namespace {

struct FileCloser {
  FILE* file;
  ~FileCloser() {
    if (file) fclose(file);
  }
};

}  // namespace

bool WritePng(const char* path, const Store& store, const RECT& area) {
  int width = area.right - area.left, height = area.bottom - area.top;
  if (!path || width <= 0 || height <= 0 || area.left < 0 || area.top < 0 ||
      area.right > store.width || area.bottom > store.height)
    return false;
  FileCloser out{fopen(path, "wb")};
  if (!out.file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Built before setjmp, so that a jump back from libpng does not skip its destructor.
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  // With no error callbacks given, libpng reports a failure in the calls below by jumping back
  // here with a nonzero value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out.file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = area.top; y < area.bottom; ++y) {
    const uint32_t* src = store.pixels.data() + static_cast<size_t>(y) * store.width + area.left;
    for (int x = 0; x < width; ++x) {
      // The top byte is dropped: 0x00112233 is written as 0x11, 0x22, 0x33.
      row[x * 3] = static_cast<png_byte>(src[x] >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace win::display
