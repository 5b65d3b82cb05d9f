/*
 * Makes the tests' pictures in memory. Bitmaps are filled pixel by pixel and encoded by the image
 * library; for a JPEG with outlines, path records are built as bytes and put into the encoded file
 * as a segment just after its start. The byte writers put the high byte first, as the JPEG and its
 * path records need. Failures in the library are recorded as test failures without stopping the
 * test.
 */
#include "TestPictures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace testing_pictures {

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, uint16_t(v >> 16));
  Put16(out, uint16_t(v));
}
// Writes y before x, each as a signed number with 24 fraction bits: 0.5 becomes 8388608.
void PutPoint(std::vector<uint8_t>& out, const RRealPoint& point) {
  Put32(out, uint32_t(int32_t(std::lround(point.y * 16777216.0))));
  Put32(out, uint32_t(int32_t(std::lround(point.x * 16777216.0))));
}

}  // namespace

RBitmapImage MakeBitmap(int32_t width, int32_t height, int depth,
                        const std::function<RSolidColor(int32_t, int32_t)>& color) {
  RBitmapImage bitmap;
  bitmap.Initialize(width, height, 24);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) bitmap.SetPixelColor(x, y, color(x, y));
  // Pixels are set at 24 bits and converted afterwards, so the colours reach lower depths through
  // the library's own conversion.
  if (depth != 24) EXPECT_TRUE(RImageLibrary::ChangeBitDepth(bitmap, depth));
  return bitmap;
}

RBuffer Encode(const RBitmapImage& bitmap, EImageFormat format) {
  RBuffer data;
  EXPECT_TRUE(RImageLibrary::ExportImage(bitmap, data, format));
  return data;
}

RBuffer JpegWithPaths(int32_t width, int32_t height, const std::vector<std::vector<RRealPoint>>& paths,
                      const std::function<RSolidColor(int32_t, int32_t)>& color) {
  std::vector<uint8_t> segment(std::begin("Photoshop 3.0"), std::end("Photoshop 3.0"));
  // Each path takes the next number, so several paths in one file stay distinct and in order.
  uint16_t id = 2000;
  for (const std::vector<RRealPoint>& knots : paths) {
    std::vector<uint8_t> records;
    // Records are 26 bytes each. Two come before the knots: one of type 6, otherwise zero, and one
    // of type 0 with the knot count. Four knots make 52 + 4 * 26 = 156 bytes.
    Put16(records, 6);
    records.resize(26, 0);
    Put16(records, 0);
    Put16(records, uint16_t(knots.size()));
    records.resize(52, 0);
    for (const RRealPoint& knot : knots) {
      Put16(records, 2);
      // The point and both its control points coincide, which makes the edges straight.
      for (int i = 0; i < 3; ++i) PutPoint(records, knot);
    }
    const char* eightBim = "8BIM";
    segment.insert(segment.end(), eightBim, eightBim + 4);
    Put16(segment, id++);
    segment.push_back(5);
    const char* name = "PATH1";
    segment.insert(segment.end(), name, name + 5);  // 1 + 5 bytes: even already
    Put32(segment, uint32_t(records.size()));
    segment.insert(segment.end(), records.begin(), records.end());
  }
  const RBitmapImage bitmap = MakeBitmap(width, height, 24, color ? color : [](int32_t x, int32_t y) {
    return RSolidColor(uint8_t(40 + x % 100), uint8_t(90 + y % 100), 160);
  });
  RBuffer encoded = Encode(bitmap, kImageFormatJPEG);
  std::vector<uint8_t> jpeg(encoded.GetBuffer(), encoded.GetBuffer() + encoded.GetBufferSize());
  std::vector<uint8_t> app13{0xFF, 0xED};
  // The length counts its own two bytes but not the marker, and has to fit in 16 bits.
  Put16(app13, uint16_t(segment.size() + 2));
  app13.insert(app13.end(), segment.begin(), segment.end());
  // The first two bytes are the JPEG's start marker, which must stay in front.
  jpeg.insert(jpeg.begin() + 2, app13.begin(), app13.end());
  return RBuffer(jpeg.data(), uint32_t(jpeg.size()));
}

RPath Polygon(const std::vector<RRealPoint>& points) {
  // The number after kLine is how many line points follow the starting one: four corners give 3,
  // and kClose draws the last side.
  std::vector<EPathOperator> operators{kMoveTo, kLine, static_cast<EPathOperator>(points.size() - 1), kClose, kEnd};
  RPath path;
  EXPECT_TRUE(path.Define(operators, points));
  return path;
}

}  // namespace testing_pictures
