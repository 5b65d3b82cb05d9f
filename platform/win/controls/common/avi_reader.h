// Reads the video of an AVI clip: the frame rate from the main header, the frame
// size and the pixel format from the first video stream's format (8-bit palette,
// uncompressed or BI_RLE8, or 16/24/32-bit uncompressed), and the frames of the
// 'movi' list.
//
//   RIFF 'AVI '                     little-endian sizes, chunks padded to 2 bytes
//     LIST 'hdrl'
//       'avih'  +0 microseconds per frame, +16 total frames, +32 width, +36 height
//       LIST 'strl'
//         'strh'  +0 'vids', +4 handler, +20 scale, +24 rate
//         'strf'  BITMAPINFOHEADER, then the palette
//     LIST 'movi'
//       'NNdb' uncompressed frame, 'NNdc' compressed frame of stream NN
//     'idx1' (not needed)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win::commctrl::avi {

struct Clip {
  int width = 0, height = 0;
  int bitsPerPixel = 8;
  bool rle = false;
  uint32_t microsecondsPerFrame = 66666;
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  std::vector<std::pair<size_t, size_t>> frames;  // offset and size in `data`
  std::vector<uint8_t> data;
};

// False for data that is no AVI clip this reader plays; never reads past `size`.
bool Read(const uint8_t* bytes, size_t size, Clip& clip);

// Decodes frames 0 to `index` (run-length frames change only what they code)
// into 0x00RRGGBB pixels, rows top-down. False for a frame out of range.
bool Decode(const Clip& clip, int index, std::vector<uint32_t>& pixels);

}  // namespace win::commctrl::avi
