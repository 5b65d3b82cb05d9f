// TIFF and GIF files written by the image library, read back by its own readers and by
// real tools (libtiff's, giflib's and ImageMagick's) with the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "FrameworkErrors.h"
#include "RImageLibrary.h"
#include "zyl_testing/shell_command.h"
#include "zyl_testing/temporary_folder.h"

namespace {

// A smooth picture of far more than 256 colours.
RBitmapImage Photo(int bitDepth = 24) {
  RBitmapImage image;
  image.Initialize(64, 48, bitDepth);
  // Red reaches 252, green 235 and blue stays between 81 and 191, so no channel wraps. Red and
  // green together identify the pixel, which makes 64 * 48 = 3072 different colours.
  for (int32_t y = 0; y < 48; ++y)
    for (int32_t x = 0; x < 64; ++x) image.SetPixelColor(x, y, RSolidColor(uint8_t(4 * x), uint8_t(5 * y), uint8_t(128 + x - y)));
  return image;
}

// The photo with alpha: its left quarter transparent, the rest opaque.
RBitmapImage PhotoWithAlpha() {
  RBitmapImage image = Photo(32);
  for (int32_t y = 0; y < 48; ++y) {
    // Raw rows are stored from the bottom up, so the top row y = 0 is row 47 in memory. Alpha is
    // the fourth byte of each pixel.
    uint8_t* row = image.GetRawData() + size_t(47 - y) * size_t(image.GetRowBytes());
    for (int32_t x = 0; x < 64; ++x) row[4 * x + 3] = x < 16 ? 0 : 255;
  }
  return image;
}

// Pictures without 32 bits per pixel count as opaque, so an opaque original can be compared with a
// copy read back at either depth.
uint8_t Alpha(const RBitmapImage& image, int32_t x, int32_t y) {
  if (image.GetBitDepth() != 32) return 255;
  return image.GetRawData()[size_t(image.GetHeightInPixels() - 1 - y) * size_t(image.GetRowBytes()) + 4 * size_t(x) + 3];
}

bool Installed(const char* tool) {
  // Starting from -1 makes a tool count as absent unless the shell reports success.
  int status = -1;
  zyl_testing::RunCommand(std::string("command -v ") + tool + " >/dev/null", &status);
  return status == 0;
}

// A failing tool is recorded without ending the test, and its output is returned as it came.
// Callers that want raw pixels must keep the error stream out of the command.
std::string RunTool(const std::string& command) {
  int status = -1;
  std::string output = zyl_testing::RunCommand(command, &status);
  EXPECT_EQ(status, 0) << command;
  return output;
}

std::string Q(const std::string& path) { return zyl_testing::Quoted(path); }

// Pixels as a tool prints them: rows from the top, 3 or 4 bytes (RGB or RGBA) each.
void ExpectPixels(const std::string& raw, const RBitmapImage& expected, int channels, int tolerance) {
  // The length check must stop the function here, because the loop below indexes the output
  // without further checks. An opaque photo takes 64 * 48 * 3 = 9216 bytes.
  ASSERT_EQ(raw.size(), size_t(expected.GetWidthInPixels()) * size_t(expected.GetHeightInPixels()) * size_t(channels));
  int worst = 0;
  for (int32_t y = 0; y < expected.GetHeightInPixels(); ++y)
    for (int32_t x = 0; x < expected.GetWidthInPixels(); ++x) {
      const auto* p = reinterpret_cast<const uint8_t*>(raw.data()) + (size_t(y) * size_t(expected.GetWidthInPixels()) + size_t(x)) * size_t(channels);
      const uint8_t alpha = Alpha(expected, x, y);
      // Alpha is compared only as opaque or not, since GIF knows nothing in between. The colour
      // under a transparent pixel has no meaning and is skipped.
      if (channels == 4) ASSERT_EQ(p[3] >= 128, alpha >= 128) << x << "," << y;
      if (alpha < 128) continue;
      const RSolidColor c = expected.GetPixelColor(x, y);
      // The largest error is gathered over the whole picture and judged once, instead of reporting
      // every pixel that is off.
      worst = std::max({worst, std::abs(p[0] - c.GetRed()), std::abs(p[1] - c.GetGreen()), std::abs(p[2] - c.GetBlue())});
    }
  EXPECT_LE(worst, tolerance);
}

// The file as the library reads it back: the same alpha (opaque or not), colours
// within `worst` of the picture's and, on average, within `mean`.
std::unique_ptr<RBitmapImage> ExpectReadBack(const std::string& path, const RBitmapImage& expected, int worst,
                                             double mean) {
  auto read = RImageLibrary::ImportImage(path.c_str());
  // ASSERT macros return without a value and so can't be used here; the function checks by hand
  // and returns what it has, which may be null.
  EXPECT_TRUE(read);
  if (!read) return read;
  EXPECT_EQ(read->GetWidthInPixels(), expected.GetWidthInPixels());
  EXPECT_EQ(read->GetHeightInPixels(), expected.GetHeightInPixels());
  // Pictures of different size can't be compared pixel by pixel, and going on could read outside
  // the smaller one.
  if (read->GetWidthInPixels() != expected.GetWidthInPixels() || read->GetHeightInPixels() != expected.GetHeightInPixels())
    return read;
  int largest = 0;
  double sum = 0;
  int counted = 0;
  for (int32_t y = 0; y < expected.GetHeightInPixels(); ++y)
    for (int32_t x = 0; x < expected.GetWidthInPixels(); ++x) {
      EXPECT_EQ(Alpha(*read, x, y) >= 128, Alpha(expected, x, y) >= 128) << x << "," << y;
      if (Alpha(expected, x, y) < 128) continue;
      const RSolidColor a = read->GetPixelColor(x, y), b = expected.GetPixelColor(x, y);
      for (int error : {std::abs(a.GetRed() - b.GetRed()), std::abs(a.GetGreen() - b.GetGreen()),
                        std::abs(a.GetBlue() - b.GetBlue())}) {
        largest = std::max(largest, error);
        sum += error;
        // Channels are counted, not pixels: the photo with alpha has 48 opaque columns of 48 rows,
        // so 6912 values.
        ++counted;
      }
    }
  EXPECT_LE(largest, worst);
  // A wholly transparent picture counts nothing, and the maximum keeps the division from being by
  // zero.
  EXPECT_LE(sum / std::max(1, counted), mean);
  return read;
}

TEST(ImageExportTest, TiffIsReadAlikeByLibtiffToolsAndImageMagick) {
  ASSERT_TRUE(RImageLibrary::IsFormatSupported(kImageFormatTIFF));
  zyl::testing::TemporaryFolder folder;
  for (const RBitmapImage& picture : {Photo(), PhotoWithAlpha()}) {
    const bool alpha = picture.GetBitDepth() == 32;
    SCOPED_TRACE(alpha ? "with alpha" : "opaque");
    // Both pictures use the same name, so the second export also has to replace an existing file.
    const std::string path = folder.Path() + "/foto.tif";
    ASSERT_TRUE(RImageLibrary::ExportImage(picture, path.c_str(), kImageFormatTIFF));
    EXPECT_EQ(RImageLibrary::GetImageFormat(path.c_str()), kImageFormatTIFF);
    ExpectReadBack(path, picture, 0, 0);
    // Checks with this tool and the next are skipped where they aren't installed, while
    // ImageMagick's convert is needed for the test to pass.
    if (Installed("tiffinfo")) {
      const std::string info = RunTool("tiffinfo " + Q(path) + " 2>&1");
      EXPECT_NE(info.find("Image Width: 64 Image Length: 48"), std::string::npos) << info;
      EXPECT_NE(info.find(alpha ? "Samples/Pixel: 4" : "Samples/Pixel: 3"), std::string::npos) << info;
    }
    if (Installed("tiff2rgba")) {
      // The tool rewrites the picture as an RGBA TIFF of its own, so the library's reader is also
      // tried on a file that it didn't write.
      const std::string converted = folder.Path() + "/rgba.tif";
      RunTool("tiff2rgba " + Q(path) + " " + Q(converted) + " 2>&1");
      ExpectReadBack(converted, picture, 0, 0);
    }
    // The rgb and rgba outputs have no header, and a depth of 8 gives one byte per channel, the
    // layout ExpectPixels walks through.
    ExpectPixels(RunTool("convert " + Q(path) + " -depth 8 " + (alpha ? "rgba:-" : "rgb:-")), picture, alpha ? 4 : 3, 0);
  }
}

TEST(ImageExportTest, GifKeepsFewColoursReducesManyAndKeepsTransparency) {
  ASSERT_TRUE(RImageLibrary::IsFormatSupported(kImageFormatGIF));
  zyl::testing::TemporaryFolder folder;
  RBitmapImage few;
  few.Initialize(30, 20, 24);
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 30; ++x) few.SetPixelColor(x, y, RSolidColor(uint8_t(x / 3 * 25), uint8_t(y / 2 * 25), 77));
  // A smooth picture's median cut strays a little, and by a few levels on average.
  struct Case {
    const char* name;
    RBitmapImage picture;
    int worst;
    double mean;
  } cases[] = {{"100 colours", few, 0, 0}, {"many colours", Photo(), 40, 6}, {"transparent", PhotoWithAlpha(), 40, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool alpha = c.picture.GetBitDepth() == 32;
    const std::string path = folder.Path() + "/foto.gif";
    ASSERT_TRUE(RImageLibrary::ExportImage(c.picture, path.c_str(), kImageFormatGIF));
    EXPECT_EQ(RImageLibrary::GetImageFormat(path.c_str()), kImageFormatGIF);
    // The read picture is kept because the tools must agree with it rather than with the original,
    // whose colours may have been reduced.
    const auto read = ExpectReadBack(path, c.picture, c.worst, c.mean);
    ASSERT_TRUE(read);
    // The tools see the very colours of the file's table.
    if (Installed("gif2rgb")) ExpectPixels(RunTool("gif2rgb -1 " + Q(path) + " 2>/dev/null"), *read, 3, 0);
    if (Installed("giftext")) {
      const std::string text = RunTool("giftext " + Q(path) + " 2>&1");
      // The comparison works both ways: the word must appear for the transparent picture and must
      // be missing for the opaque ones.
      EXPECT_EQ(text.find("Transparen") != std::string::npos, alpha) << text;
    }
    ExpectPixels(RunTool("convert " + Q(path) + " -depth 8 " + (alpha ? "rgba:-" : "rgb:-")), *read, alpha ? 4 : 3, 0);
  }
}

}  // namespace
