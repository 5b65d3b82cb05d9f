// JPEG through libjpeg (release 6 API). A file cut short is refused: libjpeg would
// otherwise pad it silently.
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "codec_internal.h"

// libjpeg declares its own INT32 unless told that one exists (win/base.h has it).
#define XMD_H
#include <jpeglib.h>
#include <jerror.h>

namespace win::image {

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  bool truncated = false;
};

void ErrorExit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1); }

void EmitMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level < 0 && err->base.msg_code == JWRN_JPEG_EOF) err->truncated = true;
}

void Silence(j_common_ptr) {}

ErrorManager* SetUpErrors(ErrorManager& e) {
  jpeg_std_error(&e.base);
  e.base.error_exit = ErrorExit;
  e.base.emit_message = EmitMessage;
  e.base.output_message = Silence;
  return &e;
}

bool HasGreyTable(const Dib& dib) {
  if (dib.BitCount() != 8) return false;
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& q = dib.Info()->bmiColors[i];
    if (q.rgbRed != i || q.rgbGreen != i || q.rgbBlue != i) return false;
  }
  return true;
}

// One row of CMYK samples as blue, green, red. Files with an Adobe marker store
// the inks inverted (0 is full ink), as Adobe's programs write them.
void CmykToBgr(const uint8_t* cmyk, size_t width, bool inverted, uint8_t* bgr) {
  for (size_t x = 0; x < width; ++x) {
    const uint8_t* p = cmyk + 4 * x;
    unsigned light[4];  // 255 where there is no ink
    for (int i = 0; i < 4; ++i) light[i] = inverted ? p[i] : 255u - p[i];
    for (int i = 0; i < 3; ++i) bgr[3 * x + 2 - i] = uint8_t((light[i] * light[3] + 127) / 255);
  }
}

// The work that libjpeg may abandon by its error jump: all state lives in the job,
// so that nothing the jump skips is left in a register.
struct DecodeJob {
  jpeg_decompress_struct cinfo{};
  ErrorManager errors;
  Dib dib;
  std::vector<JSAMPROW> rows;  // the bitmap's rows from the top
  std::vector<uint8_t> cmyk;   // one row of CMYK samples
  Status status = Status::ok;
};

bool Decode(DecodeJob& job, const uint8_t* data, size_t size) {
  if (setjmp(job.errors.jump)) return false;
  jpeg_decompress_struct& cinfo = job.cinfo;
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  // Refused before libjpeg allocates anything for the picture's size.
  if (!SizeAccepted(cinfo.image_width, cinfo.image_height)) {
    job.status = Status::unsupported;
    return true;
  }
  const bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  // libjpeg gives CMYK (and YCCK) only as CMYK; it is turned into RGB here.
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  const int components = grey ? 1 : cmyk ? 4 : 3;
  // libjpeg-turbo writes blue, green, red itself: those rows go straight into the bitmap.
  cinfo.out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGR;
  jpeg_start_decompress(&cinfo);
  if (!SizeAccepted(cinfo.output_width, cinfo.output_height) || cinfo.output_components != components) {
    job.status = Status::unsupported;
    return true;
  }
  std::vector<RGBQUAD> greys;
  for (int i = 0; i < 256 && grey; ++i) greys.push_back(RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0});
  job.dib = Dib::Create(int(cinfo.output_width), int(cinfo.output_height), grey ? 8 : 24, greys);
  // JFIF density unit 1 is inches, 2 centimetres; 0 gives only the pixels' shape.
  const bool density = cinfo.saw_JFIF_marker && (cinfo.density_unit == 1 || cinfo.density_unit == 2);
  job.dib.SetPelsPerMeter(density ? PelsPerMeter(cinfo.X_density, cinfo.density_unit == 1) : 0,
                          density ? PelsPerMeter(cinfo.Y_density, cinfo.density_unit == 1) : 0);
  job.rows.resize(cinfo.output_height);
  for (size_t y = 0; y < job.rows.size(); ++y) job.rows[y] = job.dib.Row(int(y));
  if (cmyk) job.cmyk.resize(size_t(cinfo.output_width) * 4);
  while (cinfo.output_scanline < cinfo.output_height && !job.errors.truncated) {
    if (cmyk) {
      JSAMPROW row = job.cmyk.data();
      const size_t y = cinfo.output_scanline;
      if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
      CmykToBgr(job.cmyk.data(), cinfo.output_width, cinfo.saw_Adobe_marker, job.rows[y]);
    } else if (jpeg_read_scanlines(&cinfo, job.rows.data() + cinfo.output_scanline,
                                   cinfo.output_height - cinfo.output_scanline) == 0) {
      break;
    }
  }
  if (job.errors.truncated || cinfo.output_scanline < cinfo.output_height) {
    job.status = Status::damaged;
    return true;
  }
  jpeg_finish_decompress(&cinfo);
  if (job.errors.truncated) job.status = Status::damaged;
  return true;
}

struct EncodeJob {
  jpeg_compress_struct cinfo{};
  ErrorManager errors;
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  std::vector<uint8_t> row;
};

bool Encode(EncodeJob& job, const Dib& dib, int quality) {
  if (setjmp(job.errors.jump)) return false;
  const bool grey = HasGreyTable(dib);
  jpeg_compress_struct& cinfo = job.cinfo;
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &job.buffer, &job.length);
  cinfo.image_width = JDIMENSION(dib.Width());
  cinfo.image_height = JDIMENSION(dib.Height());
  cinfo.input_components = grey ? 1 : 3;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
  // The resolution in whole pixels per inch, as JFIF holds it.
  const BITMAPINFOHEADER& header = dib.Header();
  const long perInchX = std::lround(header.biXPelsPerMeter * 0.0254);
  const long perInchY = std::lround(header.biYPelsPerMeter * 0.0254);
  if (perInchX > 0 && perInchY > 0 && perInchX <= 0xFFFF && perInchY <= 0xFFFF) {
    cinfo.density_unit = 1;
    cinfo.X_density = UINT16(perInchX);
    cinfo.Y_density = UINT16(perInchY);
  }
  jpeg_start_compress(&cinfo, TRUE);
  job.row.resize(size_t(dib.Width()) * 3);
  for (int y = 0; y < dib.Height(); ++y) {
    if (grey) {
      std::memcpy(job.row.data(), dib.Row(y), size_t(dib.Width()));
    } else {
      for (int x = 0; x < dib.Width(); ++x) {
        COLORREF c = dib.Pixel(x, y);
        job.row[3 * size_t(x)] = GetRValue(c);
        job.row[3 * size_t(x) + 1] = GetGValue(c);
        job.row[3 * size_t(x) + 2] = GetBValue(c);
      }
    }
    JSAMPROW rows[1] = {job.row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  return true;
}

}  // namespace

Status ReadJpeg(const uint8_t* data, size_t size, Dib& out) {
  if (!data || size < 4) return Status::damaged;
  auto job = std::make_unique<DecodeJob>();
  job->cinfo.err = &SetUpErrors(job->errors)->base;
  bool finished = Decode(*job, data, size);
  jpeg_destroy_decompress(&job->cinfo);
  if (!finished) return Status::damaged;
  if (job->status == Status::ok) out = std::move(job->dib);
  return job->status;
}

Status WriteJpeg(const Dib& dib, int quality, std::vector<uint8_t>& out) {
  if (dib.Empty()) return Status::unsupported;
  auto job = std::make_unique<EncodeJob>();
  job->cinfo.err = &SetUpErrors(job->errors)->base;
  bool finished = Encode(*job, dib, quality);
  if (finished) out.assign(job->buffer, job->buffer + job->length);
  jpeg_destroy_compress(&job->cinfo);
  std::free(job->buffer);
  return finished ? Status::ok : Status::outOfMemory;
}

}  // namespace win::image
