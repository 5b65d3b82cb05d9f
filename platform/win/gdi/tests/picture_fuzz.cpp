// libFuzzer entry for one picture reader, named at build time by ZYL_FUZZ_READER:
// any input must end in a picture or a status, within bounds and memory limits.
// Seeds: pictures of every depth written by our BMP, PNG and JPEG writers, GIF and
// TIFF written by giflib and libtiff, and the packed DIBs; each seed that the
// reader under test accepts is kept.
#include <gif_lib.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "win/image_codecs.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

using namespace win::image;

// Turns the bool of FromPacked into a Status, so that it has the same call shape as the other
// readers and can be named as ZYL_FUZZ_READER; builds that name another reader leave it unused.
[[maybe_unused]] Status ReadPacked(const uint8_t* data, size_t size, Dib& out) {
  return Dib::FromPacked(data, size, out) ? Status::ok : Status::damaged;
}

Dib Picture(int bitCount) {
  std::vector<RGBQUAD> table;
  // Only depths up to 8 get a table, and testing the depth first keeps the shift from running with
  // 24 or 32.
  for (int i = 0; bitCount <= 8 && i < (1 << bitCount); ++i)
    table.push_back(RGBQUAD{BYTE(i * 37), BYTE(i * 91), BYTE(255 - i * 13), 0});
  Dib dib = Dib::Create(17, 9, bitCount, table);
  // Fills the full stride, row padding included, with bytes that wrap at 256.
  for (int y = 0; y < dib.Height(); ++y)
    for (int i = 0; i < dib.Stride(); ++i) dib.Row(y)[i] = uint8_t(i * 29 + y * 7);
  return dib;
}

// Output callback for giflib: UserData is the vector given to EGifOpen, and returning n reports
// that all bytes were taken.
int GifWrite(GifFileType* gif, const GifByteType* data, int n) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + n);
  return n;
}

// An interlaced 8-bit GIF whose graphic control extension names colour 3 transparent.
std::vector<uint8_t> Gif(const Dib& dib) {
  std::vector<uint8_t> bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, GifWrite, &error);
  if (!gif) return {};
  std::vector<GifColorType> colors;
  for (int i = 0; i < 256; ++i) colors.push_back(GifColorType{GifByteType(i), GifByteType(255 - i), GifByteType(i / 2)});
  ColorMapObject* map = GifMakeMapObject(256, colors.data());
  // Extension blocks belong to GIF89a, and the version must be chosen before the screen descriptor
  // writes the file header.
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, dib.Width(), dib.Height(), 8, 0, map);
  GraphicsControlBlock control{};
  control.TransparentColor = 3;
  GifByteType extension[4];
  size_t length = EGifGCBToExtension(&control, extension);
  // A graphic control extension applies to the image that follows it, so it goes before the image
  // descriptor.
  EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension);
  EGifPutImageDesc(gif, 0, 0, dib.Width(), dib.Height(), true, nullptr);
  // The caller has to supply interlaced rows in file order. For 9 rows the passes give 0 and 8,
  // then 4, then 2 and 6, then 1, 3, 5 and 7.
  static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  std::vector<GifPixelType> line(size_t(dib.Width()));
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < dib.Height(); y += kStep[pass]) {
      for (int x = 0; x < dib.Width(); ++x) line[size_t(x)] = dib.Row(y)[x];
      EGifPutLine(gif, line.data(), dib.Width());
    }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return bytes;
}

// RGB or RGBA (unassociated alpha), LZW-compressed, in strips of 4 rows.
std::vector<uint8_t> Tiff(bool alpha) {
  char path[] = "/tmp/zyl-fuzz-seed-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return {};
  close(fd);
  TIFF* tiff = TIFFOpen(path, "w");
  const uint32_t width = 17, height = 9;
  const uint16_t samples = alpha ? 4 : 3;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  // Nine rows make strips of 4, 4 and 1, so the last strip is a short one.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 4);
  // RGB accounts for three samples; the fourth has to be declared as alpha.
  if (alpha) {
    uint16_t type = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &type);
  }
  std::vector<uint8_t> row(width * samples);
  for (uint32_t y = 0; y < height; ++y) {
    for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 13 + y * 31);
    TIFFWriteScanline(tiff, row.data(), y, 0);
  }
  // Closing writes out the last strip and the directory, so the file can be read back only after
  // this.
  TIFFClose(tiff);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::remove(path);
  return bytes;
}

// An 8-bit run-length BMP: runs, a literal run, a move and the end mark.
std::vector<uint8_t> RleBmp() {
  // Byte 10 holds the offset of the pixel data: 14 for the file header, 40 for the info header and
  // 8 for two colours, 62 in all.
  std::vector<uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 14 + 40 + 8, 0, 0, 0};
  const uint8_t header[40] = {40, 0, 0, 0, 6, 0, 0, 0, 3, 0, 0, 0, 1, 0, 8, 0, BI_RLE8, 0, 0, 0,
                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
  file.insert(file.end(), header, header + 40);
  const uint8_t table[8] = {0, 0, 255, 0, 255, 0, 0, 0};
  file.insert(file.end(), table, table + 8);
  // Six pixels of colour 1 fill the bottom row. Three literals and a pad byte bring the next row
  // to x = 3, then 0,2,2,1 moves two right and one up, to x = 5 in the top row, still inside the 6
  // × 3 picture.
  const uint8_t rle[] = {6, 1, 0, 0, 0, 3, 1, 0, 1, 0, 0, 2, 2, 1, 0, 1};
  file.insert(file.end(), rle, rle + sizeof rle);
  return file;
}

// Each seed is offered to the reader under test, whatever its format, so a build keeps only those
// its reader accepts. Empty bytes, as from a writer that could not start, are dropped.
void Keep(const std::string& name, const std::vector<uint8_t>& bytes) {
  Dib dib;
  if (!bytes.empty() && ZYL_FUZZ_READER(bytes.data(), bytes.size(), dib) == Status::ok)
    zyl::testing::WriteFuzzSeed(name, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  for (int bitCount : {1, 4, 8, 24, 32}) {
    const Dib dib = Picture(bitCount);
    const std::string depth = std::to_string(bitCount);
    std::vector<uint8_t> bytes;
    if (WriteBmp(dib, bytes) == Status::ok) Keep("bmp-" + depth, bytes);
    if (WritePng(dib, bytes) == Status::ok) Keep("png-" + depth, bytes);
    if (WriteJpeg(dib, 75, bytes) == Status::ok) Keep("jpeg-" + depth, bytes);
    Keep("packed-" + depth, dib.Packed());
  }
  Keep("gif", Gif(Picture(8)));
  Keep("tiff-rgb", Tiff(false));
  Keep("tiff-rgba", Tiff(true));
  Keep("bmp-rle8", RleBmp());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Dib dib;
  // Reading the last pixel of the first row touches the decoded memory, not just the status. The
  // test for an empty picture comes first, as a width of 0 would give column -1.
  if (ZYL_FUZZ_READER(data, size, dib) == Status::ok && !dib.Empty()) (void)dib.Pixel(dib.Width() - 1, 0);
  return 0;
}
