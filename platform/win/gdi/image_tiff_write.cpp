// TIFF through libtiff: 8-bit RGB, or RGBA with straight (unassociated) alpha when the
// picture has alpha, LZW-compressed strips, the DIB's resolution when it has one.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include <tiffio.h>

#include "codec_internal.h"

namespace win::image {

namespace {

// A file in memory that libtiff writes, seeks in and reads back.
struct Memory {
  std::vector<uint8_t> bytes;
  // May lie beyond the end of bytes after a seek; only a write makes the vector grow to meet it.
  size_t at = 0;
};

tsize_t ReadProc(thandle_t h, tdata_t out, tsize_t n) {
  auto* m = static_cast<Memory*>(h);
  // The inner min covers a position past the end: the room left is then 0 instead of a wrapped,
  // huge number.
  const size_t count = std::min(size_t(n < 0 ? 0 : n), m->bytes.size() - std::min(m->at, m->bytes.size()));
  std::memcpy(out, m->bytes.data() + m->at, count);
  m->at += count;
  return tsize_t(count);
}

tsize_t WriteProc(thandle_t h, tdata_t data, tsize_t n) {
  auto* m = static_cast<Memory*>(h);
  if (n < 0) return 0;
  // Grows only when the write passes the end: size 100, at 90 and n 20 give 110. A write that fits
  // overwrites in place, and a gap left by an earlier seek is filled with zeros.
  if (m->at + size_t(n) > m->bytes.size()) m->bytes.resize(m->at + size_t(n));
  std::memcpy(m->bytes.data() + m->at, data, size_t(n));
  m->at += size_t(n);
  return n;
}

toff_t SeekProc(thandle_t h, toff_t offset, int whence) {
  auto* m = static_cast<Memory*>(h);
  const uint64_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? m->bytes.size() : 0;
  const uint64_t target = base + offset;
  // Seeking past the end is allowed, up to 4 GiB. The limit also catches a backward seek to before
  // the start, whose unsigned sum wraps to a huge value.
  if (target > (uint64_t(1) << 32)) return toff_t(-1);
  m->at = size_t(target);
  return target;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return static_cast<Memory*>(h)->bytes.size(); }
int MapProc(thandle_t, tdata_t*, toff_t*) { return 0; }
void UnmapProc(thandle_t, tdata_t, toff_t) {}

bool WriteFields(TIFF* tiff, const Dib& dib, bool alpha) {
  const uint16_t samples = alpha ? 4 : 3;
  // TIFFSetField is variadic, so the casts fix the types it will read. The strip size comes last
  // because TIFFDefaultStripSize works from the width, sample layout and compression set before
  // it; the && chain keeps that order and stops at the first failure.
  bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(dib.Width())) &&
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(dib.Height())) &&
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8)) &&
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples) &&
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB)) &&
            TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG)) &&
            TIFFSetField(tiff, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_TOPLEFT)) &&
            TIFFSetField(tiff, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_LZW)) &&
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  if (ok && alpha) {
    // RGB accounts for three samples, so the fourth has to be declared, here as straight alpha.
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    ok = TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
  }
  // Both axes must be positive, otherwise no resolution is written. Per metre becomes per
  // centimetre: 3780 is stored as 37.8.
  const LONG x = dib.Header().biXPelsPerMeter, y = dib.Header().biYPelsPerMeter;
  if (ok && x > 0 && y > 0)
    ok = TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_CENTIMETER)) &&
         TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(x) / 100.0f) &&
         TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(y) / 100.0f);
  return ok;
}

}  // namespace

Status WriteTiff(const Dib& dib, std::vector<uint8_t>& out) {
  if (dib.Empty() || dib.Width() <= 0 || dib.Height() <= 0) return Status::unsupported;
  static std::once_flag quiet;
  std::call_once(quiet, [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
  // Declared before the handle and used until TIFFClose, since libtiff writes through its address.
  Memory memory;
  TIFF* tiff =
      TIFFClientOpen("memory", "w", &memory, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc, UnmapProc);
  if (!tiff) return Status::outOfMemory;
  bool alpha = UsesAlpha(dib);
  bool ok = WriteFields(tiff, dib, alpha);
  // row has room for RGBA; without alpha only the first three quarters are filled and written.
  std::vector<uint8_t> bgra(size_t(dib.Width()) * 4), row(size_t(dib.Width()) * 4);
  for (int y = 0; ok && y < dib.Height(); ++y) {
    RowToBgra(dib, y, bgra.data(), alpha);
    uint8_t* o = row.data();
    for (int x = 0; x < dib.Width(); ++x) {
      const uint8_t* p = &bgra[size_t(x) * 4];
      *o++ = p[2];
      *o++ = p[1];
      *o++ = p[0];
      if (alpha) *o++ = p[3];
    }
    // Rows go in from top to bottom, as a compressed strip has to be written in sequence. The
    // first failure ends the loop.
    ok = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) == 1;
  }
  // Writes out the pending strip data and then the directory that describes it.
  ok = ok && TIFFWriteDirectory(tiff);
  // Closing comes before the bytes are taken, because libtiff may still write to memory until
  // then. It also runs after a failure, so the handle is freed, and out keeps its old contents in
  // that case.
  TIFFClose(tiff);
  if (!ok) return Status::ioError;
  out = std::move(memory.bytes);
  return Status::ok;
}

}  // namespace win::image
