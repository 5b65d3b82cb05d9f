// Pictures of either kind through the image library: the vector pictures' stored
// form, transforms that keep alpha and filter when they shrink, crops, text sizes of
// pens.
#include <gtest/gtest.h>

#include "FrameworkErrors.h"
#include "RDrawingSurface.h"
#include "RImageLibrary.h"
#include "RVectorImage.h"

namespace {

RVectorImage Triangle() {
  RVectorImage picture(RRealSize(2880, 1440));
  RPath path;
  EXPECT_TRUE(path.Define(std::vector<EPathOperator>{kMoveTo, kLine, EPathOperator(2), kClose, kEnd},
                          std::vector<RRealPoint>{{0, 0}, {2880, 0}, {0, 1440}}));
  picture.AddShape(path, kFilledAndStroked, RColor(RSolidColor(10, 200, 30)), RColor(RSolidColor(0, 0, 0)));
  picture.SetMirrored(true, false);
  return picture;
}

TEST(ImagePicturesTest, VectorPicturesAreStoredAsFormatNine) {
  const RVectorImage picture = Triangle();
  RBuffer stored;
  ASSERT_TRUE(RImageLibrary::ExportImage(static_cast<const RImage&>(picture), stored, kImageFormatVector));
  EXPECT_EQ(RImageLibrary::GetImageFormat(stored), kImageFormatVector);
  std::unique_ptr<RImage> read = RImageLibrary::ImportPicture(stored);
  auto* vector = dynamic_cast<RVectorImage*>(read.get());
  ASSERT_NE(vector, nullptr);
  EXPECT_EQ(vector->GetShapeCount(), 1u);
  EXPECT_EQ(vector->GetFrameSize(), RRealSize(2880, 1440));
  EXPECT_TRUE(vector->IsMirroredHorizontally());
  EXPECT_FLOAT_EQ(vector->GetWidthInInches(), 2.0f);
  RBuffer again;
  ASSERT_TRUE(RImageLibrary::ExportImage(static_cast<const RImage&>(*vector), again, kImageFormatVector));
  EXPECT_EQ(again, stored);

  // Cut short at every length, or with a damaged count, it is refused with a code.
  for (uint32_t length = 4; length < stored.GetBufferSize(); length += 7) {
    EXPECT_EQ(RImageLibrary::ImportPicture(RBuffer(stored.GetBuffer(), length)), nullptr) << length;
    EXPECT_EQ(RImageLibrary::GetLastException(), kErrDamagedFile) << length;
  }
  RBuffer damaged = stored;
  damaged.GetBuffer()[18] = 0xFF;  // the high byte of the shape count
  EXPECT_EQ(RImageLibrary::ImportPicture(damaged), nullptr);
  // Points far outside the frame would stretch beyond any surface: damaged data.
  RVectorImage farOut(RRealSize(100, 100));
  RPath spike;
  ASSERT_TRUE(spike.Define(std::vector<EPathOperator>{kMoveTo, kLine, EPathOperator(1), kEnd},
                           std::vector<RRealPoint>{{0, 0}, {1.5e20f, 10}}));
  farOut.AddShape(spike, kStroked, RColor(), RColor(RSolidColor(0, 0, 0)));
  RBuffer spiked;
  ASSERT_TRUE(RImageLibrary::ExportImage(static_cast<const RImage&>(farOut), spiked, kImageFormatVector));
  EXPECT_EQ(RImageLibrary::ImportPicture(spiked), nullptr);
  EXPECT_EQ(RImageLibrary::GetLastException(), kErrDamagedFile);
  // Bitmaps are not written as format 9, vector pictures in no other format.
  EXPECT_FALSE(RImageLibrary::ExportImage(static_cast<const RImage&>(picture), again, kImageFormatPNG));
  EXPECT_EQ(RImageLibrary::GetLastException(), kErrUnsupportedFormat);
  RBitmapImage bitmap;
  bitmap.Initialize(4, 4, 24);
  EXPECT_FALSE(RImageLibrary::ExportImage(static_cast<const RImage&>(bitmap), again, kImageFormatVector));
  EXPECT_EQ(RImageLibrary::ImportImage(stored), nullptr);
}

TEST(ImagePicturesTest, TransformKeepsAlphaInTheMaskAndAveragesWhenShrinking) {
  // Left half transparent, right half opaque: stripes of black and white, two
  // columns wide.
  RBitmapImage source;
  source.Initialize(40, 20, 32);
  for (int32_t y = 0; y < 20; ++y) {
    uint8_t* row = source.GetRawData() + size_t(y) * size_t(source.GetRowBytes());
    for (int32_t x = 0; x < 40; ++x) {
      const uint8_t level = (x / 2) % 2 == 0 ? 0 : 255;
      row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = level;
      row[4 * x + 3] = x < 20 ? 0 : 255;
    }
  }
  RBitmapImage destination, mask;
  ASSERT_TRUE(RImageLibrary::Transform(source, destination, mask, R2dTransform::Scaling(0.25f, 0.25f)));
  ASSERT_EQ(destination.GetWidthInPixels(), 10);
  ASSERT_EQ(destination.GetHeightInPixels(), 5);
  EXPECT_EQ(mask.GetPixelColor(1, 2), RSolidColor(kWhite));  // transparent: left out
  EXPECT_EQ(mask.GetPixelColor(8, 2), RSolidColor(kBlack));  // opaque: drawn
  const RSolidColor grey = destination.GetPixelColor(8, 2);
  EXPECT_NEAR(grey.GetRed(), 128, 3);  // the stripes averaged, not one of them picked
  // Enlarging keeps the nearest pixel.
  ASSERT_TRUE(RImageLibrary::Transform(source, destination, mask, R2dTransform::Scaling(2, 2)));
  EXPECT_EQ(destination.GetPixelColor(42, 3), RSolidColor(kBlack));  // source column 21
  EXPECT_EQ(destination.GetPixelColor(44, 3), RSolidColor(kWhite));  // source column 22

  // A crop of a 32-bit picture keeps its alpha.
  RBitmapImage cropped = source;
  ASSERT_TRUE(RImageLibrary::Crop(cropped, 0.25f, 0, 0.5f, 1));
  EXPECT_EQ(cropped.GetBitDepth(), 32);
  EXPECT_EQ(cropped.GetWidthInPixels(), 20);
  EXPECT_EQ(cropped.GetRawData()[3], 0);
  EXPECT_EQ(cropped.GetRawData()[4 * 19 + 3], 255);
}

TEST(ImagePicturesTest, PenWidthsFollowTheTransformsScale) {
  EXPECT_EQ(TransformedPenWidth(100, R2dTransform::Scaling(0.1f, 0.1f)), 10);
  EXPECT_EQ(TransformedPenWidth(100, R2dTransform::Scaling(0.4f, 0.1f)), 25);  // the mean of the two scales
  EXPECT_EQ(TransformedPenWidth(1, R2dTransform::Scaling(0.1f, 0.1f)), 1);
  EXPECT_EQ(TransformedPenWidth(1e30f, R2dTransform()), 1000000);
}

}  // namespace
