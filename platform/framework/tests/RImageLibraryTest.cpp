/*
 * Exercises image import and export, filters, colour depths, resolutions and the drawing of
 * bitmaps and vector pictures on small pictures whose pixels can be worked out by hand. Most tests
 * build a source picture, pass it through one library call and compare chosen pixels, sizes or
 * error codes. Failures come back as false or a null picture, and the reason is then taken from
 * the library's last exception, which has to be read before the next library call. JPEGs with a
 * saved path are assembled byte by byte, while the blur is checked against a slow direct
 * computation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

#include "FrameworkErrors.h"
#include "RImageLibrary.h"
#include "win/image_codecs.h"
#include "zyl_testing/temporary_folder.h"

namespace {

// Red follows the column, green the row and blue falls along both, so in small pictures a moved,
// turned or mirrored pixel can be recognised. In larger ones the values wrap at 256 and colours
// repeat.
RBitmapImage Pattern(int32_t width, int32_t height) {
  RBitmapImage image;
  image.Initialize(width, height, 24);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      image.SetPixelColor(x, y, RSolidColor(uint8_t(40 * x), uint8_t(60 * y), uint8_t(200 - 10 * (x + y))));
  return image;
}

TEST(ImageLibraryTest, ExportImportRoundTripsAndFormats) {
  const RBitmapImage image = Pattern(5, 3);
  struct Case {
    EImageFormat format;
    EImageFormat detected;
    // Largest error allowed in red and blue. JPEG is lossy and the pattern changes steeply from
    // pixel to pixel, while the 15 colours at most of this picture fit a GIF table and stay exact.
    int tolerance;
  } cases[] = {{kImageFormatBMP, kImageFormatBMP, 0},
               {kImageFormatPNG, kImageFormatPNG, 0},
               {kImageFormatThumbnail, kImageFormatPNG, 0},
               {kImageFormatJPEG, kImageFormatJPEG, 60},
               {kImageFormatTIFF, kImageFormatTIFF, 0},
               {kImageFormatGIF, kImageFormatGIF, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    RBuffer buffer;
    ASSERT_TRUE(RImageLibrary::ExportImage(image, buffer, c.format));
    // A successful call must leave no error behind, also when an earlier one failed.
    EXPECT_EQ(RImageLibrary::GetLastException(), kNoImageError);
    // A thumbnail is written as PNG data, so it is recognised as PNG and not as a format of its
    // own.
    EXPECT_EQ(RImageLibrary::GetImageFormat(buffer), c.detected);
    EXPECT_EQ(RImageLibrary::GetImageDimensions(buffer), RIntSize(5, 3));
    const auto read = RImageLibrary::ImportImage(buffer);
    ASSERT_TRUE(read);
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 5; ++x) {
        EXPECT_NEAR(read->GetPixelColor(x, y).GetRed(), image.GetPixelColor(x, y).GetRed(), c.tolerance);
        EXPECT_NEAR(read->GetPixelColor(x, y).GetBlue(), image.GetPixelColor(x, y).GetBlue(), c.tolerance);
      }
    // Only a path saved in the file would give the picture one, and these exports have none.
    EXPECT_EQ(read->GetRPath(), nullptr);
  }
  for (EImageFormat unsupported : {kImageFormatFlashPix, kImageFormatVector, kImageFormatMetafile}) {
    RBuffer buffer;
    EXPECT_FALSE(RImageLibrary::ExportImage(image, buffer, unsupported));
    EXPECT_EQ(RImageLibrary::GetLastException(), kErrUnsupportedFormat);
  }
  // The signature with two more bytes is enough: the check looks at the head of the data and
  // doesn't need a complete picture.
  const uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  EXPECT_TRUE(RImageLibrary::IsGifFile(RBuffer(gif, sizeof gif)));
}

TEST(ImageLibraryTest, FilesAndDamagedData) {
  zyl::testing::TemporaryFolder folder;
  const std::string path = folder.Path() + "/prova.png";
  ASSERT_TRUE(RImageLibrary::ExportImage(Pattern(4, 4), path.c_str(), kImageFormatPNG));
  EXPECT_TRUE(RImageLibrary::IsFileSupported(path.c_str()));
  EXPECT_EQ(RImageLibrary::GetImageFormat(path.c_str()), kImageFormatPNG);
  EXPECT_EQ(RImageLibrary::GetImageDimensions(path.c_str()), RIntSize(4, 4));
  // The preview keeps the proportions inside the given size: 4 by 4 into 2 by 3 is limited by the
  // width, so the factor is 0.5 and the result 2 by 2.
  const auto preview = RImageLibrary::ImportPreviewImage(path.c_str(), RIntSize(2, 3));
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->GetWidthInPixels(), 2);
  EXPECT_EQ(preview->GetHeightInPixels(), 2);

  EXPECT_FALSE(RImageLibrary::ImportImage((folder.Path() + "/assente.png").c_str()));
  EXPECT_EQ(RImageLibrary::GetLastException(), kErrPathNotFound);
  RBuffer png;
  RImageLibrary::ExportImage(Pattern(4, 4), png, kImageFormatPNG);
  // The first half still holds the PNG signature, so the format is recognised and the failure is
  // reported as damage. Data without a known signature gives the unsupported format error instead.
  const RBuffer truncated(png.GetBuffer(), png.GetBufferSize() / 2);
  EXPECT_FALSE(RImageLibrary::ImportImage(truncated));
  EXPECT_EQ(RImageLibrary::GetLastException(), kErrDamagedFile);
  const uint8_t text[] = "not a picture";
  EXPECT_FALSE(RImageLibrary::ImportImage(RBuffer(text, sizeof text)));
  EXPECT_EQ(RImageLibrary::GetLastException(), kErrUnsupportedFormat);
  // Unrecognised data has the default size as its dimensions, so a caller can test for that
  // instead of handling an exception.
  EXPECT_EQ(RImageLibrary::GetImageDimensions(RBuffer(text, sizeof text)), RIntSize());
}

// High byte first, the order of both JPEG segment lengths and the saved path's fields: 2000
// becomes 07 D0.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, uint16_t(v >> 16));
  Put16(out, uint16_t(v));
}
// Coordinates are fixed point with 24 fraction bits, and the vertical one is stored first. One
// half becomes 8388608, or 00 80 00 00, and going through a signed integer keeps negative
// positions valid.
void PutPoint(std::vector<uint8_t>& out, double horizontal, double vertical) {
  Put32(out, uint32_t(int32_t(std::lround(vertical * 16777216))));
  Put32(out, uint32_t(int32_t(std::lround(horizontal * 16777216))));
}

// A JPEG whose APP13 segment holds a saved path of straight knots.
RBuffer JpegWithPath(const std::vector<std::pair<double, double>>& knots) {
  // Path records are 26 bytes each: a two byte selector and 24 bytes of content. Two leading
  // records come before one record for every knot.
  std::vector<uint8_t> records;
  Put16(records, 6);
  // The fill rule record is padded with zeros to its full 26 bytes, and the resize to 52 below
  // does the same for the record with the knot count.
  records.resize(26, 0);
  Put16(records, 0);
  Put16(records, uint16_t(knots.size()));
  records.resize(52, 0);
  for (const auto& [h, v] : knots) {
    Put16(records, 2);
    // A knot is a control point, its anchor and another control point. Giving all three the same
    // place makes the sides straight, and 2 + 3 * 8 fills the record exactly.
    for (int i = 0; i < 3; ++i) PutPoint(records, h, v);
  }
  // The end of the literal includes its terminating zero, which belongs to the segment's
  // identifier and makes it 14 bytes long.
  std::vector<uint8_t> segment(std::begin("Photoshop 3.0"), std::end("Photoshop 3.0"));
  const char* eightBim = "8BIM";
  segment.insert(segment.end(), eightBim, eightBim + 4);
  Put16(segment, 2000);
  // The name is stored with its length in front. Length and name together must take an even number
  // of bytes, or a padding byte would have to follow.
  segment.push_back(7);
  const char* name = "OUTLINE";
  segment.insert(segment.end(), name, name + 7);  // 1 + 7 bytes: even already
  // The size covers the records alone: for three knots 5 * 26 = 130, which is even and needs no
  // padding.
  Put32(segment, uint32_t(records.size()));
  segment.insert(segment.end(), records.begin(), records.end());

  std::vector<uint8_t> jpeg;
  win::image::Dib dib = win::image::Dib::Create(100, 94, 24);
  EXPECT_EQ(win::image::WriteJpeg(dib, 80, jpeg), win::image::Status::ok);
  std::vector<uint8_t> app13{0xFF, 0xED};
  // A JPEG segment length counts its own two bytes but not the marker before it.
  Put16(app13, uint16_t(segment.size() + 2));
  app13.insert(app13.end(), segment.begin(), segment.end());
  // The segment goes straight after the two byte start marker, ahead of everything the encoder
  // wrote.
  jpeg.insert(jpeg.begin() + 2, app13.begin(), app13.end());
  return RBuffer(jpeg.data(), uint32_t(jpeg.size()));
}

TEST(ImageLibraryTest, JpegSavedPathBecomesTheClippingPath) {
  // The triangle of the crop shapes: (1, 1), (0.5, 0), (0, 1) as (horizontal, vertical).
  const auto image = RImageLibrary::ImportImage(JpegWithPath({{1, 1}, {0.5, 0}, {0, 1}}));
  ASSERT_TRUE(image);
  ASSERT_NE(image->GetRPath(), nullptr);
  EXPECT_TRUE(image->PathFromImport());
  // A path that came with the file can't be deleted from the picture.
  EXPECT_FALSE(image->DeleteRPath());
  const std::vector<RRealPoint>& points = image->GetRPath()->GetPoints();
  // One starting point, then two control points and an anchor for each of the three sides. The
  // anchors are therefore at 0, 3, 6 and 9, and the last repeats the first to close the path.
  ASSERT_EQ(points.size(), 1u + 3 * 3);
  // Anchors in pixels with y growing upwards: (100, 0), (50, 94), (0, 0).
  EXPECT_EQ(points[0], RRealPoint(100, 0));
  EXPECT_EQ(points[3], RRealPoint(50, 94));
  EXPECT_EQ(points[6], RRealPoint(0, 0));
  EXPECT_EQ(points[9], RRealPoint(100, 0));
  // The base is 100 and each slanted side about 106.47, so the whole outline is about 312.94 long.
  EXPECT_NEAR(image->GetRPath()->GetLength(), 100 + 2 * std::hypot(50.0, 94.0), 0.01);
  // Without the option the path is not read.
  const auto plain = RImageLibrary::ImportImage(JpegWithPath({{1, 1}, {0, 1}}), 0);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->GetRPath(), nullptr);
  // A knot count that runs past the block leaves no path.
  RBuffer damaged = JpegWithPath({{1, 1}, {0, 1}});
  RPath path;
  const uint8_t* bytes = damaged.GetBuffer();
  std::vector<uint8_t> copy(bytes, bytes + damaged.GetBufferSize());
  // The terms are the start marker, segment marker and length, identifier, signature, resource
  // number, name, size and first record. The final 3 skips the selector and the count's high byte,
  // so the count changes from 2 to 200.
  copy[2 + 4 + 14 + 4 + 2 + 8 + 4 + 26 + 3] = 200;  // the subpath's knot count
  EXPECT_FALSE(RImageLibrary::ReadJpegClippingPath(copy.data(), copy.size(), 100, 94, path));
}

TEST(ImageLibraryTest, RotateCropAndToneFilters) {
  const RBitmapImage image = Pattern(3, 2);
  RBitmapImage turned, mask;
  // The angle is in radians, and the float is only close to a quarter turn, so the new size and
  // the source pixels have to come out right despite rounding.
  ASSERT_TRUE(RImageLibrary::Rotate(image, turned, mask, 3.14159265f / 2));
  ASSERT_EQ(turned.GetWidthInPixels(), 2);
  ASSERT_EQ(turned.GetHeightInPixels(), 3);
  // Counterclockwise: the top-right pixel comes to the top-left.
  EXPECT_EQ(turned.GetPixelColor(0, 0), image.GetPixelColor(2, 0));
  EXPECT_EQ(turned.GetPixelColor(1, 0), image.GetPixelColor(2, 1));
  EXPECT_EQ(turned.GetPixelColor(0, 2), image.GetPixelColor(0, 0));
  // The mask has one bit per pixel: black where the turned picture covers the result, white where
  // nothing of it falls.
  EXPECT_EQ(mask.GetBitDepth(), 1);
  EXPECT_EQ(mask.GetPixelColor(1, 1), RSolidColor(kBlack));
  RBitmapImage square = Pattern(10, 10), diamond, diamondMask;
  ASSERT_TRUE(RImageLibrary::Rotate(square, diamond, diamondMask, 3.14159265f / 4));
  // The diagonal of a square of 10 is about 14.14, which gives 14 pixels.
  EXPECT_EQ(diamond.GetWidthInPixels(), 14);
  EXPECT_EQ(diamondMask.GetPixelColor(0, 0), RSolidColor(kWhite));  // corner outside the picture
  EXPECT_EQ(diamondMask.GetPixelColor(7, 7), RSolidColor(kBlack));
  EXPECT_EQ(diamond.GetPixelColor(0, 0), RSolidColor(kWhite));

  RBitmapImage cropped = Pattern(4, 2);
  // The arguments are fractions of the picture: start, then extent. Half of 4 columns starts at
  // column 2 and is 2 wide, so the new column 0 is the old column 2. The picture is changed in
  // place.
  ASSERT_TRUE(RImageLibrary::Crop(cropped, 0.5f, 0.0f, 0.5f, 1.0f));
  EXPECT_EQ(cropped.GetWidthInPixels(), 2);
  EXPECT_EQ(cropped.GetPixelColor(0, 1), Pattern(4, 2).GetPixelColor(2, 1));

  RBitmapImage black;
  black.Initialize(3, 3, 24);
  RBitmapImage tinted = black;
  // A tint of 50 goes halfway to white: 127.5 from black, rounded up to 128. The calls that follow
  // each work on the result of the one before.
  RImageLibrary::Tint(tinted, 50);
  EXPECT_EQ(tinted.GetPixelColor(1, 1), RSolidColor(128, 128, 128));
  RImageLibrary::Contrast(tinted, 0);
  EXPECT_EQ(tinted.GetPixelColor(1, 1), RSolidColor(128, 128, 128));
  RImageLibrary::Brighten(tinted, 100);
  EXPECT_EQ(tinted.GetPixelColor(1, 1), RSolidColor(kWhite));
  RImageLibrary::Sharpen(tinted, 4);  // a flat picture has nothing to sharpen
  EXPECT_EQ(tinted.GetPixelColor(0, 0), RSolidColor(kWhite));

  RBitmapImage dot = black, blurred;
  dot.SetPixelColor(1, 1, RSolidColor(kWhite));
  ASSERT_TRUE(RImageLibrary::Blur(dot, blurred, 1, 1));
  EXPECT_EQ(blurred.GetPixelColor(1, 1), RSolidColor(28, 28, 28));  // 255 / 9
  // The corner's window repeats the edges but still holds the white dot once, so it gets the same
  // ninth as the centre.
  EXPECT_EQ(blurred.GetPixelColor(0, 0), RSolidColor(28, 28, 28));
  EXPECT_EQ(dot.GetPixelColor(0, 0), RSolidColor(kBlack));  // the source stays

  // The levels of this picture are the opacity: 255 replaces the target, 128 mixes about half and
  // the untouched pixels, at 0, leave it alone.
  RBitmapImage alpha;
  alpha.Initialize(2, 2, 8);
  alpha.SetPixelColor(0, 0, RSolidColor(255, 255, 255));
  alpha.SetPixelColor(1, 0, RSolidColor(128, 128, 128));
  RBitmapImage target = black;
  // The point is where the top-left of the alpha picture lands, so its four pixels cover columns
  // and rows 1 and 2 of the target.
  ASSERT_TRUE(RImageLibrary::AlphaBlend(target, RSolidColor(kRed), alpha, RIntPoint(1, 1)));
  EXPECT_EQ(target.GetPixelColor(1, 1), RSolidColor(kRed));
  EXPECT_EQ(target.GetPixelColor(2, 1), RSolidColor(128, 0, 0));
  EXPECT_EQ(target.GetPixelColor(1, 2), RSolidColor(kBlack));
  EXPECT_EQ(target.GetPixelColor(0, 0), RSolidColor(kBlack));
}

// Catches a running sum that drifts from the window's own average, at the edges (which
// repeat) and for windows wider than the picture.
TEST(ImageLibraryTest, BlurIsTheAverageOfEachWindowWithTheEdgesRepeated) {
  RBitmapImage source;
  source.Initialize(7, 5, 24);
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 7; ++x)
      source.SetPixelColor(x, y, RSolidColor(uint8_t(x * 37 + y * 11), uint8_t(255 - x * y * 5), uint8_t((x + y) % 3 * 90)));
  // Radius and number of passes. Radius 6 already makes a window of 13 for a picture 7 wide, and
  // 20 makes one of 41, so most of the window is repeated edge.
  const std::pair<int32_t, int> cases[] = {{1, 1}, {2, 2}, {6, 1}, {20, 1}};
  for (const auto& [radius, passes] : cases) {
    // The direct filter: each axis in turn, every pass.
    std::vector<RSolidColor> pixels;
    for (int32_t y = 0; y < 5; ++y)
      for (int32_t x = 0; x < 7; ++x) pixels.push_back(source.GetPixelColor(x, y));
    const auto channel = [](const RSolidColor& color, int c) {
      return c == 0 ? color.GetRed() : c == 1 ? color.GetGreen() : color.GetBlue();
    };
    for (int pass = 0; pass < passes; ++pass)
      for (int axis = 0; axis < 2; ++axis) {
        // Results go into a copy, because neighbours still to be averaged need the values from
        // before this step.
        std::vector<RSolidColor> next = pixels;
        for (int32_t y = 0; y < 5; ++y)
          for (int32_t x = 0; x < 7; ++x) {
            int sums[3] = {};
            for (int32_t k = -radius; k <= radius; ++k) {
              // Positions outside are moved to the nearest edge. For x = 0 and radius 2 the
              // columns read are 0, 0, 0, 1 and 2, while the other coordinate stays fixed.
              const int32_t sx = axis == 0 ? std::clamp(x + k, 0, 6) : x, sy = axis == 1 ? std::clamp(y + k, 0, 4) : y;
              for (int c = 0; c < 3; ++c) sums[c] += channel(pixels[size_t(sy * 7 + sx)], c);
            }
            uint8_t level[3];
            // Repeated pixels count too, so the divisor is the full window width. Each axis is
            // rounded to whole levels before the next, and the library has to round at the same
            // points for the exact comparison below.
            for (int c = 0; c < 3; ++c) level[c] = uint8_t(std::clamp(std::lround(double(sums[c]) / (2 * radius + 1)), 0L, 255L));
            next[size_t(y * 7 + x)] = RSolidColor(level[0], level[1], level[2]);
          }
        pixels = next;
      }
    RBitmapImage blurred;
    ASSERT_TRUE(RImageLibrary::Blur(source, blurred, radius, passes));
    for (int32_t y = 0; y < 5; ++y)
      for (int32_t x = 0; x < 7; ++x)
        EXPECT_EQ(blurred.GetPixelColor(x, y), pixels[size_t(y * 7 + x)]) << radius << " " << x << "," << y;
  }
}

TEST(ImageLibraryTest, BitDepthChangesKeepColours) {
  RBitmapImage image;
  image.Initialize(2, 1, 24);
  image.SetPixelColor(0, 0, RSolidColor(kRed));
  image.SetPixelColor(1, 0, RSolidColor(200, 200, 200));
  RBitmapImage eight = image;
  ASSERT_TRUE(RImageLibrary::ChangeBitDepth(eight, 8));
  EXPECT_EQ(eight.GetBitDepth(), 8);
  EXPECT_EQ(eight.GetPixelColor(0, 0), RSolidColor(kRed));
  // Eight bit pixels take their colours from a limited set: pure red is in it, while a grey may
  // move to a near level.
  EXPECT_NEAR(eight.GetPixelColor(1, 0).GetRed(), 200, 4);
  RBitmapImage one = image;
  // With one bit a pixel becomes black or white by its brightness, so the light grey turns white.
  ASSERT_TRUE(RImageLibrary::ChangeBitDepth(one, 1));
  EXPECT_EQ(one.GetPixelColor(0, 0), RSolidColor(kBlack));  // red is dark
  EXPECT_EQ(one.GetPixelColor(1, 0), RSolidColor(kWhite));
  ASSERT_TRUE(RImageLibrary::ChangeBitDepth(eight, 24));
  EXPECT_EQ(eight.GetPixelColor(0, 0), RSolidColor(kRed));
  RBitmapImage empty;
  // A picture without pixels can't be converted; the call fails and gives a reason of its own.
  EXPECT_FALSE(RImageLibrary::ChangeBitDepth(empty, 24));
  EXPECT_EQ(RImageLibrary::GetLastException(), kErrGraphicDataInvalid);
}

}  // namespace

#include "RDcDrawingSurface.h"
#include "ROffscreenDrawingSurface.h"
#include "RVectorImage.h"

namespace {

TEST(BitmapRenderTest, MaskTransparencyAndClippingPath) {
  RBitmapImage target;
  target.Initialize(8, 8, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&target);
  // Green appears in neither source picture, so a green pixel afterwards is one that drawing left
  // untouched.
  surface.SetFillColor(RColor(kGreen));
  surface.FillRectangle(RIntRect(0, 0, 8, 8));

  RBitmapImage red;
  red.Initialize(2, 2, 24);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 2; ++x) red.SetPixelColor(x, y, RSolidColor(kRed));
  red.SetPixelColor(1, 1, RSolidColor(kWhite));
  // Each source pixel covers 2 by 2 pixels of the target, so the white one at (1, 1) would land on
  // columns and rows 2 and 3.
  red.RenderTransparent(surface, RIntRect(0, 0, 4, 4), RSolidColor(kWhite));
  EXPECT_EQ(target.GetPixelColor(0, 0), RSolidColor(kRed));
  EXPECT_EQ(target.GetPixelColor(3, 3), RSolidColor(kGreen));  // the white pixel left out

  // A triangle path in image pixels, y up: only the lower-left half is drawn.
  RBitmapImage blue;
  blue.Initialize(4, 4, 24);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) blue.SetPixelColor(x, y, RSolidColor(kBlue));
  RPath triangle;
  const RIntPoint corners[] = {{0, 0}, {4, 0}, {0, 4}};
  ASSERT_TRUE(triangle.Define(corners, 3, 1, true));
  // The picture is moved to the bottom-right quarter. The triangle's corner at (0, 0) lands at its
  // lower left, so (4, 7) is inside the path and (7, 4) lies beyond the slanted side.
  blue.RenderAsObject(surface, R2dTransform::Translation(4, 4), triangle);
  EXPECT_EQ(target.GetPixelColor(4, 7), RSolidColor(kBlue));
  EXPECT_EQ(target.GetPixelColor(7, 4), RSolidColor(kGreen));
  surface.ReleaseImage();
}

TEST(VectorImageTest, DrawnIntoARectangleAndMirrored) {
  // The shape fills the left half of a 10 by 10 picture, which drawing enlarges to 20 by 20, so
  // red ends before column 10.
  RVectorImage picture(RRealSize(10, 10));
  RPath left;
  ASSERT_TRUE(left.Define(RRealRect(0, 0, 5, 10)));
  picture.AddShape(left, kFilled, RColor(kRed), RColor());
  RBitmapImage image;
  image.Initialize(20, 20, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  surface.FillRectangle(RIntRect(0, 0, 20, 20));
  picture.Render(surface, RIntRect(0, 0, 20, 20));
  EXPECT_EQ(image.GetPixelColor(2, 10), RSolidColor(kRed));
  EXPECT_EQ(image.GetPixelColor(15, 10), RSolidColor(kWhite));
  // The surface is cleared before the second drawing, or the red of the first would still be on
  // the left.
  surface.FillRectangle(RIntRect(0, 0, 20, 20));
  // Only the horizontal direction is mirrored: the same shape now falls in the right half, without
  // any change to the stored path.
  picture.SetMirrored(true, false);
  picture.Render(surface, RIntRect(0, 0, 20, 20));
  EXPECT_EQ(image.GetPixelColor(2, 10), RSolidColor(kWhite));
  EXPECT_EQ(image.GetPixelColor(15, 10), RSolidColor(kRed));
  surface.ReleaseImage();

  const uint8_t metafile[] = {1, 0, 9, 0};
  EXPECT_THROW(picture.Paste(3, metafile, sizeof metafile), YException);
  try {
    picture.Import(metafile, sizeof metafile);
  } catch (YException code) {
    EXPECT_EQ(code, kErrUnsupportedFormat);
  }
  // The refused data must not remove the shape added before or leave another behind.
  EXPECT_EQ(picture.GetShapeCount(), 1u);
}

}  // namespace

namespace {

TEST(ImageLibraryTest, TransformAndPaletteFile) {
  const RBitmapImage image = Pattern(3, 2);
  RBitmapImage scaled, mask;
  // The width doubles and the rows swap: (5, 0) comes from column 5 / 2 = 2 of the bottom row. A
  // negative scale must still give a positive height.
  ASSERT_TRUE(RImageLibrary::Transform(image, scaled, mask, R2dTransform::Scaling(2, -1)));  // mirrored
  ASSERT_EQ(scaled.GetWidthInPixels(), 6);
  ASSERT_EQ(scaled.GetHeightInPixels(), 2);
  EXPECT_EQ(scaled.GetPixelColor(5, 0), image.GetPixelColor(2, 1));
  EXPECT_EQ(scaled.GetPixelColor(0, 1), image.GetPixelColor(0, 0));
  // A zero scale leaves no width and can't be inverted to find source pixels, so the call fails.
  EXPECT_FALSE(RImageLibrary::Transform(image, scaled, mask, R2dTransform::Scaling(0, 1)));

  zyl::testing::TemporaryFolder folder;
  const std::string path = folder.File("tavolozza.pltt");
  ASSERT_TRUE(RImageLibrary::WritePlttData(image, path.c_str()));
  // Binary mode keeps the bytes as they are; a translation of line ends would change the size
  // checked below.
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // 256 entries of four bytes each.
  ASSERT_EQ(bytes.size(), 1024u);
  // Entry 5 of the cube is (r 0, g 0, b 255), stored blue first.
  EXPECT_EQ(uint8_t(bytes[20]), 255);
  // Entry 5 starts at byte 5 * 4 = 20, and its red is two bytes further on.
  EXPECT_EQ(uint8_t(bytes[22]), 0);
}

}  // namespace

namespace {

// Catches a picture sized at 96 to the inch whatever its file says, a resolution lost
// by a copy, a filter or the document's re-encoding, and one kept where there was none.
TEST(ImageLibraryTest, SizeInLogicalUnitsFollowsTheFilesResolution) {
  RBitmapImage image = Pattern(600, 300);
  // An inch is 1440 units, so at 96 to the inch a pixel takes 15: 600 * 15 = 9000 and 300 * 15 =
  // 4500.
  EXPECT_EQ(image.GetSizeInLogicalUnits(), RRealSize(9000, 4500));  // the screen's 96
  // Different values across and down reveal a swap of the two: 600 / 300 and 300 / 150 are both
  // two inches, or 2880 units.
  image.SetResolution(RRealSize(300, 150));
  EXPECT_EQ(image.GetSizeInLogicalUnits(), RRealSize(2880, 2880));
  for (EImageFormat format : {kImageFormatBMP, kImageFormatPNG, kImageFormatJPEG, kImageFormatTIFF}) {
    SCOPED_TRACE(format);
    RBuffer buffer;
    ASSERT_TRUE(RImageLibrary::ExportImage(image, buffer, format));
    auto read = RImageLibrary::ImportImage(buffer);
    ASSERT_TRUE(read);
    // A unit of tolerance is needed because PNG and BMP store whole pixels per metre, and 300 to
    // the inch isn't a whole number of those.
    EXPECT_NEAR(read->GetSizeInLogicalUnits().width, 2880, 1);
    EXPECT_NEAR(read->GetSizeInLogicalUnits().height, 2880, 1);
    RBitmapImage copy = *read;
    ASSERT_TRUE(RImageLibrary::ChangeBitDepth(copy, 8));
    ASSERT_TRUE(RImageLibrary::Crop(copy, 0, 0, 0.5f, 1));
    // Half of the 600 columns at 300 to the inch is one inch. The result is right only if the
    // copy, the depth change and the crop each keep the resolution.
    EXPECT_NEAR(copy.GetSizeInLogicalUnits().width, 1440, 1);
    EXPECT_NEAR(copy.GetSizeInLogicalUnits().height, 2880, 1);
  }
  RBuffer plain;
  // This picture never had a resolution set, so after reading it must fall back to the screen's
  // value.
  ASSERT_TRUE(RImageLibrary::ExportImage(Pattern(600, 300), plain, kImageFormatPNG));
  EXPECT_EQ(RImageLibrary::ImportImage(plain)->GetSizeInLogicalUnits(), RRealSize(9000, 4500));
}

}  // namespace
