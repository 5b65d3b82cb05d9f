// Writes a clip as an AVI file the animation control plays: one video stream of
// 8-bit frames over the 16-colour palette, each frame run-length coded (BI_RLE8)
// whole, with the index of its frames.
#pragma once

#include "image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bitmapgen {

// The file's bytes; every frame has the first frame's size.
std::vector<uint8_t> EncodeAvi(const std::vector<Image>& frames, uint32_t microsecondsPerFrame);
// A frame's BI_RLE8 code: rows bottom-up, runs of at most 255, each row ended, the
// picture ended.
std::vector<uint8_t> EncodeRle8(const Image& frame);
bool WriteAviFile(const std::string& path, const std::vector<Image>& frames, uint32_t microsecondsPerFrame);

}  // namespace bitmapgen
