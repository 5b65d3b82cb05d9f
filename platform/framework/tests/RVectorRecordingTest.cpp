// Drawing recorded into a vector picture by an off-screen surface, played back, stored
// and written as a placeable Windows metafile that a real metafile player draws alike.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "FrameworkErrors.h"
#include "RImageLibrary.h"
#include "ROffscreenDrawingSurface.h"
#include "RVectorImage.h"
#include "win/detail/safe_save.h"
#include "win/metafile_writer.h"
#include "zyl_testing/shell_command.h"
#include "zyl_testing/temporary_folder.h"

namespace {

// The scene's size in pixels. The metafile player is asked for the same size, so that a sample
// point means the same place in every picture.
constexpr int32_t kWidth = 192, kHeight = 96;

// Four 10 x 10 blocks (red, green over blue, yellow), so that a player that smooths
// a stretched bitmap still shows each colour at its block's middle.
RBitmapImage Checker() {
  RBitmapImage checker;
  checker.Initialize(20, 20, 24);
  const RSolidColor colors[] = {RSolidColor(kRed), RSolidColor(kGreen), RSolidColor(kBlue), RSolidColor(kYellow)};
  // The index counts blocks row by row: pixel (15, 5) gives 0 * 2 + 1, which is green, and pixel
  // (5, 15) gives 1 * 2 + 0, which is blue.
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 20; ++x) checker.SetPixelColor(x, y, colors[(y / 10) * 2 + x / 10]);
  return checker;
}

// A white ground, a red rectangle, a blue ellipse, a thick black line and a stretched
// bitmap.
void DrawScene(RDrawingSurface& surface) {
  // The ground comes first because later shapes cover earlier ones. It also spans the whole area,
  // so the edges of what was drawn are exactly the scene's width and height, which the size check
  // on a recorded picture relies on.
  surface.SetFillColor(RColor(kWhite));
  surface.FillRectangle(RIntRect(0, 0, kWidth, kHeight));
  surface.SetFillColor(RColor(kRed));
  surface.FillRectangle(RIntRect(10, 10, 90, 60));
  surface.SetFillColor(RColor(kBlue));
  surface.FillEllipse(RIntRect(100, 10, 180, 50));
  surface.SetPenColor(RColor(kBlack));
  surface.SetPenWidth(3);
  surface.MoveTo(RIntPoint(10, 85));
  surface.LineTo(RIntPoint(90, 85));
  // The 20 x 20 bitmap is stretched to 40 x 40, so each block covers 20 x 20 pixels. The red one
  // spans 120 to 140 across and 55 to 75 down, with its middle at the sample point (130, 65).
  Checker().Render(surface, RIntRect(120, 55, 160, 95));
}

// Renders the given picture into a fresh bitmap, or draws the scene straight onto it when picture
// is null. The direct drawing is what played back pictures are compared with.
RBitmapImage Drawn(RImage* picture) {
  RBitmapImage image;
  image.Initialize(kWidth, kHeight, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  if (picture) picture->Render(surface, RIntRect(0, 0, kWidth, kHeight));
  else DrawScene(surface);
  surface.ReleaseImage();
  return image;
}

// Draws the same scene with a vector picture as the surface's target, so the calls are recorded as
// shapes and not turned into pixels.
RVectorImage Recorded() {
  ROffscreenDrawingSurface surface;
  RVectorImage picture;
  surface.SetImage(&picture);
  DrawScene(surface);
  // The recording must be closed before the picture is used, and the surface hands back the very
  // picture it was given.
  EXPECT_EQ(surface.ReleaseImage(), &picture);
  return picture;
}

int DifferentPixels(const RBitmapImage& a, const RBitmapImage& b) {
  int different = 0;
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) different += a.GetPixelColor(x, y) != b.GetPixelColor(x, y);
  return different;
}

struct Sample {
  int32_t x, y;
  RSolidColor color;
};
// Each point lies well inside one colour, where smoothing at the edges cannot reach it. The last
// one lies in the gap between the line, the ellipse and the bitmap and must still show the ground.
const Sample kSamples[] = {{5, 5, RSolidColor(kWhite)},    {50, 35, RSolidColor(kRed)},     {140, 30, RSolidColor(kBlue)},
                           {50, 85, RSolidColor(kBlack)},  {130, 65, RSolidColor(kRed)},    {150, 65, RSolidColor(kGreen)},
                           {130, 85, RSolidColor(kBlue)},  {150, 85, RSolidColor(kYellow)}, {95, 75, RSolidColor(kWhite)}};

// A file that cannot be opened gives an empty vector, which then fails the callers' checks of size
// or content.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Reads a little-endian word: the bytes 0x34 0x12 give 0x1234. There is no range check, so at + 1
// must lie within bytes.
uint16_t Word(const std::vector<uint8_t>& bytes, size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); }

TEST(VectorRecordingTest, RecordedDrawingPlaysBackAndIsStoredWhole) {
  RVectorImage picture = Recorded();
  // The two rectangles, the ellipse and the line are the shapes. The bitmap is counted on its own.
  EXPECT_EQ(picture.GetShapeCount(), 4u);
  EXPECT_EQ(picture.GetBitmapCount(), 1u);
  // Without a frame, the picture gets the edges of what was drawn.
  const RIntSize dpi = ROffscreenDrawingSurface().GetDPI();
  EXPECT_NEAR(picture.GetWidthInInches(), float(kWidth) / dpi.width, 1e-4);
  EXPECT_NEAR(picture.GetHeightInInches(), float(kHeight) / dpi.height, 1e-4);

  const RBitmapImage direct = Drawn(nullptr);
  EXPECT_EQ(DifferentPixels(Drawn(&picture), direct), 0);

  RBuffer stored;
  ASSERT_TRUE(RImageLibrary::ExportImage(static_cast<const RImage&>(picture), stored, kImageFormatVector));
  auto read = RImageLibrary::ImportPicture(stored);
  ASSERT_TRUE(read);
  EXPECT_EQ(DifferentPixels(Drawn(read.get()), direct), 0);
  // Cut short anywhere, the stored form is refused.
  for (uint32_t size : {stored.GetBufferSize() / 2, stored.GetBufferSize() - 1})
    EXPECT_FALSE(RImageLibrary::ImportPicture(RBuffer(stored.GetBuffer(), size)));
}

TEST(VectorRecordingTest, SuggestedSizeIsKeptAndRecordingAppends) {
  RVectorImage picture;
  picture.SetSuggestedWidthInInches(3);
  picture.SetSuggestedHeightInInches(2);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&picture);
  DrawScene(surface);
  // The cast chooses the bitmap overload for the null pointer. Attaching nothing still ends the
  // recording into the picture.
  surface.SetImage(static_cast<RBitmapImage*>(nullptr));  // releases
  EXPECT_EQ(surface.GetVectorImage(), nullptr);
  // The frame is in units of 1440 to the inch, so 3 by 2 inches are 4320 by 2880. The suggested
  // size wins over the edges of the drawing.
  EXPECT_EQ(picture.GetFrameSize(), RRealSize(3 * 1440, 2 * 1440));
  surface.SetImage(&picture);
  surface.SetFillColor(RColor(kGreen));
  surface.FillRectangle(RIntRect(0, 0, 5, 5));
  surface.ReleaseImage();
  EXPECT_EQ(picture.GetShapeCount(), 5u);
}

TEST(VectorRecordingTest, MetafileHasAPlaceableHeaderAndPlaysInARealPlayer) {
  zyl::testing::TemporaryFolder folder;
  const std::string path = folder.Path() + "/disegno.wmf";
  const RVectorImage picture = Recorded();
  ASSERT_TRUE(RImageLibrary::ExportImage(picture, path.c_str(), kImageFormatMetafile));
  EXPECT_EQ(RImageLibrary::GetLastException(), kNoImageError);
  const std::vector<uint8_t> bytes = FileBytes(path);
  // The placeable header takes 22 bytes and the metafile header 18, so more than 40 bytes means
  // that records follow. It also keeps every Word call below in range.
  ASSERT_GT(bytes.size(), 40u);
  EXPECT_EQ(RImageLibrary::GetImageFormat(bytes.data(), bytes.size()), kImageFormatMetafile);
  EXPECT_EQ(Word(bytes, 0) | uint32_t(Word(bytes, 2)) << 16, win::metafile::kPlaceableKey);
  uint16_t checksum = 0;
  // The checksum is the exclusive or of the ten words at offsets 0 to 18. The word at 20 holds the
  // result and is left out.
  for (size_t at = 0; at < 20; at += 2) checksum ^= Word(bytes, at);
  EXPECT_EQ(Word(bytes, 20), checksum);
  EXPECT_EQ(win::metafile::PlaceableChecksum(bytes.data()), checksum);
  const RRealSize frame = picture.GetFrameSize();
  EXPECT_EQ(Word(bytes, 10), RoundToLong(frame.width));   // right
  EXPECT_EQ(Word(bytes, 12), RoundToLong(frame.height));  // bottom
  EXPECT_EQ(Word(bytes, 14), 1440);                       // units per inch
  // The metafile header counts the file's words after the placeable header.
  EXPECT_EQ(Word(bytes, 22), 1);
  EXPECT_EQ(Word(bytes, 24), 9);
  // The size is a 32-bit count of 16-bit words, stored low word first. Doubled and added to the 22
  // bytes of the placeable header, it must give the length of the file.
  EXPECT_EQ(22 + 2 * (Word(bytes, 28) | size_t(Word(bytes, 30)) << 16), bytes.size());

  int status = -1;
  zyl_testing::RunCommand("command -v wmf2gd >/dev/null", &status);
  // The header checks above have already run, so without the player only the comparison of pixels
  // is left out.
  if (status != 0) GTEST_SKIP() << "wmf2gd is not installed";
  const std::string png = folder.Path() + "/disegno.png";
  zyl_testing::RunCommand("wmf2gd --maxwidth=" + std::to_string(kWidth) + " --maxheight=" + std::to_string(kHeight) +
                              " --maxsize -t png -o " + zyl_testing::Quoted(png) + " " + zyl_testing::Quoted(path) +
                              " 2>&1",
                          &status);
  ASSERT_EQ(status, 0);
  const auto played = RImageLibrary::ImportImage(png.c_str());
  ASSERT_TRUE(played);
  ASSERT_EQ(played->GetWidthInPixels(), kWidth);
  ASSERT_EQ(played->GetHeightInPixels(), kHeight);
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(testing::Message() << sample.x << "," << sample.y);
    EXPECT_EQ(played->GetPixelColor(sample.x, sample.y), sample.color);
  }
}

TEST(VectorRecordingTest, FailedWritesKeepTheOldFile) {
  zyl::testing::TemporaryFolder folder;
  const std::string path = folder.Path() + "/disegno";
  {
    std::ofstream old(path);
    old << "old";
  }
  const RVectorImage picture = Recorded();
  const RBitmapImage bitmap = Checker();
  const std::pair<const RImage*, EImageFormat> exports[] = {
      {&picture, kImageFormatMetafile}, {&bitmap, kImageFormatTIFF}, {&bitmap, kImageFormatGIF}};
  for (const auto& [image, format] : exports) {
    SCOPED_TRACE(format);
    // Makes the first step of the next save fail as if the disk were full, which the library must
    // report as kErrDiskFull.
    win::detail::FailNthSaveStep(1, ENOSPC);
    EXPECT_FALSE(RImageLibrary::ExportImage(*image, path.c_str(), format));
    // Turned off right after the export, so that the failure set up here cannot hit a later save.
    win::detail::FailNthSaveStep(0, 0);
    EXPECT_EQ(RImageLibrary::GetLastException(), kErrDiskFull);
    EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
  }

  // An empty picture has nothing to write, and a bitmap cannot be written as a metafile. Both are
  // refused with their own error, and the old file stays in place.
  EXPECT_FALSE(RImageLibrary::ExportImage(RVectorImage(), path.c_str(), kImageFormatMetafile));
  EXPECT_EQ(RImageLibrary::GetLastException(), kErrGraphicDataInvalid);
  EXPECT_FALSE(RImageLibrary::ExportImage(Checker(), path.c_str(), kImageFormatMetafile));
  EXPECT_EQ(RImageLibrary::GetLastException(), kErrUnsupportedFormat);
  EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

}  // namespace
