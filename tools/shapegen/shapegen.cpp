// Writes the binary data of the custom resources that are easier to compute than to
// type: the "WARP" shape paths (layout in warp_shapes.h), the "ARCS" point lists and
// the "PLTT" and "PLT4" palettes.
//
// "ARCS": u32 count n (2, 3 or 5), then n points of two i32 (x, y) in 16.16 fixed
// point, all big-endian; x runs from 0 to 5, y from 0 to at most 1.7.
// "PLTT" and "PLT4": 256 entries of 4 bytes, PLTT as blue, green, red, 0 and PLT4
// as red, green, blue, 0; entries 0 to 7 and 248 to 255 are the static colours.
//
// Usage: shapegen <output folder>
#include "warp_shapes.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Rgb = std::array<uint8_t, 3>;

void Put32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (file) ok = std::fclose(file) == 0 && ok;
  if (!ok) std::fprintf(stderr, "shapegen: cannot write %s\n", path.c_str());
  return ok;
}

// A follow path's points in 16.16 fixed point.
Bytes Arc(const shapegen::ArcSpec& arc) {
  Bytes out;
  Put32(out, uint32_t(arc.count));
  for (int i = 0; i < arc.count; ++i) {
    const shapegen::Point p = shapegen::ArcPoint(arc, i);
    Put32(out, uint32_t(int32_t(std::lround(p.x * 65536))));
    Put32(out, uint32_t(int32_t(std::lround(p.y * 65536))));
  }
  return out;
}

// The sixteen static colours: the first eight lead the palette, the last eight end it.
constexpr Rgb kStatic[16] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                             {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                             {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                             {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

std::array<Rgb, 256> Palette(bool fourLevels) {
  std::array<Rgb, 256> p{};
  for (int i = 0; i < 8; ++i) p[size_t(i)] = kStatic[i], p[size_t(248 + i)] = kStatic[8 + i];
  size_t n = 8;
  if (!fourLevels) {
    // PLTT: the 6 x 6 x 6 colour cube, then a grey ramp.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) p[n++] = {uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)};
    for (int i = 0; n < 248; ++i) p[n++] = Rgb{uint8_t(8 + i * 10), uint8_t(8 + i * 10), uint8_t(8 + i * 10)};
  } else {
    // PLT4: 6 levels of red, 8 of green and 5 of blue.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 8; ++g)
        for (int b = 0; b < 5; ++b) p[n++] = {uint8_t(r * 51), uint8_t(g * 255 / 7), uint8_t(b * 255 / 4)};
  }
  return p;
}

Bytes EncodePalette(const std::array<Rgb, 256>& palette, bool blueFirst) {
  Bytes out;
  for (const Rgb& c : palette) {
    out.push_back(blueFirst ? c[2] : c[0]);
    out.push_back(c[1]);
    out.push_back(blueFirst ? c[0] : c[2]);
    out.push_back(0);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: shapegen <output folder>\n");
    return 2;
  }
  std::string folder = argv[1];
  std::vector<shapegen::WarpResource> warps = shapegen::HeadlineWarps();
  for (auto& w : shapegen::WordBalloons()) warps.push_back(std::move(w));
  warps.push_back(shapegen::MoreTextArrow());
  for (auto& w : shapegen::NamedShapes()) warps.push_back(std::move(w));
  for (const auto& w : warps)
    if (!WriteFile(folder + "/warp_" + w.name + ".bin", shapegen::Encode(w))) return 1;

  for (const shapegen::ArcSpec& a : shapegen::FollowPathArcs())
    if (!WriteFile(folder + "/arcs_" + std::to_string(a.id) + ".bin", Arc(a))) return 1;

  if (!WriteFile(folder + "/pltt_10000.bin", EncodePalette(Palette(false), true))) return 1;
  if (!WriteFile(folder + "/plt4_216.bin", EncodePalette(Palette(true), false))) return 1;
  return 0;
}
