// Picture files: round trips, files made by ImageMagick and cjpeg, damaged files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "gdi_test_support.h"
#include "win/image_codecs.h"

using namespace win::image;

namespace {

Dib Gradient(int width, int height) {
  Dib dib = Dib::Create(width, height, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = dib.Row(y) + 3 * x;
      p[0] = uint8_t(x * 255 / (width - 1));
      p[1] = uint8_t(y * 255 / (height - 1));
      p[2] = uint8_t(128 + (x - y) / 2);
    }
  return dib;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A binary PPM (P6, maxval 255) as ImageMagick and djpeg write it.
bool ReadPpm(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> data = ReadAll(path);
  int maxval = 0, consumed = 0;
  if (std::sscanf(reinterpret_cast<const char*>(data.data()), "P6 %d %d %d%n", &width, &height, &maxval, &consumed) !=
      3)
    return false;
  size_t at = size_t(consumed) + 1;
  size_t n = size_t(width) * size_t(height) * 3;
  if (maxval != 255 || data.size() < at + n) return false;
  rgb.assign(data.begin() + long(at), data.begin() + long(at + n));
  return true;
}

bool RunShell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

bool Have(const char* tool) { return RunShell(std::string("command -v ") + tool); }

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
  Dib four = Dib::Create(5, 2, 4, table);
  four.Row(0)[0] = 0x12;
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
  int index = 0;
  for (const Case& c : cases) {
    std::string file = gdi_test::TempPath("im" + std::to_string(index++) + "." + c.extension);
    std::string ppm = file + ".ppm";
    std::string prefix = std::string(c.extension) == "bmp" ? "bmp3:" : "";
    ASSERT_TRUE(RunShell("convert '" + source + "' " + c.options + " '" + prefix + file + "'")) << file;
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
    for (size_t cut : {size_t(3), size_t(30), file.size() / 2, file.size() - 3}) {
      // A copy of exactly `cut` bytes, so that a read past the end is caught by sanitizers.
      std::vector<uint8_t> truncated(file.begin(), file.begin() + long(cut));
      Dib dib;
      EXPECT_NE(ReadImage(truncated.data(), truncated.size(), dib), Status::ok) << cut << " of " << file.size();
      EXPECT_TRUE(dib.Empty());
    }
  }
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
  ASSERT_EQ(StretchDIBits(dc.dc(), 0, 0, 6, 4, 0, 0, 6, 4, copy.Bits(), copy.Info(), DIB_RGB_COLORS, SRCCOPY), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(dc.At(x, y), original.Pixel(x, y));
  EXPECT_FALSE(Dib::FromPacked(original.Packed().data(), 30, copy));
  EXPECT_FALSE(Dib::FromPacked(original.Packed().data(), original.Packed().size() - 1, copy));
}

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
