/*
 * Builds a complete AVI file in memory and writes it out in one go. The frames are coded first,
 * because the headers need the size of the largest one. The headers, the frame data and the index
 * are then built as separate byte strings and wrapped from the inside out, so that every chunk's
 * size is known when its header is written. An empty result stands for failure between the encoder
 * and the file writer.
 */
#include "avi_writer.h"

#include <algorithm>
#include <fstream>

#include "little_endian.h"

namespace bitmapgen {
namespace {

void PutId(Bytes& out, const char* id) { out.insert(out.end(), id, id + 4); }
void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }
Bytes Joined(Bytes first, const Bytes& second) {
  Append(first, second);
  return first;
}

// A chunk: its id, its size, its body, padded to an even size.
Bytes Chunk(const char* id, const Bytes& body) {
  // The size field leaves out the pad byte: a body of 5 bytes records 5 but takes 8 + 5 + 1 = 14
  // bytes.
  Bytes out;
  PutId(out, id);
  Put32(out, uint32_t(body.size()));
  Append(out, body);
  if (body.size() & 1) out.push_back(0);
  return out;
}
// The type counts as part of the body, so 10 bytes of content record a size of 14.
Bytes List(const char* type, const Bytes& body) {
  Bytes inner;
  PutId(inner, type);
  Append(inner, body);
  return Chunk("LIST", inner);
}

}  // namespace

// Codes each row as pairs of run length and colour. A row of 300 equal pixels gives 255, c, 45, c
// and then the two end bytes; runs never cross into the next row.
Bytes EncodeRle8(const Image& frame) {
  Bytes out;
  for (int y = frame.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < frame.Width();) {
      const uint8_t colour = frame.At(x, y);
      int run = 1;
      while (x + run < frame.Width() && run < 255 && frame.At(x + run, y) == colour) ++run;
      out.push_back(uint8_t(run));
      out.push_back(colour);
      x += run;
    }
    out.push_back(0);
    out.push_back(y == 0 ? 1 : 0);  // end of the picture after the top row, else of the row
  }
  return out;
}

Bytes EncodeAvi(const std::vector<Image>& frames, uint32_t microsecondsPerFrame) {
  // The size is taken from frames[0], so an empty clip has to leave here.
  if (frames.empty()) return {};
  const uint32_t width = uint32_t(frames[0].Width()), height = uint32_t(frames[0].Height());
  const uint32_t count = uint32_t(frames.size());
  std::vector<Bytes> coded;
  size_t largest = 0;
  for (const Image& frame : frames) {
    coded.push_back(EncodeRle8(frame));
    largest = std::max(largest, coded.back().size());
  }

  Bytes avih;
  Put32(avih, microsecondsPerFrame);
  // Bytes per second at the largest frame: 5000 bytes at 100000 microseconds give 50000. The lower
  // bound of 1 keeps a zero frame time from dividing by zero.
  Put32(avih, uint32_t(largest * 1000000 / std::max<uint32_t>(microsecondsPerFrame, 1)));
  Put32(avih, 0);
  Put32(avih, 0x10);  // has an index
  Put32(avih, count);
  Put32(avih, 0);
  Put32(avih, 1);
  Put32(avih, uint32_t(largest));
  Put32(avih, width);
  Put32(avih, height);
  for (int i = 0; i < 4; ++i) Put32(avih, 0);

  Bytes strh;
  PutId(strh, "vids");
  PutId(strh, "RLE ");
  Put32(strh, 0);
  Put32(strh, 0);
  Put32(strh, 0);
  Put32(strh, microsecondsPerFrame);  // scale / rate = seconds per frame
  Put32(strh, 1000000);
  Put32(strh, 0);
  Put32(strh, count);
  Put32(strh, uint32_t(largest));
  Put32(strh, 0xFFFFFFFF);
  Put32(strh, 0);
  Put16(strh, 0);
  Put16(strh, 0);
  Put16(strh, width);
  Put16(strh, height);

  Bytes strf;
  Put32(strf, 40);
  Put32(strf, width);
  // A positive height means rows stored bottom-up, the order EncodeRle8 writes.
  Put32(strf, height);
  Put16(strf, 1);
  Put16(strf, 8);
  Put32(strf, 1);  // BI_RLE8
  Put32(strf, uint32_t(largest));
  Put32(strf, 0);
  Put32(strf, 0);
  // Must match the number of kPalette entries written below, since it tells the reader where the
  // colour table ends.
  Put32(strf, 16);
  Put32(strf, 0);
  for (const auto& rgb : kPalette) {
    // The colour table stores blue, green, red and a zero byte, the reverse of the palette's
    // order.
    strf.push_back(rgb[2]);
    strf.push_back(rgb[1]);
    strf.push_back(rgb[0]);
    strf.push_back(0);
  }

  Bytes movi, index;
  uint32_t offset = 4;  // from the 'movi' type
  for (uint32_t i = 0; i < count; ++i) {
    const Bytes frame = Chunk("00dc", coded[i]);
    PutId(index, "00dc");
    Put32(index, i == 0 ? 0x10 : 0);  // the first frame is the key frame
    Put32(index, offset);
    Put32(index, uint32_t(coded[i].size()));
    // Steps over the whole chunk, header included, while the index entry holds the coded size
    // alone. A first frame of 10 bytes sits at 4 and the second at 4 + 18 = 22.
    offset += uint32_t(frame.size());
    Append(movi, frame);
  }

  Bytes body;
  PutId(body, "AVI ");
  Append(body, List("hdrl", Joined(Chunk("avih", avih), List("strl", Joined(Chunk("strh", strh), Chunk("strf", strf))))));
  Append(body, List("movi", movi));
  Append(body, Chunk("idx1", index));
  return Chunk("RIFF", body);
}

bool WriteAviFile(const std::string& path, const std::vector<Image>& frames, uint32_t microsecondsPerFrame) {
  const Bytes bytes = EncodeAvi(frames, microsecondsPerFrame);
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A path that could not be opened also gives false here, since the stream is already in a failed
  // state.
  return bool(out);
}

}  // namespace bitmapgen
