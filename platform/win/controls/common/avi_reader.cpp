/*
 * Parses an AVI held in memory into a Clip and turns its frames into 32-bit pixels. Read copies
 * the bytes into the clip, and Parser walks the nested chunks to fill in the format, the palette
 * and the offset and size of each frame, without decoding pixels. Decode then works from those
 * offsets and does not check the format again, so it needs a clip that Read accepted. Run-length
 * frames build on the ones before them and are replayed from frame 0; uncompressed frames stand
 * alone.
 */
#include "avi_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace win::commctrl::avi {
namespace {

constexpr int kMaxSide = 4096;

// The top byte is widened before the shift, since shifting it as a signed int could overflow.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
bool Is(const uint8_t* p, const char* fourcc) { return std::memcmp(p, fourcc, 4) == 0; }

struct Parser {
  const uint8_t* data;
  size_t size;
  Clip& clip;
  // These flags are shared by the nested Walk calls, so the order of the chunks matters: a 'strf'
  // counts only after a 'vids' 'strh' in the same 'strl'.
  bool haveFormat = false, inVideoStream = false, firstStreamSeen = false;

  // Walks the chunks of [begin, end).
  bool Walk(size_t begin, size_t end, int depth) {
    if (depth > 8) return false;
    size_t at = begin;
    while (at + 8 <= end) {
      const uint8_t* head = data + at;
      uint32_t length = U32(head + 4);
      size_t body = at + 8;
      // Written as a subtraction because `body` is at most `end`, while body + length could wrap
      // where size_t has 32 bits.
      if (length > end - body) return false;
      if (Is(head, "LIST") && length >= 4) {
        if (Is(head + 8, "strl")) {
          inVideoStream = false;
          if (!Walk(body + 4, body + length, depth + 1)) return false;
          // Set after the first stream of whatever kind, so the video must be stream 0, which
          // matches the "00db" and "00dc" frames taken below.
          firstStreamSeen = true;
        } else if (!Walk(body + 4, body + length, depth + 1)) {
          return false;
        }
      } else if (Is(head, "avih") && length >= 40) {
        // Its width and height are not used: the stream format's, checked there, size the frames.
        clip.microsecondsPerFrame = U32(data + body);
      } else if (Is(head, "strh") && length >= 28) {
        inVideoStream = Is(data + body, "vids") && !firstStreamSeen;
        uint32_t scale = U32(data + body + 20), rate = U32(data + body + 24);
        // Scale 1 and rate 25 give 40000 microseconds. Zero in either keeps the earlier value and
        // avoids a division by zero.
        if (inVideoStream && scale && rate) clip.microsecondsPerFrame = static_cast<uint32_t>(1000000ULL * scale / rate);
      } else if (Is(head, "strf") && inVideoStream && length >= 40) {
        const uint8_t* bi = data + body;
        uint32_t headerSize = U32(bi);
        int32_t w = static_cast<int32_t>(U32(bi + 4)), h = static_cast<int32_t>(U32(bi + 8));
        int bits = bi[14] | bi[15] << 8;
        uint32_t compression = U32(bi + 16), used = U32(bi + 32);
        // The side limit bounds a decoded frame to 4096 * 4096 * 4 bytes, 64 MiB. The header size
        // test keeps length - headerSize below from wrapping.
        if (w <= 0 || w > kMaxSide || h == 0 || std::abs(h) > kMaxSide || headerSize < 40 || headerSize > length) return false;
        clip.width = w;
        clip.height = std::abs(h);
        clip.bitsPerPixel = bits;
        clip.rle = compression == 1;
        if ((compression == 1 && bits != 8) || (compression != 0 && compression != 1)) return false;
        if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
        if (bits == 8) {
          size_t count = used ? std::min<uint32_t>(used, 256) : 256;
          // A chunk of 104 bytes with a 40-byte header has room for 16 colours, whatever count the
          // header states.
          count = std::min<size_t>(count, (length - headerSize) / 4);
          for (size_t i = 0; i < count; ++i) {
            const uint8_t* q = bi + headerSize + 4 * i;
            clip.palette.push_back(uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0]);
          }
          // Padded with black to 256 entries, so an index byte cannot fall outside the palette.
          clip.palette.resize(256, 0);
        }
        haveFormat = true;
      } else if (Is(head, "00db") || Is(head, "00dc")) {
        clip.frames.push_back({body, length});
      }
      at = body + length + (length & 1);
    }
    return true;
  }
};

// One BI_RLE8 frame over the previous pixels (bottom-up rows of indexes).
void DecodeRle8(const uint8_t* p, size_t size, int w, int h, std::vector<uint8_t>& indexes) {
  int x = 0, y = 0;  // y counts rows from the bottom
  size_t i = 0;
  while (i + 1 < size) {
    uint8_t count = p[i], value = p[i + 1];
    i += 2;
    if (count) {
      for (int k = 0; k < count && x < w; ++k, ++x)
        if (y < h) indexes[static_cast<size_t>(y) * w + x] = value;
      continue;
    }
    if (value == 0) {
      x = 0, ++y;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      if (i + 1 >= size) return;
      // Skipped pixels keep the index the previous frame left there.
      x += p[i], y += p[i + 1];
      i += 2;
    } else {
      // `i` advances for clipped pixels too, so the next code is read from the right place. A run
      // of 3 takes 3 bytes and 1 of padding.
      for (int k = 0; k < value && i < size; ++k, ++i, ++x)
        if (x < w && y < h) indexes[static_cast<size_t>(y) * w + x] = p[i];
      i += value & 1;  // runs are padded to 16 bits
    }
    if (y >= h) return;
  }
}

}  // namespace

bool Read(const uint8_t* bytes, size_t size, Clip& clip) {
  clip = Clip{};
  if (!bytes || size < 12 || !Is(bytes, "RIFF") || !Is(bytes + 8, "AVI ")) return false;
  clip.data.assign(bytes, bytes + size);
  // The RIFF size leaves out its own 8 header bytes. A size larger than the data is cut to it.
  size_t end = std::min<size_t>(size, static_cast<size_t>(U32(bytes + 4)) + 8);
  Parser parser{clip.data.data(), clip.data.size(), clip};
  if (!parser.Walk(12, end, 0) || !parser.haveFormat || clip.frames.empty()) return false;
  return true;
}

bool Decode(const Clip& clip, int index, std::vector<uint32_t>& pixels) {
  if (index < 0 || index >= static_cast<int>(clip.frames.size())) return false;
  int w = clip.width, h = clip.height;
  pixels.assign(static_cast<size_t>(w) * h, 0);
  if (clip.bitsPerPixel == 8) {
    std::vector<uint8_t> indexes(static_cast<size_t>(w) * h, 0);
    size_t stride = (static_cast<size_t>(w) + 3) & ~size_t{3};
    // Run-length frame 5 decodes frames 0 to 5 into the same indexes, so the cost grows with
    // `index`.
    for (int f = clip.rle ? 0 : index; f <= index; ++f) {
      auto [offset, size] = clip.frames[static_cast<size_t>(f)];
      const uint8_t* p = clip.data.data() + offset;
      if (clip.rle) {
        DecodeRle8(p, size, w, h, indexes);
      } else {
        // A row is copied only if it is complete; rows missing from a short frame keep index 0.
        for (int y = 0; y < h && (static_cast<size_t>(y) + 1) * stride <= size; ++y)
          std::memcpy(&indexes[static_cast<size_t>(y) * w], p + static_cast<size_t>(y) * stride, static_cast<size_t>(w));
      }
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixels[static_cast<size_t>(h - 1 - y) * w + x] = clip.palette[indexes[static_cast<size_t>(y) * w + x]];
    return true;
  }
  auto [offset, size] = clip.frames[static_cast<size_t>(index)];
  const uint8_t* p = clip.data.data() + offset;
  int bytesPerPixel = clip.bitsPerPixel / 8;
  // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes, so the stride is 16.
  size_t stride = (static_cast<size_t>(w) * bytesPerPixel + 3) & ~size_t{3};
  for (int y = 0; y < h && (static_cast<size_t>(y) + 1) * stride <= size; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* q = p + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * bytesPerPixel;
      uint32_t c;
      if (bytesPerPixel == 2) {
        uint16_t v = static_cast<uint16_t>(q[0] | q[1] << 8);  // 5-5-5
        // Scales 0..31 to 0..255: 31 gives 255 and 16 gives 131.
        c = uint32_t((v >> 10 & 31) * 255 / 31) << 16 | uint32_t((v >> 5 & 31) * 255 / 31) << 8 | (v & 31) * 255 / 31;
      } else {
        c = uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
      }
      pixels[static_cast<size_t>(h - 1 - y) * w + x] = c;
    }
  return true;
}

}  // namespace win::commctrl::avi
