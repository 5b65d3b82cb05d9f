// Writes the binary data of the custom resources that are easier to compute than to
// type: the "WARP" shape paths (layout in warp_shapes.h), the "ARCS" point lists and
// the "PLTT" and "PLT4" palettes.
//
// "ARCS": u32 count n (2, 3 or 5), then n points of two i32 (x, y) in 16.16 fixed
// point, all big-endian; x runs from 0 to 5, y from 0 to at most 1.7.
// "PLTT" and "PLT4": 256 entries of 4 bytes, PLTT as blue, green, red, 0 and PLT4
// as red, green, blue, 0; entries 0 to 7 and 248 to 255 are the static colours.
// "CROPPATH": a JFIF 1.02 picture (72 dots per inch, three components, the shape's
// size; the shape filled on white) whose APP13 segment ("Photoshop 3.0") holds image
// resource 2000 "OUTLINE": 26-byte records, big-endian: a fill rule record (selector
// 6), a closed subpath record (selector 0, then the knot count), then one closed knot
// record per knot (1 smooth, 2 corner), each holding the control point before, the
// anchor and the control point after, vertical then horizontal, as signed 8.24
// fractions of the height and width.
//
// Usage: shapegen <output folder>
#include "crop_shapes.h"
#include "warp_shapes.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// After <cstdio>: the header uses FILE.
#include <jpeglib.h>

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

void Put16(Bytes& out, uint16_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}

void PutFixed824(Bytes& out, double v) { Put32(out, uint32_t(int32_t(std::lround(v * (1 << 24))))); }

void PutCropPoint(Bytes& out, const shapegen::CropPoint& p) {
  PutFixed824(out, p.y);
  PutFixed824(out, p.x);
}

// A knot is smooth when its controls lie on one line through the anchor, on either side.
bool IsSmooth(const shapegen::CropKnot& k) {
  const double bx = k.anchor.x - k.before.x, by = k.anchor.y - k.before.y;
  const double ax = k.after.x - k.anchor.x, ay = k.after.y - k.anchor.y;
  const double cross = bx * ay - by * ax, dot = bx * ax + by * ay;
  return std::fabs(cross) < 1e-9 && dot > 0;
}

Bytes OutlineResource(const shapegen::CropShape& shape) {
  Bytes records;
  auto record = [&](uint16_t selector) {
    records.resize(records.size() + 26, 0);
    records[records.size() - 26] = uint8_t(selector >> 8);
    records[records.size() - 25] = uint8_t(selector);
  };
  record(6);
  record(0);
  records[records.size() - 24] = uint8_t(shape.knots.size() >> 8);
  records[records.size() - 23] = uint8_t(shape.knots.size());
  for (const shapegen::CropKnot& k : shape.knots) {
    Put16(records, IsSmooth(k) ? 1 : 2);
    PutCropPoint(records, k.before);
    PutCropPoint(records, k.anchor);
    PutCropPoint(records, k.after);
  }
  static const char kSignature[] = "Photoshop 3.0";
  Bytes segment(kSignature, kSignature + sizeof kSignature);
  for (char c : std::string("8BIM")) segment.push_back(uint8_t(c));
  Put16(segment, 2000);
  const std::string name = "OUTLINE";
  segment.push_back(uint8_t(name.size()));
  segment.insert(segment.end(), name.begin(), name.end());
  if ((1 + name.size()) % 2) segment.push_back(0);
  Put32(segment, uint32_t(records.size()));
  segment.insert(segment.end(), records.begin(), records.end());
  return segment;
}

// Inside the flattened outline (even-odd rule), in fractions.
bool Inside(const std::vector<shapegen::CropPoint>& outline, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const shapegen::CropPoint& a = outline[i];
    const shapegen::CropPoint& b = outline[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

Bytes CropPathPicture(const shapegen::CropShape& shape) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* memory = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &memory, &size);
  info.image_width = JDIMENSION(shape.width);
  info.image_height = JDIMENSION(shape.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  info.write_JFIF_header = TRUE;
  info.JFIF_major_version = 1;
  info.JFIF_minor_version = 2;
  info.density_unit = 1;
  info.X_density = 72;
  info.Y_density = 72;
  jpeg_start_compress(&info, TRUE);
  const Bytes outline = OutlineResource(shape);
  jpeg_write_marker(&info, JPEG_APP0 + 13, outline.data(), unsigned(outline.size()));
  const std::vector<shapegen::CropPoint> flat = shapegen::FlattenCropShape(shape, 16);
  std::vector<uint8_t> row(size_t(shape.width) * 3);
  for (int y = 0; y < shape.height; ++y) {
    for (int x = 0; x < shape.width; ++x) {
      const bool in = Inside(flat, (x + 0.5) / shape.width, (y + 0.5) / shape.height);
      row[size_t(x) * 3] = in ? 128 : 255;
      row[size_t(x) * 3 + 1] = row[size_t(x) * 3 + 2] = in ? 0 : 255;
    }
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes bytes(memory, memory + size);
  std::free(memory);
  return bytes;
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

  for (const shapegen::CropShape& shape : shapegen::CropShapes())
    if (!WriteFile(folder + "/croppath_" + std::to_string(shape.id) + ".jpg", CropPathPicture(shape))) return 1;

  if (!WriteFile(folder + "/pltt_10000.bin", EncodePalette(Palette(false), true))) return 1;
  if (!WriteFile(folder + "/plt4_216.bin", EncodePalette(Palette(true), false))) return 1;
  return 0;
}
