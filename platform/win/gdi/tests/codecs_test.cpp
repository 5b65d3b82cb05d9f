// Picture files: round trips, files made by ImageMagick and cjpeg, damaged files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "gdi_test_support.h"
#include "win/image_codecs.h"
#include "zyl_testing/netpbm.h"

using namespace win::image;

namespace {

// Makes a 24-bit picture whose blue rises with x, green with y and red along the diagonal, so a
// mirrored, flipped or transposed result differs from it. Both sides must be at least 2, because
// the divisors are width - 1 and height - 1. With width 4 the blues are 0, 85, 170, 255.
Dib Gradient(int width, int height) {
  Dib dib = Dib::Create(width, height, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = dib.Row(y) + 3 * x;
      p[0] = uint8_t(x * 255 / (width - 1));
      p[1] = uint8_t(y * 255 / (height - 1));
      // Stays well inside a byte for the sizes used here: at 40 x 30, x - y runs from -29 to 39,
      // which gives 114 to 147.
      p[2] = uint8_t(128 + (x - y) / 2);
    }
  return dib;
}

// A file that cannot be opened gives an empty vector rather than an error, so callers have to
// check the size or let a later assertion fail.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A binary PPM (P6, maxval 255) as ImageMagick and djpeg write it.
bool ReadPpm(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb) {
  zyl::testing::NetpbmPicture picture = zyl::testing::ReadNetpbm(path);
  // Refusing other channel counts keeps the three-bytes-per-pixel indexing in ExpectSamePixels
  // valid. The outputs are left untouched in that case.
  if (picture.channels != 3) return false;
  width = picture.width;
  height = picture.height;
  rgb = std::move(picture.samples);
  return true;
}

// True only for exit status 0. The redirection is added at the end of the string, so in a chain of
// commands it would silence just the last one.
bool RunShell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

bool Have(const char* tool) { return RunShell(std::string("command -v ") + tool); }

// Expects rgb as tightly packed rows from the top, three bytes a pixel: at width 23, pixel (2, 1)
// starts at (23 + 2) * 3 = 75. A failed ASSERT leaves this helper at the first mismatch but does
// not stop the calling test.
void ExpectSamePixels(const Dib& dib, int width, int height, const std::vector<uint8_t>& rgb, const char* what) {
  ASSERT_EQ(dib.Width(), width) << what;
  ASSERT_EQ(dib.Height(), height) << what;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
      ASSERT_EQ(dib.Pixel(x, y), RGB(p[0], p[1], p[2])) << what << " at " << x << "," << y;
    }
}

}  // namespace

// Both formats are lossless, so pixels are compared for equality. ReadImage is not told the
// format, which makes the loop check its detection as well.
TEST(Codecs, PngAndBmpRoundTripsAreExact) {
  Dib original = Gradient(13, 7);
  for (Format format : {Format::png, Format::bmp}) {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(format == Format::png ? WritePng(original, bytes) : WriteBmp(original, bytes), Status::ok);
    Dib back;
    ASSERT_EQ(ReadImage(bytes.data(), bytes.size(), back), Status::ok);
    ASSERT_EQ(back.Width(), 13);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 13; ++x) ASSERT_EQ(back.Pixel(x, y), original.Pixel(x, y)) << x << "," << y;
  }
  // Palette pictures keep their depth and table in BMP.
  std::vector<RGBQUAD> table = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
  // RGBQUAD stores blue first, so entry 1 is red, 2 green and 3 blue. Reading the table in
  // red-first order would swap the colours of entries 1 and 3.
  Dib four = Dib::Create(5, 2, 4, table);
  // The high nibble is the left pixel: 0x12 puts index 1 at x = 0 and index 2 at x = 1.
  four.Row(0)[0] = 0x12;
  // Byte 2 holds pixel 4 in its high nibble. With a width of 5 the low nibble is padding, so this
  // checks the last pixel of an odd-width row.
  four.Row(1)[2] = 0x30;
  std::vector<uint8_t> bytes;
  ASSERT_EQ(WriteBmp(four, bytes), Status::ok);
  Dib back;
  ASSERT_EQ(ReadBmp(bytes.data(), bytes.size(), back), Status::ok);
  EXPECT_EQ(back.BitCount(), 4);
  EXPECT_EQ(back.Pixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(back.Pixel(1, 0), RGB(0, 255, 0));
  EXPECT_EQ(back.Pixel(4, 1), RGB(0, 0, 255));
}

// JPEG is lossy, so the test bounds the largest difference found in any single channel instead of
// asking for equal pixels.
TEST(Codecs, JpegRoundTripStaysWithinTolerance) {
  Dib original = Gradient(32, 24);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(WriteJpeg(original, 95, bytes), Status::ok);
  Dib back;
  ASSERT_EQ(ReadJpeg(bytes.data(), bytes.size(), back), Status::ok);
  ASSERT_EQ(back.BitCount(), 24);
  int worst = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) {
      COLORREF a = original.Pixel(x, y), b = back.Pixel(x, y);
      worst = std::max({worst, std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                        std::abs(GetBValue(a) - GetBValue(b))});
    }
  EXPECT_LE(worst, 12);
  // Greyscale pictures come back as 8 bits with a grey table.
  std::vector<RGBQUAD> greys;
  for (int i = 0; i < 256; ++i) greys.push_back({BYTE(i), BYTE(i), BYTE(i), 0});
  // No pixel is set, so the black expected at (3, 3) rests on Create returning zeroed bits: index
  // 0 is black in the table. The buffer still holds the colour JPEG, so WriteJpeg has to replace
  // its contents for the 8-bit check to pass.
  Dib grey = Dib::Create(8, 8, 8, greys);
  ASSERT_EQ(WriteJpeg(grey, 90, bytes), Status::ok);
  ASSERT_EQ(ReadJpeg(bytes.data(), bytes.size(), back), Status::ok);
  EXPECT_EQ(back.BitCount(), 8);
  EXPECT_EQ(back.Pixel(3, 3), RGB(0, 0, 0));
}

// Files written by other programs decode to the pixels those programs report.
TEST(Codecs, FilesFromImageMagickAndCjpegReadBackTheSame) {
  if (!Have("convert") || !Have("cjpeg") || !Have("djpeg")) GTEST_SKIP() << "ImageMagick or libjpeg tools missing";
  std::string source = gdi_test::TempPath("source.png");
  ASSERT_TRUE(RunShell("convert -size 23x11 gradient:'#ff2000-#0040ff' -depth 8 '" + source + "'"));
  struct Case {
    const char* extension;
    const char* options;
  } cases[] = {{"bmp", "-type TrueColor"},
               {"gif", ""},
               {"tif", "-compress lzw"},
               {"png", "-type Palette"},
               {"bmp", "-type Palette -compress RLE"}};
  // Numbers the files, since two cases share the extension bmp: they become im0.bmp and im4.bmp.
  int index = 0;
  for (const Case& c : cases) {
    std::string file = gdi_test::TempPath("im" + std::to_string(index++) + "." + c.extension);
    std::string ppm = file + ".ppm";
    // The prefix makes ImageMagick write the version 3 BMP header instead of choosing a version
    // itself. It goes directly before the path in the output argument.
    std::string prefix = std::string(c.extension) == "bmp" ? "bmp3:" : "";
    ASSERT_TRUE(RunShell("convert '" + source + "' " + c.options + " '" + prefix + file + "'")) << file;
    // The reference is decoded from the converted file, not from the source, so colours lost to a
    // palette when writing do not count as reader errors. The 8-bit depth gives one byte per
    // sample.
    ASSERT_TRUE(RunShell("convert '" + file + "' -depth 8 'ppm:" + ppm + "'"));
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(ReadPpm(ppm, width, height, rgb));
    Dib dib;
    ASSERT_EQ(ReadImageFile(file.c_str(), dib), Status::ok) << file;
    ExpectSamePixels(dib, width, height, rgb, file.c_str());
    std::remove(file.c_str());
    std::remove(ppm.c_str());
  }
  // cjpeg writes, djpeg decodes with the same library defaults.
  std::string ppmSource = gdi_test::TempPath("source.ppm"), jpeg = gdi_test::TempPath("cjpeg.jpg"),
              decoded = gdi_test::TempPath("djpeg.ppm");
  ASSERT_TRUE(RunShell("convert '" + source + "' 'ppm:" + ppmSource + "'"));
  ASSERT_TRUE(RunShell("cjpeg -quality 85 -outfile '" + jpeg + "' '" + ppmSource + "'"));
  // The JPEG loss is already in the file and shows up in both decodes, which is why an exact
  // comparison is possible here.
  ASSERT_TRUE(RunShell("djpeg -outfile '" + decoded + "' '" + jpeg + "'"));
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(ReadPpm(decoded, width, height, rgb));
  Dib dib;
  ASSERT_EQ(ReadImageFile(jpeg.c_str(), dib), Status::ok);
  ExpectSamePixels(dib, width, height, rgb, "cjpeg");
  for (const std::string& f : {source, ppmSource, jpeg, decoded}) std::remove(f.c_str());
}

// Catches readers that trust a length or read past the end of a cut-off file.
TEST(Codecs, TruncatedAndDamagedFilesAreRefused) {
  Dib original = Gradient(40, 30);
  std::vector<uint8_t> files[3];
  ASSERT_EQ(WriteBmp(original, files[0]), Status::ok);
  ASSERT_EQ(WritePng(original, files[1]), Status::ok);
  ASSERT_EQ(WriteJpeg(original, 80, files[2]), Status::ok);
  for (const auto& file : files) {
    // The cuts fall just after the start, inside the headers, in the middle of the data and near
    // the end. Losing the last 3 bytes hits a pixel in the BMP (rows are 120 bytes, without
    // padding), the final chunk's checksum in the PNG, and the end marker in the JPEG. A reader
    // that stops once it has enough pixels would fail the last cut.
    for (size_t cut : {size_t(3), size_t(30), file.size() / 2, file.size() - 3}) {
      // A copy of exactly `cut` bytes, so that a read past the end is caught by sanitizers.
      std::vector<uint8_t> truncated(file.begin(), file.begin() + long(cut));
      // A new Dib for each cut, so that the Empty check shows a failed read left no partial
      // picture behind.
      Dib dib;
      EXPECT_NE(ReadImage(truncated.data(), truncated.size(), dib), Status::ok) << cut << " of " << file.size();
      EXPECT_TRUE(dib.Empty());
    }
  }
  // An if rather than a skip, because the forged header and junk checks below need no outside tool
  // and should still run.
  if (Have("convert")) {
    for (const char* extension : {"gif", "tif"}) {
      std::string path = gdi_test::TempPath(std::string("cut.") + extension);
      ASSERT_TRUE(RunShell("convert -size 40x30 gradient:red-blue '" + path + "'"));
      std::vector<uint8_t> bytes = ReadAll(path);
      std::remove(path.c_str());
      std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
      Dib dib;
      EXPECT_NE(ReadImage(truncated.data(), truncated.size(), dib), Status::ok) << extension;
    }
  }
  // A header claiming a huge picture.
  std::vector<uint8_t> forged = files[0];
  // Bytes 18 to 21 are the little-endian width, after the 14-byte file header and the 4-byte
  // header size. They become 0x7FFFFFFF, which is positive as a signed number, but three bytes for
  // each such pixel overflow 32 bits.
  forged[18] = 0xFF;
  forged[19] = 0xFF;
  forged[20] = 0xFF;
  forged[21] = 0x7F;
  Dib dib;
  EXPECT_EQ(ReadBmp(forged.data(), forged.size(), dib), Status::damaged);
  const uint8_t junk[] = "not a picture at all";
  EXPECT_EQ(ReadImage(junk, sizeof junk, dib), Status::unknownFormat);
  EXPECT_EQ(ReadImageFile("/nonexistent/picture.png", dib), Status::ioError);
}

// The clipboard's CF_DIB form and the drawing calls agree on the layout.
TEST(Codecs, PackedDibDrawsWithStretchDIBits) {
  Dib original = Gradient(6, 4);
  Dib copy;
  ASSERT_TRUE(Dib::FromPacked(original.Packed().data(), original.Packed().size(), copy));
  gdi_test::DibDc dc(6, 4, 32);
  // Source and target have the same size, so nothing is scaled and the result must be exact. The
  // return value is the number of scan lines, here 4. Disagreement about the row order would show
  // as a vertical flip in the loop below.
  ASSERT_EQ(StretchDIBits(dc.dc(), 0, 0, 6, 4, 0, 0, 6, 4, copy.Bits(), copy.Info(), DIB_RGB_COLORS, SRCCOPY), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(dc.At(x, y), original.Pixel(x, y));
  // 30 bytes end inside the 40-byte header.
  EXPECT_FALSE(Dib::FromPacked(original.Packed().data(), 30, copy));
  // A row has 18 bytes of pixels padded to 20, so the one byte missing here is mere padding. The
  // DIB is refused all the same: the size must cover whole padded rows.
  EXPECT_FALSE(Dib::FromPacked(original.Packed().data(), original.Packed().size() - 1, copy));
}

// A round trip through a real file, then a write into a folder that does not exist, which must
// report ioError. Pixel (3, 3) is the far corner, where blue and green both reach 255.
TEST(Codecs, WriteImageFileReplacesTheTarget) {
  std::string path = gdi_test::TempPath("saved.png");
  Dib original = Gradient(4, 4);
  ASSERT_EQ(WriteImageFile(path.c_str(), original, Format::png), Status::ok);
  Dib back;
  ASSERT_EQ(ReadImageFile(path.c_str(), back), Status::ok);
  EXPECT_EQ(back.Pixel(3, 3), original.Pixel(3, 3));
  std::remove(path.c_str());
  EXPECT_EQ(WriteImageFile("/nonexistent/folder/x.png", original, Format::png), Status::ioError);
}

namespace {

// Blue, green, red, alpha of a 32-bit picture's pixel.
const uint8_t* Bgra(const Dib& dib, int x, int y) { return dib.Row(y) + 4 * x; }

// ImageMagick's own decode of a file, as straight red, green, blue, alpha.
std::vector<uint8_t> MagickRgba(const std::string& file) {
  // The rgba output has no header, just four bytes a pixel. A failed conversion returns an empty
  // vector, which the callers catch by comparing the size with width * height * 4.
  std::string raw = file + ".rgba";
  if (!RunShell("convert '" + file + "' -depth 8 'rgba:" + raw + "'")) return {};
  std::vector<uint8_t> bytes = ReadAll(raw);
  std::remove(raw.c_str());
  return bytes;
}

// A BMP file of a packed DIB, its bits right after the header and table.
std::vector<uint8_t> BmpFile(const std::vector<uint8_t>& packed, size_t headerAndTable) {
  // The data offset is written as a single byte, so headerAndTable may be at most 241; the largest
  // used here is 104, giving 118. The file size field stays 0, and the reader has to accept that
  // for the whole RLE4 file below.
  std::vector<uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(14 + headerAndTable), 0, 0, 0};
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

// Stores v with its low byte first, as BMP headers require. The vector must already reach at + 4,
// since nothing is grown or checked.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

}  // namespace

// Catches premultiplied colours from TIFF where PNG gives straight ones: every
// reader's 32-bit result has straight alpha.
TEST(Codecs, AlphaComesBackStraightFromPngAndTiff) {
  if (!Have("convert")) GTEST_SKIP() << "ImageMagick missing";
  std::string png = gdi_test::TempPath("alpha.png");
  // The mask is a vertical gradient turned on its side, so alpha changes across the 16 columns
  // while the colours change down the rows. Each colour is thus seen at many alpha values, from
  // transparent to opaque.
  ASSERT_TRUE(RunShell("convert -size 16x8 gradient:'#ff8000-#2040ff' \\( -size 8x16 gradient:white-black -rotate 90 \\)"
                       " -alpha off -compose CopyOpacity -composite -depth 8 '" + png + "'"));
  std::vector<uint8_t> expected = MagickRgba(png);
  ASSERT_EQ(expected.size(), size_t(16 * 8 * 4));
  std::string straight = gdi_test::TempPath("straight.tif"), associated = gdi_test::TempPath("associated.tif");
  ASSERT_TRUE(RunShell("convert '" + png + "' '" + straight + "'"));
  // Associated alpha means the colours are stored already multiplied by alpha, so the reader has
  // to divide them back. The PNG's decode serves as the reference for all three files.
  ASSERT_TRUE(RunShell("convert '" + png + "' -define tiff:alpha=associated '" + associated + "'"));
  for (const std::string& file : {png, straight, associated}) {
    Dib dib;
    ASSERT_EQ(ReadImageFile(file.c_str(), dib), Status::ok) << file;
    ASSERT_EQ(dib.BitCount(), 32) << file;
    const bool exact = file != associated;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) {
        const uint8_t* want = &expected[(size_t(y) * 16 + size_t(x)) * 4];
        const uint8_t* got = Bgra(dib, x, y);
        ASSERT_EQ(got[3], want[3]) << file << " at " << x << "," << y;
        // A fully transparent pixel has no colour worth comparing, and its alpha of 0 would divide
        // by zero in the tolerance.
        if (want[3] == 0) continue;
        // Colours stored premultiplied lose precision where alpha is small.
        const int tolerance = exact ? 0 : 255 / (2 * want[3]) + 1;
        // The DIB holds blue first and the reference red first, hence 2 - c on one side; c = 0
        // compares red.
        for (int c = 0; c < 3; ++c)
          ASSERT_NEAR(got[2 - c], want[c], tolerance) << file << " at " << x << "," << y << " channel " << c;
      }
    std::remove(file.c_str());
  }
}

// Catches a GIF's transparent colour read as an opaque one.
TEST(Codecs, GifTransparentColourComesBackTransparent) {
  if (!Have("convert")) GTEST_SKIP() << "ImageMagick missing";
  std::string gif = gdi_test::TempPath("transparent.gif");
  // The canvas is reset to transparent before the rectangle is drawn, so the rectangle is the
  // opaque part.
  ASSERT_TRUE(RunShell("convert -size 12x6 xc:'#2040ff' -fill none -draw 'color 0,0 reset' -fill '#ff8000'"
                       " -draw 'rectangle 4,1 9,4' '" + gif + "'"));
  std::vector<uint8_t> expected = MagickRgba(gif);
  ASSERT_EQ(expected.size(), size_t(12 * 6 * 4));
  Dib dib;
  ASSERT_EQ(ReadImageFile(gif.c_str(), dib), Status::ok);
  ASSERT_EQ(dib.BitCount(), 32);
  int transparent = 0;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 12; ++x) {
      const uint8_t* want = &expected[(size_t(y) * 12 + size_t(x)) * 4];
      const uint8_t* got = Bgra(dib, x, y);
      ASSERT_EQ(got[3], want[3]) << x << "," << y;
      if (want[3] == 0) {
        ++transparent;
        continue;
      }
      EXPECT_EQ(RGB(got[2], got[1], got[0]), RGB(want[0], want[1], want[2])) << x << "," << y;
    }
  // The rectangle includes both corners: columns 4 to 9 and rows 1 to 4, or 24 opaque pixels,
  // leaving 48 of 72. The count fails if the file came out with no transparency, which the loop
  // alone would not notice.
  EXPECT_EQ(transparent, 12 * 6 - 6 * 4);
  // Without a transparent colour the picture stays 8-bit.
  ASSERT_TRUE(RunShell("convert -size 12x6 xc:'#2040ff' '" + gif + "'"));
  ASSERT_EQ(ReadImageFile(gif.c_str(), dib), Status::ok);
  EXPECT_EQ(dib.BitCount(), 8);
  std::remove(gif.c_str());
}

// Catches an Adobe CMYK JPEG (inverted inks, YCCK coded) refused as damaged or
// turned into the wrong colours.
TEST(Codecs, AdobeCmykJpegDecodesAsDjpegDoes) {
  if (!Have("convert") || !Have("djpeg")) GTEST_SKIP() << "ImageMagick or djpeg missing";
  std::string source = gdi_test::TempPath("cmyk-source.png"), jpeg = gdi_test::TempPath("cmyk.jpg"),
              decoded = gdi_test::TempPath("cmyk.ppm");
  ASSERT_TRUE(RunShell("convert -size 23x11 gradient:'#ff2000-#0040ff' -depth 8 '" + source + "'"));
  ASSERT_TRUE(RunShell("convert '" + source + "' -colorspace CMYK '" + jpeg + "'"));
  ASSERT_TRUE(RunShell("djpeg -outfile '" + decoded + "' '" + jpeg + "'"));
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // Needs djpeg to have turned the inks into three-channel RGB, as ReadPpm refuses anything else.
  ASSERT_TRUE(ReadPpm(decoded, width, height, rgb));
  Dib dib;
  ASSERT_EQ(ReadImageFile(jpeg.c_str(), dib), Status::ok);
  ExpectSamePixels(dib, width, height, rgb, "cmyk");
  for (const std::string& f : {source, jpeg, decoded}) std::remove(f.c_str());
}

// Catches run-length BMPs cut short accepted with their missing rows filled in.
TEST(Codecs, TruncatedRunLengthBmpIsDamaged) {
  // RLE4, 4 x 2: bottom row 1 2 1 2, top row 3 4 3 4.
  std::vector<uint8_t> packed(40 + 16 * 4, 0);
  // A 40-byte header, width 4, height 2, then one plane, 4 bits a pixel and RLE4. The colour count
  // stays 0, which means the full table of 16 entries.
  Put32(packed, 0, 40);
  Put32(packed, 4, 4);
  Put32(packed, 8, 2);
  packed[12] = 1;
  packed[14] = 4;
  Put32(packed, 16, BI_RLE4);
  // Sets only the blue byte, to 16 times the index, so a decoded colour tells its index: 32 is
  // index 2 and 64 is index 4.
  for (int i = 0; i < 16; ++i) packed[40 + 4 * size_t(i)] = uint8_t(16 * i);
  // The pair 4, 0x12 is a run of four pixels alternating 1 and 2. 0, 0 ends a line and 0, 1 ends
  // the bitmap.
  const std::vector<uint8_t> rle = {4, 0x12, 0, 0, 4, 0x34, 0, 0, 0, 1};
  std::vector<uint8_t> whole = packed;
  whole.insert(whole.end(), rle.begin(), rle.end());
  Dib dib;
  ASSERT_EQ(ReadBmp(BmpFile(whole, packed.size()).data(), 14 + whole.size(), dib), Status::ok);
  // Pixel counts rows from the top while the file stores the bottom row first, so the first run
  // appears at y = 1.
  EXPECT_EQ(dib.Pixel(1, 1), RGB(0, 0, 32));
  EXPECT_EQ(dib.Pixel(1, 0), RGB(0, 0, 64));
  // Cut to 4, the top row is missing. Cut to 6, every pixel is there but the end markers are not,
  // and that must still count as damaged.
  for (size_t cut : {size_t(4), size_t(6)}) {
    std::vector<uint8_t> truncated = packed;
    truncated.insert(truncated.end(), rle.begin(), rle.begin() + long(cut));
    std::vector<uint8_t> file = BmpFile(truncated, packed.size());
    EXPECT_EQ(ReadBmp(file.data(), file.size(), dib), Status::damaged) << "RLE4 cut to " << cut;
  }
  // Skipping this late keeps the handmade RLE4 checks running on machines without ImageMagick.
  if (!Have("convert")) GTEST_SKIP() << "ImageMagick missing";
  std::string bmp = gdi_test::TempPath("rle8.bmp");
  ASSERT_TRUE(RunShell("convert -size 23x11 gradient:'#ff2000-#0040ff' -type Palette -compress RLE 'bmp3:" + bmp + "'"));
  std::vector<uint8_t> file = ReadAll(bmp);
  std::remove(bmp.c_str());
  // Byte 30 is the low byte of the compression field. Without this check an uncompressed file from
  // ImageMagick would leave the run-length reader untested.
  ASSERT_EQ(file[30], BI_RLE8);
  ASSERT_EQ(ReadBmp(file.data(), file.size(), dib), Status::ok);
  // The last cut takes the data offset from bytes 10 and 11 and keeps 8 bytes of run-length data
  // beyond it, so the header and table are complete but nearly all rows are missing.
  for (size_t cut : {file.size() - 6, file.size() / 2 + 1, size_t(file[10] | file[11] << 8) + 8}) {
    std::vector<uint8_t> truncated(file.begin(), file.begin() + long(cut));
    EXPECT_EQ(ReadBmp(truncated.data(), truncated.size(), dib), Status::damaged) << "RLE8 cut to " << cut;
  }
}

// Catches the three masks of BI_BITFIELDS read past a header of 41 to 51 bytes
// (found by fuzzing), whether the DIB comes packed or in a BMP file.
TEST(Codecs, BitfieldHeaderTooShortForItsMasksIsRefused) {
  // The masks occupy bytes 40 to 51, so a header that contains them needs at least 52 bytes. These
  // sizes are the smallest and largest that fall between 40 and 52, and one in the middle.
  for (uint32_t headerSize : {41u, 44u, 51u}) {
    // The extra 4 bytes are the complete row of a 1 x 1 picture at 16 bits, padded to 4. The pixel
    // data is therefore all there, and the refusal has to come from the header.
    std::vector<uint8_t> packed(headerSize + 4, 0);
    Put32(packed, 0, headerSize);
    Put32(packed, 4, 1);
    Put32(packed, 8, 1);
    packed[12] = 1;
    packed[14] = 16;
    Put32(packed, 16, BI_BITFIELDS);
    Dib dib;
    EXPECT_FALSE(Dib::FromPacked(packed.data(), packed.size(), dib)) << headerSize;
    std::vector<uint8_t> file = BmpFile(packed, headerSize);
    EXPECT_EQ(ReadBmp(file.data(), file.size(), dib), Status::damaged) << headerSize;
  }
}

// Catches a GIF picture larger than its screen allocated before it is checked
// (found by fuzzing: a small file asked for gigabytes).
TEST(Codecs, GifPictureLargerThanItsScreenIsRefusedBeforeReading) {
  // The screen is 2 x 2 with a two-colour table, but the image block after 0x2C claims 0xEA60 =
  // 60000 on each side, or 3.6 billion pixels.
  const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
                                    0x2C, 0, 0, 0, 0, 0x60, 0xEA, 0x60, 0xEA, 0, 2, 2, 0x4C, 0x01, 0, 0x3B};
  Dib dib;
  EXPECT_EQ(ReadGif(gif.data(), gif.size(), dib), Status::damaged);
}

// Catches a reader that drops the file's resolution or takes one no file means, a
// unit mistaken (inches, centimetres, none), and writers that lose it.
TEST(Codecs, ResolutionComesFromTheFileAndIsWritten) {
  if (!Have("convert") || !Have("identify")) GTEST_SKIP() << "ImageMagick missing";
  struct Case {
    const char* file;  // ImageMagick's output, with its prefix
    const char* options;
    // Pixels per metre: 300 per inch / 0.0254 is 11811 and 150 is 5906, while 100 per centimetre
    // is 10000. Unequal axes expose a swap of x and y. Zero means the file carries no resolution,
    // as with GIF, which has no field for it.
    int perMeterX, perMeterY;
  } cases[] = {
      {"bmp3:a.bmp", "-units PixelsPerInch -density 300x150", 11811, 5906},
      {"a.png", "-units PixelsPerInch -density 300x150", 11811, 5906},
      {"a.jpg", "-units PixelsPerInch -density 300x150", 11811, 5906},
      {"a.tif", "-units PixelsPerInch -density 300x150", 11811, 5906},
      {"b.jpg", "-units PixelsPerCentimeter -density 100", 10000, 10000},
      {"b.tif", "-units PixelsPerCentimeter -density 100", 10000, 10000},
      {"c.png", "-strip", 0, 0},
      {"a.gif", "-units PixelsPerInch -density 300", 0, 0},
  };
  for (const Case& c : cases) {
    std::string name = c.file;
    // The prefix has to come before the whole path, not inside it, so "bmp3:a.bmp" is split into
    // "bmp3:" and "a.bmp" before TempPath is applied.
    const size_t colon = name.find(':');
    const std::string prefix = colon == std::string::npos ? "" : name.substr(0, colon + 1);
    if (colon != std::string::npos) name = name.substr(colon + 1);
    const std::string file = gdi_test::TempPath("dpi_" + name);
    ASSERT_TRUE(RunShell("convert -size 8x4 xc:'#336699' " + std::string(c.options) + " '" + prefix + file + "'"));
    Dib dib;
    ASSERT_EQ(ReadImageFile(file.c_str(), dib), Status::ok) << name;
    // Within one of the file's own rounding.
    EXPECT_NEAR(dib.Header().biXPelsPerMeter, c.perMeterX, 2) << name;
    EXPECT_NEAR(dib.Header().biYPelsPerMeter, c.perMeterY, 2) << name;
    std::remove(file.c_str());
  }

  Dib dib = Gradient(8, 4);
  dib.SetPelsPerMeter(11811, 5906);
  for (Format format : {Format::bmp, Format::png, Format::jpeg, Format::tiff}) {
    // The name has no extension, so the format passed in decides what is written, and identify
    // must recognise it from the content.
    const std::string file = gdi_test::TempPath("dpi_written");
    ASSERT_EQ(WriteImageFile(file.c_str(), dib, format), Status::ok);
    char density[64] = {};
    // Rounded, because whole pixels per metre do not convert back evenly: 5906 * 0.0254 is about
    // 150.01.
    std::FILE* pipe = ::popen(("identify -units PixelsPerInch -format '%[fx:round(resolution.x)] "
                               "%[fx:round(resolution.y)]' '" + file + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    ASSERT_NE(std::fgets(density, sizeof density, pipe), nullptr);
    ::pclose(pipe);
    EXPECT_STREQ(density, "300 150") << int(format);
    std::remove(file.c_str());
  }

  // A BMP whose header says one pixel per metre has no resolution.
  std::vector<uint8_t> bmp;
  ASSERT_EQ(WriteBmp(Gradient(2, 2), bmp), Status::ok);
  // Offsets 38 and 42 are the horizontal and vertical pixels per metre, at 24 and 28 in the header
  // after the 14-byte file header.
  Put32(bmp, 38, 1);
  Put32(bmp, 42, 1);
  Dib read;
  ASSERT_EQ(ReadBmp(bmp.data(), bmp.size(), read), Status::ok);
  EXPECT_EQ(read.Header().biXPelsPerMeter, 0);
  EXPECT_EQ(read.Header().biYPelsPerMeter, 0);
}
