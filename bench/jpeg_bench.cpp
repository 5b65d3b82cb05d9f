// JPEG decoding of a 4000 x 3000 photograph by the splash decoder and the
// picture reader, against libjpeg-turbo decoding straight into the same
// bytes: bottom-up rows of blue, green, red, padded to 4 bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "jpeg_decoder.h"
#include "win/image_codecs.h"

#define XMD_H
#include <jpeglib.h>

namespace {

// Encodes one synthetic picture in memory and times three decoders on those same bytes. Sample()
// builds the file on first use, and each benchmark fetches it before its loop, so encoding is
// never timed. Each pass decodes the whole file afresh and releases the result, so allocation and
// release count towards the time.
constexpr int kWidth = 4000, kHeight = 3000;

// Smooth shading with fine noise, so that the coefficients look like a photograph's.
std::vector<uint8_t> Photograph() {
  std::vector<uint8_t> rgb(size_t(kWidth) * kHeight * 3);
  uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The fixed seed gives the same file on every run. Bits 16 to 19 yield noise from -8 to 7,
      // shared by the three channels: the first pixel draws 12, so n = 4 and its colour is 132,
      // 222, 114.
      noise = noise * 1103515245u + 12345u;
      const int n = int((noise >> 16) & 15) - 8;
      uint8_t* p = &rgb[(size_t(y) * kWidth + x) * 3];
      p[0] = uint8_t(std::clamp(int(128 + 100 * std::sin(x * 0.003) + n), 0, 255));
      p[1] = uint8_t(std::clamp(int(128 + 90 * std::cos(y * 0.004 + x * 0.001) + n), 0, 255));
      p[2] = uint8_t(std::clamp(int(110 + 80 * std::sin((x + y) * 0.002) + n), 0, 255));
    }
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  // With a null buffer libjpeg allocates and grows its own, which destroying the compressor does
  // not release; hence the copy and std::free below.
  jpeg_mem_dest(&cinfo, &buffer, &length);
  cinfo.image_width = kWidth;
  cinfo.image_height = kHeight;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it is set beforehand; they also reset the quality
  // tables, so the quality follows.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = &rgb[size_t(cinfo.next_scanline) * kWidth * 3];
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> file(buffer, buffer + length);
  std::free(buffer);
  return file;
}

const std::vector<uint8_t>& Sample() {
  static const std::vector<uint8_t> file = Photograph();
  return file;
}

void BM_LibjpegIntoBitmapRows(benchmark::State& state) {
  const std::vector<uint8_t>& file = Sample();
  for (auto _ : state) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), file.size());
    jpeg_read_header(&cinfo, TRUE);
    // jpeg_read_header chooses a default output colour space, so this override must come after it
    // and before decompression starts.
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    // Rounds up to a multiple of 4: 4000 pixels give 12000 bytes unchanged, while 4001 would give
    // 12003 and round to 12004.
    const size_t stride = (size_t(cinfo.output_width) * 3 + 3) & ~size_t(3);
    uint8_t* bits = static_cast<uint8_t*>(std::malloc(stride * cinfo.output_height));
    std::vector<JSAMPROW> rows(cinfo.output_height);
    // Row 0, the top of the picture, points at the last stride of the block, and row 2999 at its
    // start.
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = bits + (rows.size() - 1 - y) * stride;
    while (cinfo.output_scanline < cinfo.output_height)
      jpeg_read_scanlines(&cinfo, rows.data() + cinfo.output_scanline, cinfo.output_height - cinfo.output_scanline);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(bits);
    std::free(bits);
  }
}
BENCHMARK(BM_LibjpegIntoBitmapRows)->Unit(benchmark::kMillisecond);

void BM_SplashDecoder(benchmark::State& state) {
  const std::vector<uint8_t>& file = Sample();
  for (auto _ : state) {
    dss::DecodedPicture picture;
    // SkipWithError ends the loop at its next check, so the rest of this pass still runs.
    if (dss::decode_jpeg(file.data(), file.size(), 24, &picture) != dss::decode_ok) state.SkipWithError("refused");
    benchmark::DoNotOptimize(picture.pixels);
    dss::free_picture(&picture);
  }
}
BENCHMARK(BM_SplashDecoder)->Unit(benchmark::kMillisecond);

void BM_PictureReader(benchmark::State& state) {
  const std::vector<uint8_t>& file = Sample();
  for (auto _ : state) {
    win::image::Dib dib;
    if (win::image::ReadJpeg(file.data(), file.size(), dib) != win::image::Status::ok) state.SkipWithError("refused");
    benchmark::DoNotOptimize(dib.Bits());
  }
}
BENCHMARK(BM_PictureReader)->Unit(benchmark::kMillisecond);

}  // namespace
