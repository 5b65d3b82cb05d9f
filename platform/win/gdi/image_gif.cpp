// GIF through giflib: the first picture of the file on its logical screen, as an
// 8-bit DIB with the picture's colour map.
#include <algorithm>
#include <cstring>

#include <gif_lib.h>

#include "codec_internal.h"

namespace win::image {

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int n) {
  auto* r = static_cast<Reader*>(gif->UserData);
  size_t count = std::min(size_t(n < 0 ? 0 : n), r->size - r->at);
  std::memcpy(out, r->data + r->at, count);
  r->at += count;
  return int(count);
}

}  // namespace

Status ReadGif(const uint8_t* data, size_t size, Dib& out) {
  if (!data || size < 13) return Status::damaged;
  Reader reader{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadBytes, &error);
  if (!gif) return Status::damaged;
  Status status = Status::ok;
  if (!SizeAccepted(gif->SWidth, gif->SHeight)) {
    status = Status::unsupported;
  } else if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
    status = Status::damaged;
  } else {
    const SavedImage& image = gif->SavedImages[0];
    const GifImageDesc& d = image.ImageDesc;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map || !image.RasterBits || d.Width <= 0 || d.Height <= 0 || d.Left < 0 || d.Top < 0 ||
        d.Left + d.Width > gif->SWidth || d.Top + d.Height > gif->SHeight) {
      status = Status::damaged;
    } else {
      std::vector<RGBQUAD> colors;
      for (int i = 0; i < map->ColorCount && i < 256; ++i) {
        const GifColorType& c = map->Colors[i];
        colors.push_back(RGBQUAD{c.Blue, c.Green, c.Red, 0});
      }
      Dib dib = Dib::Create(gif->SWidth, gif->SHeight, 8, colors);
      int background = gif->SBackGroundColor < map->ColorCount ? gif->SBackGroundColor : 0;
      for (int y = 0; y < gif->SHeight; ++y) std::memset(dib.Row(y), background, size_t(gif->SWidth));
      for (int y = 0; y < d.Height; ++y) {
        uint8_t* row = dib.Row(d.Top + y);
        for (int x = 0; x < d.Width; ++x) {
          uint8_t index = image.RasterBits[size_t(y) * size_t(d.Width) + size_t(x)];
          row[d.Left + x] = index < map->ColorCount ? index : uint8_t(background);
        }
      }
      out = std::move(dib);
    }
  }
  DGifCloseFile(gif, &error);
  return status;
}

}  // namespace win::image
