// JPEG decoding against Debian's djpeg, which uses the same library defaults: the
// 24-bit form must equal `djpeg -bmp` and the 8-bit form `djpeg -colors 256 -bmp`.
#include "jpeg_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "splash_test_support.h"
#include "zyl_testing/peak_allocation.h"

using namespace splash_test;

namespace {

class JpegDecoder : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return folder_.path() + "/" + name; }

  // A JPEG of the pattern made by cjpeg with `options`.
  std::string Jpeg(const std::string& name, int width, int height, const std::string& options) {
    const std::string ppm = File(name + ".ppm");
    const std::string jpeg = File(name + ".jpg");
    WritePpm(ppm, width, height);
    EXPECT_TRUE(MakeJpeg(ppm, jpeg, options)) << "cjpeg " << options;
    return jpeg;
  }

  // djpeg's BMP of `jpeg`; djpeg exits with 2 after warnings (cut data), so only the
  // file it writes counts.
  Bmp Djpeg(const std::string& jpeg, const std::string& options) {
    const std::string bmp = File("djpeg.bmp");
    std::remove(bmp.c_str());
    RunCommand("djpeg " + options + " -bmp -outfile '" + bmp + "' '" + jpeg + "' 2>/dev/null");
    Bmp result;
    EXPECT_TRUE(ReadBmp(bmp, result)) << "djpeg " << options << " " << jpeg;
    return result;
  }

  static dss::DecodedPicture Decode(const std::vector<uint8_t>& data, int depth, int* status) {
    dss::DecodedPicture picture;
    *status = dss::decode_jpeg(data.data(), data.size(), depth, &picture);
    return picture;
  }

  // Pixels, and for 8 bits the colour table, equal those of djpeg's BMP.
  static void ExpectSameAs(const dss::DecodedPicture& picture, int bitCount, const Bmp& bmp) {
    ASSERT_EQ(picture.width, bmp.width);
    ASSERT_EQ(picture.height, bmp.height);
    ASSERT_EQ(bitCount, bmp.bitCount);
    const uint32_t rowSize = (static_cast<uint32_t>(picture.width) * static_cast<uint32_t>(bitCount / 8) + 3) & ~3u;
    ASSERT_EQ(picture.image_size, rowSize * static_cast<uint32_t>(picture.height));
    ASSERT_GE(bmp.pixels.size(), picture.image_size);
    EXPECT_EQ(0, std::memcmp(picture.pixels, bmp.pixels.data(), picture.image_size));
    if (bitCount == 8) {
      ASSERT_GE(bmp.palette.size(), 4 * picture.color_count);
      for (uint32_t i = 0; i < picture.color_count; ++i) {
        const RGBQUAD& entry = picture.color_table[i];
        EXPECT_EQ(entry.rgbBlue, bmp.palette[4 * i]) << "entry " << i;
        EXPECT_EQ(entry.rgbGreen, bmp.palette[4 * i + 1]) << "entry " << i;
        EXPECT_EQ(entry.rgbRed, bmp.palette[4 * i + 2]) << "entry " << i;
      }
    }
  }

  ScopedUserData folder_;
};

struct Sample {
  const char* name;
  int width;
  int height;
  const char* options;
  bool grey;
};

const Sample kSamples[] = {
    {"colour", 37, 23, "-quality 80", false},
    {"tiny", 3, 2, "-quality 95", false},
    {"single", 1, 1, "", false},
    {"progressive", 41, 17, "-progressive", false},
    {"restarts", 50, 9, "-restart 1 -sample 1x1", false},
    {"grey", 29, 13, "-grayscale", true},
    {"grey_progressive", 6, 33, "-grayscale -progressive", true},
};

}  // namespace

// Channel order, bottom-up rows, row padding and quantisation as djpeg has them.
TEST_F(JpegDecoder, MatchesDjpegAtBothDepths) {
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(sample.name);
    const std::string jpeg = Jpeg(sample.name, sample.width, sample.height, sample.options);
    const std::vector<uint8_t> data = ReadFile(jpeg);
    int status = -1;

    dss::DecodedPicture direct = Decode(data, 24, &status);
    ASSERT_EQ(status, dss::decode_ok);
    EXPECT_EQ(direct.color_count, sample.grey ? 256u : 16777216u);
    // Greyscale is always quantised, as djpeg quantises it when asked for colours.
    ExpectSameAs(direct, sample.grey ? 8 : 24, Djpeg(jpeg, sample.grey ? "-colors 256" : ""));
    dss::free_picture(&direct);

    dss::DecodedPicture quantised = Decode(data, 8, &status);
    ASSERT_EQ(status, dss::decode_ok);
    EXPECT_LE(quantised.color_count, 256u);
    ExpectSameAs(quantised, 8, Djpeg(jpeg, "-colors 256"));
    dss::free_picture(&quantised);
  }
}

// A greyscale picture comes back at 8 bits with the grey table, whatever was asked.
TEST_F(JpegDecoder, GreyscaleIsAlwaysEightBitsWithGreyTable) {
  const std::vector<uint8_t> data = ReadFile(Jpeg("grey", 8, 8, "-grayscale"));
  for (int depth : {16, 24, 32}) {
    int status = -1;
    dss::DecodedPicture picture = Decode(data, depth, &status);
    ASSERT_EQ(status, dss::decode_ok);
    EXPECT_EQ(picture.image_size, 64u);
    ASSERT_EQ(picture.color_count, 256u);
    for (int i = 0; i < 256; ++i) {
      EXPECT_EQ(picture.color_table[i].rgbRed, i);
      EXPECT_EQ(picture.color_table[i].rgbGreen, i);
      EXPECT_EQ(picture.color_table[i].rgbBlue, i);
    }
    dss::free_picture(&picture);
  }
}

// Row sizes round to 4 bytes; 16 bits pack 5-5-5 with red on top.
TEST_F(JpegDecoder, RowSizesAndSixteenBitPacking) {
  const std::string ppm = File("red.ppm");
  const std::string jpeg = File("red.jpg");
  WriteFlatPpm(ppm, 3, 2, 255, 0, 0);
  ASSERT_TRUE(MakeJpeg(ppm, jpeg, "-quality 100 -sample 1x1"));
  const std::vector<uint8_t> data = ReadFile(jpeg);
  int status = -1;

  dss::DecodedPicture direct = Decode(data, 32, &status);
  ASSERT_EQ(status, dss::decode_ok);
  EXPECT_EQ(direct.image_size, 24u);  // rows of 9 bytes padded to 12
  EXPECT_EQ(direct.pixels[9], 0);     // padding stays zero
  dss::free_picture(&direct);

  dss::DecodedPicture packed = Decode(data, 16, &status);
  ASSERT_EQ(status, dss::decode_ok);
  EXPECT_EQ(packed.image_size, 16u);  // rows of 6 bytes padded to 8
  EXPECT_EQ(packed.color_count, 65536u);
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < 3; ++x) {
      const uint8_t* word = packed.pixels + row * 8 + x * 2;
      EXPECT_EQ(word[0] | (word[1] << 8), 0x7C00) << row << "," << x;
    }
  }
  dss::free_picture(&packed);
}

// Data cut in the middle of the scan ends as libjpeg ends it after an end-of-image
// marker: the same picture djpeg makes of the cut file.
TEST_F(JpegDecoder, TruncatedFileDecodesLikeDjpeg) {
  std::vector<uint8_t> data = ReadFile(Jpeg("whole", 64, 48, "-quality 90"));
  data.resize(data.size() * 3 / 5);
  const std::string cut = File("cut.jpg");
  WriteFile(cut, data);
  int status = -1;
  dss::DecodedPicture direct = Decode(data, 24, &status);
  ASSERT_EQ(status, dss::decode_ok);
  ExpectSameAs(direct, 24, Djpeg(cut, ""));
  dss::free_picture(&direct);
  dss::DecodedPicture quantised = Decode(data, 8, &status);
  ASSERT_EQ(status, dss::decode_ok);
  ExpectSameAs(quantised, 8, Djpeg(cut, "-colors 256"));
  dss::free_picture(&quantised);
}

// Bad arguments are status 1, decoder errors status 4, and neither leaves a picture.
TEST_F(JpegDecoder, ErrorsLeaveNoPicture) {
  const std::vector<uint8_t> jpeg = ReadFile(Jpeg("ok", 4, 4, ""));
  const std::vector<uint8_t> garbage(200, 0x5A);
  const std::vector<uint8_t> headerOnly(jpeg.begin(), jpeg.begin() + 2);
  struct Case {
    const char* name;
    const uint8_t* data;
    size_t size;
    int depth;
    int status;
  } cases[] = {
      {"depth 4", jpeg.data(), jpeg.size(), 4, dss::decode_bad_argument},
      {"depth 12", jpeg.data(), jpeg.size(), 12, dss::decode_bad_argument},
      {"no data", nullptr, 10, 24, dss::decode_bad_argument},
      {"not a JPEG", garbage.data(), garbage.size(), 24, dss::decode_failed},
      {"only the start marker", headerOnly.data(), headerOnly.size(), 24, dss::decode_failed},
      {"empty", jpeg.data(), 0, 8, dss::decode_failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dss::DecodedPicture picture;
    picture.width = 99;
    EXPECT_EQ(dss::decode_jpeg(c.data, c.size, c.depth, &picture), c.status);
    EXPECT_EQ(picture.pixels, nullptr);
    if (c.status != dss::decode_bad_argument) {
      EXPECT_EQ(picture.width, 0);
    }
  }
  EXPECT_EQ(dss::decode_jpeg(jpeg.data(), jpeg.size(), 24, nullptr), dss::decode_bad_argument);
}

// CMYK pictures have four components per pixel: refused at every depth instead of
// writing rows wider than the buffer's.
TEST_F(JpegDecoder, CmykIsRefused) {
  const std::string ppm = File("cmyk.ppm");
  const std::string jpeg = File("cmyk.jpg");
  WritePpm(ppm, 16, 16);
  if (!RunCommand("convert '" + ppm + "' -colorspace CMYK '" + jpeg + "' 2>/dev/null")) GTEST_SKIP() << "no convert";
  const std::vector<uint8_t> data = ReadFile(jpeg);
  for (int depth : {8, 16, 24}) {
    int status = -1;
    dss::DecodedPicture picture = Decode(data, depth, &status);
    EXPECT_EQ(status, dss::decode_failed) << depth;
    EXPECT_EQ(picture.pixels, nullptr);
  }
}

// A header that names a picture past the decoder's bound is refused before libjpeg
// allocates for it: at 8 bits two-pass quantising would buffer the whole picture
// (tests/data/huge_header.jpg, 65500 x 65500 in a few hundred bytes).
TEST_F(JpegDecoder, PicturePastTheBoundIsRefusedWithLittleMemory) {
  const std::vector<uint8_t> data = ReadFile(std::string(SPLASH_TEST_DATA) + "/huge_header.jpg");
  ASSERT_FALSE(data.empty());
  for (int depth : {8, 16, 24}) {
    SCOPED_TRACE(depth);
    zyl::testing::PeakAllocation peak;
    int status = -1;
    dss::DecodedPicture picture = Decode(data, depth, &status);
    EXPECT_EQ(status, dss::decode_failed);
    EXPECT_EQ(picture.pixels, nullptr);
    if (zyl::testing::PeakAllocation::Available()) EXPECT_LT(peak.Peak(), int64_t{1} << 20);
  }
}

// Inside the bound, libjpeg's memory stays a multiple of the picture returned.
TEST_F(JpegDecoder, MemoryFollowsThePictureSize) {
  const std::vector<uint8_t> data = ReadFile(Jpeg("large", 1024, 768, "-progressive"));
  for (int depth : {8, 24}) {
    SCOPED_TRACE(depth);
    zyl::testing::PeakAllocation peak;
    int status = -1;
    dss::DecodedPicture picture = Decode(data, depth, &status);
    ASSERT_EQ(status, dss::decode_ok);
    if (zyl::testing::PeakAllocation::Available()) EXPECT_LT(peak.Peak(), int64_t{16} * 1024 * 768 + (int64_t{16} << 20));
    dss::free_picture(&picture);
  }
}

TEST_F(JpegDecoder, ReadsFilesWhole) {
  const std::string jpeg = Jpeg("file", 10, 7, "");
  dss::DecodedPicture picture;
  int status = -1;
  ASSERT_TRUE(dss::read_jpeg_file(jpeg.c_str(), 24, &picture, &status));
  EXPECT_EQ(status, dss::decode_ok);
  EXPECT_EQ(picture.width, 10);
  EXPECT_EQ(picture.height, 7);
  dss::free_picture(&picture);

  EXPECT_FALSE(dss::read_jpeg_file(File("absent.jpg").c_str(), 24, &picture, &status));
  EXPECT_EQ(status, -1);
  EXPECT_EQ(picture.pixels, nullptr);
}
