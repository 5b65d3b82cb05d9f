// TIFF through libtiff, read from memory as RGBA, with straight alpha.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include <tiffio.h>

#include "codec_internal.h"

namespace win::image {

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at;
};

tsize_t ReadProc(thandle_t h, tdata_t out, tsize_t n) {
  auto* r = static_cast<Reader*>(h);
  // Gives no more than what is left: with size 100 and at 90, a request for 20 yields 10, and at
  // the end it yields 0. A negative n counts as 0.
  size_t count = std::min(size_t(n < 0 ? 0 : n), r->size - std::min(r->at, r->size));
  std::memcpy(out, r->data + r->at, count);
  r->at += count;
  return tsize_t(count);
}

tsize_t WriteProc(thandle_t, tdata_t, tsize_t) { return 0; }

toff_t SeekProc(thandle_t h, toff_t offset, int whence) {
  auto* r = static_cast<Reader*>(h);
  uint64_t base = whence == SEEK_CUR ? r->at : whence == SEEK_END ? r->size : 0;
  // offset is unsigned, so a backward seek arrives as a huge number and the sum wraps to the right
  // place: at 50 with offset -10 gives 40. A target before the start wraps to a huge value and is
  // refused like one past the end, with at unchanged.
  uint64_t target = base + offset;
  if (target > r->size) return toff_t(-1);
  r->at = size_t(target);
  return target;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return static_cast<Reader*>(h)->size; }
// Reports that no mapping is available, so libtiff fetches its data through ReadProc.
int MapProc(thandle_t, tdata_t*, toff_t*) { return 0; }
void UnmapProc(thandle_t, tdata_t, toff_t) {}

// Blue, green, red multiplied by alpha back to straight values.
void Unpremultiply(uint8_t* bgra) {
  const unsigned a = bgra[3];
  // Adding a / 2 rounds to nearest: value 64 at alpha 128 gives (16320 + 64) / 128 = 128. A colour
  // larger than its alpha is held at 255, and alpha 0 gives black instead of a division by zero.
  for (int i = 0; i < 3; ++i) bgra[i] = a ? uint8_t(std::min(255u, (bgra[i] * 255u + a / 2) / a)) : 0;
}

}  // namespace

Status ReadTiff(const uint8_t* data, size_t size, Dib& out) {
  if (!data || size < 8) return Status::damaged;
  // The handlers are global to libtiff, so they are cleared once, even when several threads read
  // at the same time.
  static std::once_flag quiet;
  std::call_once(quiet, [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
  Reader reader{data, size, 0};
  TIFF* tiff =
      TIFFClientOpen("memory", "rm", &reader, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc, UnmapProc);
  if (!tiff) return Status::damaged;
  uint32_t width = 0, height = 0;
  uint16_t extra = 0;
  uint16_t* extraTypes = nullptr;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extra, &extraTypes);
  // Every reader delivers straight alpha, as PNG stores it. libtiff's RGBA reading
  // premultiplies unassociated alpha; marked associated, the stored values pass as
  // they are. Associated (premultiplied) alpha is divided out below.
  bool premultiplied = extra > 0 && extraTypes && extraTypes[0] != EXTRASAMPLE_UNASSALPHA;
  if (extra > 0 && extraTypes && !premultiplied) {
    // Works on a copy because extraTypes points to storage that libtiff owns and may replace in
    // TIFFSetField. After this only the count is used. The change affects the open handle, not the
    // caller's bytes.
    std::vector<uint16_t> types(extraTypes, extraTypes + extra);
    types[0] = EXTRASAMPLE_ASSOCALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, extra, types.data());
  }
  Status status = Status::ok;
  char message[1024];
  if (!SizeAccepted(width, height)) {
    status = Status::unsupported;
  } else if (!TIFFRGBAImageOK(tiff, message)) {
    status = Status::unsupported;
  } else {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    // Top-left orientation puts the top row first, which the loop below relies on. The final 1
    // makes libtiff stop at the first error, so a partly decoded picture is reported as damaged.
    if (!TIFFReadRGBAImageOriented(tiff, width, height, pixels.data(), ORIENTATION_TOPLEFT, 1)) {
      status = Status::damaged;
    } else {
      bool alpha = extra > 0;
      Dib dib = Dib::Create(int(width), int(height), alpha ? 32 : 24);
      int bytes = alpha ? 4 : 3;
      for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = dib.Row(int(y));
        for (uint32_t x = 0; x < width; ++x) {
          // libtiff packs a pixel with red in the lowest byte and alpha in the highest: 0xFF102030
          // is blue 0x10, green 0x20, red 0x30, alpha 0xFF.
          uint32_t p = pixels[size_t(y) * width + x];
          uint8_t* o = row + size_t(bytes) * x;
          o[0] = uint8_t(TIFFGetB(p));
          o[1] = uint8_t(TIFFGetG(p));
          o[2] = uint8_t(TIFFGetR(p));
          if (alpha) o[3] = uint8_t(TIFFGetA(p));
          // premultiplied implies extra > 0, so the pixel has the fourth byte that Unpremultiply
          // reads.
          if (premultiplied) Unpremultiply(o);
        }
      }
      float perUnitX = 0, perUnitY = 0;
      uint16_t unit = RESUNIT_INCH;
      TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
      // Resolution counts only with a real unit and both axes present; otherwise 0 is stored for
      // both.
      const bool known = (unit == RESUNIT_INCH || unit == RESUNIT_CENTIMETER) &&
                         TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &perUnitX) &&
                         TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &perUnitY);
      dib.SetPelsPerMeter(known ? PelsPerMeter(perUnitX, unit == RESUNIT_INCH) : 0,
                          known ? PelsPerMeter(perUnitY, unit == RESUNIT_INCH) : 0);
      out = std::move(dib);
    }
  }
  // Both success and failure after opening pass through here. reader has to live until this call,
  // as libtiff holds its address.
  TIFFClose(tiff);
  return status;
}

}  // namespace win::image
