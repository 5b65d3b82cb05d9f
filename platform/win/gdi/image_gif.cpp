// GIF through giflib: the first picture of the file on its logical screen, as an
// 8-bit DIB with the picture's colour map, or as 32 bits with alpha when its
// graphic control extension names a transparent colour (as PNG's tRNS is read).
// The picture is read record by record, so that its size is checked against the
// screen before any row is read.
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

// The first picture's indexes on the screen, and its transparent index (or -1).
struct Frame {
  std::vector<uint8_t> indexes;  // screen width x height, rows from the top
  const ColorMapObject* map = nullptr;
  int transparent = -1;
};

// The rest of an extension, its sub-blocks skipped.
bool SkipSubBlocks(GifFileType* gif, GifByteType* block) {
  while (block)
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  return true;
}

bool ReadExtension(GifFileType* gif, Frame& frame) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
    GraphicsControlBlock control;
    if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) frame.transparent = control.TransparentColor;
  }
  return SkipSubBlocks(gif, block);
}

Status ReadPicture(GifFileType* gif, Frame& frame) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) return Status::damaged;
  const GifImageDesc& d = gif->Image;
  frame.map = d.ColorMap ? d.ColorMap : gif->SColorMap;
  if (!frame.map || d.Width <= 0 || d.Height <= 0 || d.Left < 0 || d.Top < 0 || d.Left > gif->SWidth - d.Width ||
      d.Top > gif->SHeight - d.Height)
    return Status::damaged;
  int background = gif->SBackGroundColor < frame.map->ColorCount ? gif->SBackGroundColor : 0;
  frame.indexes.assign(size_t(gif->SWidth) * size_t(gif->SHeight), uint8_t(background));
  std::vector<GifPixelType> line(size_t(d.Width));
  auto readRow = [&](int y) {
    if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) return false;
    uint8_t* row = frame.indexes.data() + size_t(d.Top + y) * size_t(gif->SWidth) + size_t(d.Left);
    for (int x = 0; x < d.Width; ++x)
      row[x] = line[size_t(x)] < frame.map->ColorCount ? line[size_t(x)] : uint8_t(background);
    return true;
  };
  if (d.Interlace) {
    static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = kStart[pass]; y < d.Height; y += kStep[pass])
        if (!readRow(y)) return Status::damaged;
  } else {
    for (int y = 0; y < d.Height; ++y)
      if (!readRow(y)) return Status::damaged;
  }
  return Status::ok;
}

Dib ToDib(const GifFileType* gif, const Frame& frame) {
  const int width = gif->SWidth, height = gif->SHeight;
  const bool alpha = frame.transparent >= 0 && frame.transparent < frame.map->ColorCount;
  std::vector<RGBQUAD> colors;
  for (int i = 0; i < frame.map->ColorCount && i < 256; ++i) {
    const GifColorType& c = frame.map->Colors[i];
    colors.push_back(RGBQUAD{c.Blue, c.Green, c.Red, 0});
  }
  Dib dib = Dib::Create(width, height, alpha ? 32 : 8, alpha ? std::vector<RGBQUAD>() : colors);
  dib.SetPelsPerMeter(0, 0);  // GIF gives no resolution
  for (int y = 0; y < height; ++y) {
    const uint8_t* indexes = frame.indexes.data() + size_t(y) * size_t(width);
    uint8_t* row = dib.Row(y);
    if (!alpha) {
      std::memcpy(row, indexes, size_t(width));
      continue;
    }
    for (int x = 0; x < width; ++x) {
      const RGBQUAD& c = colors[indexes[x]];
      uint8_t* p = row + 4 * x;
      p[0] = c.rgbBlue;
      p[1] = c.rgbGreen;
      p[2] = c.rgbRed;
      p[3] = indexes[x] == frame.transparent ? 0 : 255;
    }
  }
  return dib;
}

Status ReadFirstPicture(GifFileType* gif, Dib& out) {
  if (!SizeAccepted(gif->SWidth, gif->SHeight)) return Status::unsupported;
  Frame frame;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return Status::damaged;
    switch (type) {
      case EXTENSION_RECORD_TYPE:
        if (!ReadExtension(gif, frame)) return Status::damaged;
        break;
      case IMAGE_DESC_RECORD_TYPE: {
        Status status = ReadPicture(gif, frame);
        if (status == Status::ok) out = ToDib(gif, frame);
        return status;
      }
      default: return Status::damaged;  // the end came before any picture
    }
  }
}

}  // namespace

Status ReadGif(const uint8_t* data, size_t size, Dib& out) {
  if (!data || size < 13) return Status::damaged;
  Reader reader{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadBytes, &error);
  if (!gif) return Status::damaged;
  Status status = ReadFirstPicture(gif, out);
  DGifCloseFile(gif, &error);
  return status;
}

}  // namespace win::image
