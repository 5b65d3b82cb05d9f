// Binary grey (P5) and colour (P6) pictures with 8-bit samples, as pdftoppm and
// pnmtools write them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace zyl::testing {

struct NetpbmPicture {
  int width = 0, height = 0;
  int channels = 0;  // 1 for grey, 3 for colour; 0 when nothing could be read
  std::vector<uint8_t> samples;

  bool Empty() const { return channels == 0; }
  // The first sample of the pixel at (x, y).
  const uint8_t* At(int x, int y) const { return &samples[(size_t(y) * size_t(width) + size_t(x)) * size_t(channels)]; }
  // For a grey picture: the pixel's value is below `threshold`.
  bool Dark(int x, int y, int threshold = 160) const { return At(x, y)[0] < threshold; }
};

// An empty picture for a missing file, another kind, another depth or a short body.
inline NetpbmPicture ReadNetpbm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  const int channels = magic == "P5" ? 1 : magic == "P6" ? 3 : 0;
  if (!in || channels == 0 || width <= 0 || height <= 0 || maximum != 255) return {};
  NetpbmPicture picture{width, height, channels, {}};
  picture.samples.resize(size_t(width) * size_t(height) * size_t(channels));
  in.read(reinterpret_cast<char*>(picture.samples.data()), std::streamsize(picture.samples.size()));
  if (in.gcount() != std::streamsize(picture.samples.size())) return {};
  return picture;
}

// How many pixels `accepts(sample pointer)` takes; -1 for an empty picture.
template <class Accepts>
int64_t CountPixels(const NetpbmPicture& picture, Accepts accepts) {
  if (picture.Empty()) return -1;
  int64_t count = 0;
  for (size_t at = 0; at < picture.samples.size(); at += size_t(picture.channels))
    if (accepts(&picture.samples[at])) ++count;
  return count;
}

}  // namespace zyl::testing
