// Writers of the picture files the resource compiler reads: Windows bitmap files
// (4 bits per pixel, the 16-colour palette, bottom-up rows; or 32 bits with opacity for
// pictures with see-through parts), cursor files (one
// monochrome image with its hot spot) and icon files (one 4-bit image per size).
#pragma once

#include "image.h"
#include "little_endian.h"

#include <string>
#include <vector>

namespace bitmapgen {

// A monochrome cursor: each pixel 0 transparent, 1 black, 2 white.
struct Cursor {
  int width, height, hotX, hotY;
  std::vector<uint8_t> pixels;
};

// An arrow pointing up and left with its hot spot at the tip, the label's pictogram or
// its last characters drawn small in the lower right corner; "arrow" is the arrow alone.
Cursor ArrowCursor(int width, int height, const std::string& label);

// The bitmap file's bytes.
Bytes EncodeBitmap(const Image& image);
// A 32-bit bitmap file whose pixels carry their opacity: none where `clear` (one flag a
// pixel, rows from the top) is set, full elsewhere.
Bytes EncodeBitmapWithClearPixels(const Image& image, const std::vector<bool>& clear);
bool WriteBitmapFile(const std::string& path, const Image& image);
bool WriteCursorFile(const std::string& path, const Cursor& cursor);
bool WriteIconFile(const std::string& path, const std::vector<Image>& images);

}  // namespace bitmapgen
