// JPEG pictures decoded into bottom-up device-independent bitmap bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/base.h"
#include "win/gdi/types.h"

namespace dss {

// Filled by decode_jpeg. Rows are row size bytes each (bytes per pixel × width,
// rounded up to a multiple of 4), the bottom row of the picture first. 8 bits: one
// colour-table index; 16 bits: a little-endian word 0RRRRRGGGGGBBBBB; 24 bits: blue,
// green, red. The pixel buffer is the caller's, freed with free_picture.
struct DecodedPicture {
  uint8_t* pixels = nullptr;
  uint32_t image_size = 0;
  int32_t width = 0;
  int32_t height = 0;
  RGBQUAD color_table[256] = {};
  // Entries of the colour table in use; 65536 or 16777216 for direct colours.
  uint32_t color_count = 0;
};

// The largest picture decoded: a splash picture fills at most a screen, and the
// bound keeps the memory a file can make the decoder take small whatever its header
// says. Larger pictures are refused as damaged.
constexpr uint32_t kMaxPictureSide = 16384;
constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 26;

enum DecodeStatus : int {
  decode_ok = 0,
  decode_bad_argument = 1,
  decode_out_of_memory = 2,
  decode_failed = 4,
};

// Depth 0 means 8 and 32 means 24; greyscale pictures always come back at 8 bits.
// Eight bits quantise colour pictures to 256 colours (two passes, Floyd-Steinberg).
// Data cut short ends the picture as if an end-of-image marker followed. On any
// status but decode_ok the record is left cleared and owns nothing.
int decode_jpeg(const uint8_t* data, size_t size, int depth, DecodedPicture* picture);

// Reads the whole file (a Linux path in Windows-1252) and decodes it. False when the
// file cannot be opened or read whole, or the decoding fails; `status` (optional)
// gets the decoding status, or -1 when the file was the problem.
bool read_jpeg_file(const char* path, int depth, DecodedPicture* picture, int* status = nullptr);

void free_picture(DecodedPicture* picture);

}  // namespace dss
