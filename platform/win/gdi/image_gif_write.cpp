// GIF through giflib: one picture of up to 256 colours. A picture of few colours keeps
// them exactly; more are reduced by giflib's median cut. Pixels whose alpha is below
// half become the transparent colour of a graphic control extension.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include <gif_lib.h>

#include "codec_internal.h"

namespace win::image {

namespace {

int WriteBytes(GifFileType* gif, const GifByteType* data, int n) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + n);
  return n;
}

struct Indexed {
  std::vector<GifColorType> colors;
  std::vector<uint8_t> indexes;  // width x height, rows from the top
  int transparent = -1;
};

bool Opaque(const uint8_t* bgra) { return bgra[3] >= 128; }

uint32_t Key(const uint8_t* bgra) { return uint32_t(bgra[2]) << 16 | uint32_t(bgra[1]) << 8 | bgra[0]; }

// The picture's own colours, when there are few enough of them.
bool ExactColors(const std::vector<uint8_t>& bgra, int limit, Indexed& out) {
  std::unordered_map<uint32_t, uint8_t> index;
  out.indexes.resize(bgra.size() / 4);
  for (size_t i = 0; i < out.indexes.size(); ++i) {
    const uint8_t* p = &bgra[4 * i];
    if (!Opaque(p)) continue;
    auto [it, added] = index.emplace(Key(p), uint8_t(out.colors.size()));
    if (added) {
      if (int(out.colors.size()) == limit) return false;
      out.colors.push_back(GifColorType{p[2], p[1], p[0]});
    }
    out.indexes[i] = it->second;
  }
  return true;
}

bool ReducedColors(const std::vector<uint8_t>& bgra, int width, int height, int limit, Indexed& out) {
  const size_t count = bgra.size() / 4;
  // Transparent pixels take the colour of the first opaque one, so that they do not
  // spend entries of the table.
  size_t firstOpaque = 0;
  while (firstOpaque < count && !Opaque(&bgra[4 * firstOpaque])) ++firstOpaque;
  std::vector<GifByteType> red(count), green(count), blue(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = &bgra[4 * (Opaque(&bgra[4 * i]) || firstOpaque == count ? i : firstOpaque)];
    red[i] = p[2];
    green[i] = p[1];
    blue[i] = p[0];
  }
  int size = limit;
  out.colors.assign(256, GifColorType{0, 0, 0});
  out.indexes.assign(count, 0);
  if (GifQuantizeBuffer(unsigned(width), unsigned(height), &size, red.data(), green.data(), blue.data(),
                        out.indexes.data(), out.colors.data()) == GIF_ERROR)
    return false;
  out.colors.resize(size_t(std::clamp(size, 1, limit)));
  // The cut leaves each pixel on its box's colour; the nearest colour of the table is
  // often closer. Looked up once for each 15-bit colour.
  std::vector<int16_t> nearest(32768, -1);
  for (size_t i = 0; i < count; ++i) {
    const unsigned cell = unsigned(red[i] >> 3) << 10 | unsigned(green[i] >> 3) << 5 | unsigned(blue[i] >> 3);
    if (nearest[cell] < 0) {
      const int r = red[i] | 4, g = green[i] | 4, b = blue[i] | 4;
      int best = 0, bestDistance = 1 << 30;
      for (size_t k = 0; k < out.colors.size(); ++k) {
        const GifColorType& c = out.colors[k];
        const int distance = (c.Red - r) * (c.Red - r) + (c.Green - g) * (c.Green - g) + (c.Blue - b) * (c.Blue - b);
        if (distance < bestDistance) {
          best = int(k);
          bestDistance = distance;
        }
      }
      nearest[cell] = int16_t(best);
    }
    out.indexes[i] = uint8_t(nearest[cell]);
  }
  return true;
}

}  // namespace

Status WriteGif(const Dib& dib, std::vector<uint8_t>& out) {
  if (dib.Empty()) return Status::unsupported;
  const int width = dib.Width(), height = dib.Height();
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return Status::unsupported;
  bool alpha = UsesAlpha(dib);
  std::vector<uint8_t> bgra(size_t(width) * size_t(height) * 4);
  for (int y = 0; y < height; ++y) RowToBgra(dib, y, &bgra[size_t(y) * size_t(width) * 4], alpha);
  bool anyTransparent = false;
  for (size_t i = 0; alpha && i < bgra.size() && !anyTransparent; i += 4) anyTransparent = !Opaque(&bgra[i]);
  // One entry of the table is kept for the transparent colour.
  const int limit = anyTransparent ? 255 : 256;
  Indexed picture;
  if (!ExactColors(bgra, limit, picture)) {
    picture = Indexed();
    if (!ReducedColors(bgra, width, height, limit, picture)) return Status::outOfMemory;
  }
  if (picture.colors.empty()) picture.colors.push_back(GifColorType{0, 0, 0});
  if (anyTransparent) {
    picture.transparent = int(picture.colors.size());
    picture.colors.push_back(GifColorType{255, 255, 255});
    for (size_t i = 0; i < picture.indexes.size(); ++i)
      if (!Opaque(&bgra[4 * i])) picture.indexes[i] = uint8_t(picture.transparent);
  }
  const int tableSize = 1 << GifBitSize(int(picture.colors.size()));
  picture.colors.resize(size_t(tableSize), GifColorType{0, 0, 0});

  std::vector<uint8_t> bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, WriteBytes, &error);
  if (!gif) return Status::outOfMemory;
  ColorMapObject* map = GifMakeMapObject(tableSize, picture.colors.data());
  bool ok = map != nullptr;
  if (ok) {
    EGifSetGifVersion(gif, picture.transparent >= 0);
    ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
  }
  if (ok && picture.transparent >= 0) {
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, picture.transparent};
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < height; ++y)
    ok = EGifPutLine(gif, &picture.indexes[size_t(y) * size_t(width)], width) == GIF_OK;
  if (map) GifFreeMapObject(map);
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  if (!ok) return Status::ioError;
  out = std::move(bytes);
  return Status::ok;
}

}  // namespace win::image
