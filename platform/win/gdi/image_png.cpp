// PNG through libpng. Every picture is read as 8-bit blue, green, red, with alpha
// when it has any (an alpha channel or a transparent colour).
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "codec_internal.h"

namespace win::image {

namespace {

// Cursor over the caller's bytes, which it does not own. at stays within size, because ReadBytes
// checks the room left before it moves on.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  // The subtraction cannot wrap, as at stays within size. png_error does not return: it ends in
  // Fail, which jumps back to the setjmp in ReadPng, so the copy below runs only when enough bytes
  // are left.
  if (n > r->size - r->at) png_error(png, "truncated");
  std::memcpy(out, r->data + r->at, n);
  r->at += n;
}

void WriteBytes(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

void Flush(png_structp) {}
void Quiet(png_structp, png_const_charp) {}
// libpng requires that an error handler does not return. The jump makes the setjmp of the running
// call yield 1, which leads into its cleanup branch.
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

}  // namespace

Status ReadPng(const uint8_t* data, size_t size, Dib& out) {
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return Status::damaged;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
  if (!png) return Status::outOfMemory;
  png_infop info = png_create_info_struct(png);
  Reader reader{data, size, 0};
  // These three live on the heap behind plain pointers because png_longjmp runs no destructors.
  // The pointers are set before setjmp and not changed after it, so they still hold their values
  // when the error branch deletes them.
  Dib* result = new Dib;
  std::vector<png_bytep>* rows = new std::vector<png_bytep>;
  std::vector<uint8_t>* pixels = new std::vector<uint8_t>;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    delete result;
    delete rows;
    delete pixels;
    return Status::damaged;
  }
  png_set_read_fn(png, &reader, ReadBytes);
  // A side over kMaxSide fails inside png_read_info, before a pixel buffer is sized from the
  // header.
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  int colorType = png_get_color_type(png, info);
  bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  // These requests turn palette, grey, low-depth and 16-bit pictures into 8-bit colour, and a
  // transparent colour into alpha. They must precede png_read_update_info, which makes the row
  // size and channel count below describe the converted rows.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  if (!alpha) png_set_strip_alpha(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  Status status = Status::ok;
  if (!SizeAccepted(width, height) || png_get_channels(png, info) != (alpha ? 4 : 3)) {
    status = Status::unsupported;
  } else {
    size_t rowBytes = png_get_rowbytes(png, info);
    pixels->resize(rowBytes * height);
    // Row pointers are taken only after resize, since growing the vector could move the pixels.
    for (png_uint_32 y = 0; y < height; ++y) rows->push_back(pixels->data() + rowBytes * y);
    png_read_image(png, rows->data());
    // Reads on to the end chunk, so a file cut off after its pixels still fails as damaged.
    png_read_end(png, nullptr);
    *result = Dib::Create(int(width), int(height), alpha ? 32 : 24);
    for (png_uint_32 y = 0; y < height; ++y) std::memcpy(result->Row(int(y)), (*rows)[y], rowBytes);
    png_uint_32 perMeterX = 0, perMeterY = 0;
    int unit = PNG_RESOLUTION_UNKNOWN;
    // A pHYs chunk without a unit gives only the pixel's shape, so it counts as no resolution. In
    // metres, 3780 per metre is passed on as 37.8 per centimetre.
    const bool metres = png_get_pHYs(png, info, &perMeterX, &perMeterY, &unit) && unit == PNG_RESOLUTION_METER;
    result->SetPelsPerMeter(metres ? PelsPerMeter(perMeterX / 100.0, false) : 0,
                            metres ? PelsPerMeter(perMeterY / 100.0, false) : 0);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (status == Status::ok) out = std::move(*result);
  delete result;
  delete rows;
  delete pixels;
  return status;
}

Status WritePng(const Dib& dib, std::vector<uint8_t>& out) {
  if (dib.Empty()) return Status::unsupported;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
  if (!png) return Status::outOfMemory;
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t>* bytes = new std::vector<uint8_t>;
  std::vector<uint8_t>* row = new std::vector<uint8_t>;
  // A libpng error further down comes back here with 1. out is still untouched then, because the
  // bytes are moved into it only after png_write_end.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    delete bytes;
    delete row;
    return Status::outOfMemory;
  }
  bool alpha = UsesAlpha(dib);
  png_set_write_fn(png, bytes, WriteBytes, Flush);
  png_set_IHDR(png, info, png_uint_32(dib.Width()), png_uint_32(dib.Height()), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  const BITMAPINFOHEADER& header = dib.Header();
  if (header.biXPelsPerMeter > 0 && header.biYPelsPerMeter > 0)
    png_set_pHYs(png, info, png_uint_32(header.biXPelsPerMeter), png_uint_32(header.biYPelsPerMeter),
                 PNG_RESOLUTION_METER);
  png_write_info(png, info);
  // Four bytes per pixel even without alpha, because the row arrives as BGRA and is packed
  // afterwards.
  row->resize(size_t(dib.Width()) * 4);
  for (int y = 0; y < dib.Height(); ++y) {
    RowToBgra(dib, y, row->data(), alpha);
    // BGRA → RGB(A), in place.
    uint8_t* o = row->data();
    for (int x = 0; x < dib.Width(); ++x) {
      const uint8_t* p = row->data() + 4 * x;
      // All four bytes are copied first because o may point into the same pixel. o never gets
      // ahead of p: without alpha, pixel 1 is read from bytes 4 to 7 and written to bytes 3 to 5.
      uint8_t b = p[0], g = p[1], r = p[2], a = p[3];
      *o++ = r;
      *o++ = g;
      *o++ = b;
      if (alpha) *o++ = a;
    }
    png_write_row(png, row->data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  out = std::move(*bytes);
  delete bytes;
  delete row;
  return Status::ok;
}

}  // namespace win::image
