// BITMAPINFOHEADER: DWORD size, LONG width, LONG height (negative: top-down), WORD
// planes (1), WORD bits per pixel, DWORD compression (0 BI_RGB, 1 BI_RLE8), DWORD
// image size, LONG x and y pixels per metre, DWORD colours used, DWORD colours
// important. V4 and V5 headers extend it; their extra fields are skipped. The colour
// table (blue, green, red, reserved per entry) follows the header, the pixels the
// table. RLE8: pairs (count, index) give runs; (0, 0) ends a row, (0, 1) the image,
// (0, 2, dx, dy) moves, (0, n >= 3) gives n literal indices padded to a WORD.
#include "byte_reader.h"

namespace zyl::win::resource {

namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint64_t kMaxPixels = uint64_t{1} << 24;

bool decode_rle8(Bytes source, Bitmap& bitmap) {
  ByteReader reader(source);
  const auto width = static_cast<uint32_t>(bitmap.width);
  const auto height = static_cast<uint32_t>(bitmap.height);
  // Rows in stored order: RLE8 bitmaps are bottom-up, row 0 the bottom one.
  uint32_t x = 0;
  uint32_t row = 0;
  auto put = [&](uint8_t index) {
    if (x < width && row < height) {
      bitmap.bits[size_t{row} * bitmap.stride + x] = index;
    }
    ++x;
  };
  for (;;) {
    uint8_t count = 0;
    uint8_t value = 0;
    if (!reader.u8(count) || !reader.u8(value)) {
      // Data that stops without an end mark keeps what was decoded.
      return true;
    }
    if (count > 0) {
      for (int i = 0; i < count; ++i) {
        put(value);
      }
      continue;
    }
    switch (value) {
      case 0:
        x = 0;
        ++row;
        break;
      case 1:
        return true;
      case 2: {
        uint8_t dx = 0;
        uint8_t dy = 0;
        if (!reader.u8(dx) || !reader.u8(dy)) {
          return false;
        }
        x += dx;
        row += dy;
        break;
      }
      default: {
        Bytes literal;
        if (!reader.bytes(value, literal) || !reader.skip(value % 2)) {
          return false;
        }
        for (const uint8_t index : literal) {
          put(index);
        }
        break;
      }
    }
    if (row >= height) {
      return true;
    }
  }
}

}  // namespace

std::optional<Bitmap> read_bitmap(Bytes data) {
  ByteReader reader(data);
  uint32_t header_size = 0;
  uint32_t raw_width = 0;
  uint32_t raw_height = 0;
  uint16_t planes = 0;
  uint16_t bit_count = 0;
  uint32_t compression = 0;
  uint32_t image_size = 0;
  uint32_t colours_used = 0;
  if (!reader.u32(header_size) || header_size < kInfoHeaderSize || header_size > data.size() ||
      !reader.u32(raw_width) || !reader.u32(raw_height) || !reader.u16(planes) || !reader.u16(bit_count) ||
      !reader.u32(compression) || !reader.u32(image_size) || !reader.skip(8) || !reader.u32(colours_used)) {
    return std::nullopt;
  }
  const auto width = static_cast<int32_t>(raw_width);
  const auto height = static_cast<int32_t>(raw_height);
  if (planes != 1 || width <= 0 || height == 0 || height == INT32_MIN) {
    return std::nullopt;
  }
  const bool indexed = bit_count == 1 || bit_count == 4 || bit_count == 8;
  if (!indexed && bit_count != 24 && bit_count != 32) {
    return std::nullopt;
  }
  const bool rle8 = compression == kBiRle8;
  if ((compression != kBiRgb && !rle8) || (rle8 && (bit_count != 8 || height < 0))) {
    return std::nullopt;
  }
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height < 0 ? -height : height;
  bitmap.top_down = height < 0;
  bitmap.bit_count = bit_count;
  if (uint64_t{static_cast<uint32_t>(bitmap.width)} * static_cast<uint32_t>(bitmap.height) > kMaxPixels) {
    return std::nullopt;
  }
  const uint64_t row_bits = uint64_t{static_cast<uint32_t>(width)} * bit_count;
  bitmap.stride = static_cast<uint32_t>(((row_bits + 31) / 32) * 4);
  const uint64_t pixel_bytes = uint64_t{bitmap.stride} * static_cast<uint32_t>(bitmap.height);

  uint32_t palette_size = 0;
  if (indexed) {
    const uint32_t full = 1u << bit_count;
    palette_size = colours_used == 0 ? full : colours_used;
    if (palette_size > full) {
      return std::nullopt;
    }
  }
  Bytes palette;
  if (!reader.seek(header_size) || !reader.bytes(size_t{palette_size} * 4, palette)) {
    return std::nullopt;
  }
  for (uint32_t i = 0; i < palette_size; ++i) {
    bitmap.palette.push_back(Rgb{palette[4 * i + 2], palette[4 * i + 1], palette[4 * i]});
  }

  if (rle8) {
    const size_t available = reader.remaining();
    const size_t size = image_size != 0 && image_size < available ? image_size : available;
    Bytes source;
    reader.bytes(size, source);
    bitmap.bits.assign(pixel_bytes, 0);
    if (!decode_rle8(source, bitmap)) {
      return std::nullopt;
    }
    return bitmap;
  }
  Bytes pixels;
  if (!reader.bytes(pixel_bytes, pixels)) {
    return std::nullopt;
  }
  bitmap.bits.assign(pixels.begin(), pixels.end());
  return bitmap;
}

uint8_t Bitmap::index(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || bit_count > 8) {
    return 0;
  }
  const int32_t row = top_down ? y : height - 1 - y;
  const size_t start = size_t(row) * stride;
  const size_t bit = size_t(x) * bit_count;
  if (start + bit / 8 >= bits.size()) {
    return 0;
  }
  const uint8_t byte = bits[start + bit / 8];
  const int shift = 8 - bit_count - static_cast<int>(bit % 8);
  return static_cast<uint8_t>((byte >> shift) & ((1 << bit_count) - 1));
}

Rgb Bitmap::pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) {
    return {};
  }
  if (bit_count <= 8) {
    const uint8_t i = index(x, y);
    return i < palette.size() ? palette[i] : Rgb{};
  }
  const int32_t row = top_down ? y : height - 1 - y;
  const size_t at = size_t(row) * stride + size_t(x) * (bit_count / 8);
  if (at + 2 >= bits.size()) {
    return {};
  }
  return Rgb{bits[at + 2], bits[at + 1], bits[at]};
}

}  // namespace zyl::win::resource
