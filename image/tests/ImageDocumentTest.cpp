// The picture document: decoding with the edits, its chunks, pictures that do not
// decode, the stored formats and the render cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#include "FrameworkErrors.h"
#include "ImageTestFixture.h"
#include "RBufferStream.h"
#include "RConfiguration.h"
#include "ROffscreenDrawingSurface.h"
#include "RStorage.h"
#include "TestPictures.h"

namespace {

using testing_pictures::Encode;
using testing_pictures::MakeBitmap;

// Red and green follow the position and blue stays at 128, which leaves room to brighten. The
// casts wrap from 64 on: x = 63 gives 252 and x = 64 gives 0 again.
RSolidColor Gradient(int32_t x, int32_t y) { return RSolidColor(uint8_t(x * 4), uint8_t(y * 4), 128); }

// Loads `data` as the document's picture through SetImageData.
bool Load(RImageDocument& document, const RBuffer& data, uint32_t& error, bool resize = false) {
  // The stream reads from `data`, which has to live until SetImageData returns. With no reference
  // path and `resize` normally off, the bytes go in as they are.
  RBufferStream stream(data.GetBuffer(), data.GetBufferSize());
  RStorage storage(&stream);
  return document.SetImageData(storage, data.GetBufferSize(), error, nullptr, resize);
}

// Null for a document without a picture and also for one with a vector picture, so callers check
// it before use.
RBitmapImage* BitmapOf(RImageDocument& document) { return dynamic_cast<RBitmapImage*>(document.GetImage()); }

// The document drawn whole, at `size` in its units, into a new target of those pixels.
void DrawWhole(RImageDocument& document, RBitmapImage& target, int32_t width, int32_t height, const RRealSize& size) {
  target.Initialize(width, height, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&target);
  // Maps document units to pixels, each axis by itself: 64 pixels for 2880 units is a scale of
  // 1/45.
  document.Render(surface, R2dTransform::Scaling(float(width) / size.width, float(height) / size.height),
                  RIntRect(0, 0, width, height), size);
  // The bitmap belongs to the caller, so the surface lets go of it before it is destroyed.
  surface.ReleaseImage();
}

using ImageDocumentTest = ImageTest;

TEST_F(ImageDocumentTest, ANewDocumentHasNoPictureAndDrawsThePlaceholder) {
  auto document = MakeDocument();
  EXPECT_EQ(*document->GetEditRecord(), RImageEditRecord());
  EXPECT_EQ(document->GetEditRecord()->contrast, 100);
  EXPECT_EQ(document->GetImage(), nullptr);
  // A document with no picture counts as a bitmap one.
  EXPECT_TRUE(document->IsBitmapImage());
  EXPECT_FALSE(document->IsImageChanged());

  RBitmapImage target;
  DrawWhole(*document, target, 64, 64, RRealSize(2880, 2880));
  // The target starts out black, so a single pixel of another colour proves that something was
  // drawn. The look of the placeholder is left open.
  bool drawn = false;
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) drawn = drawn || !(target.GetPixelColor(x, y) == RSolidColor(kBlack));
  EXPECT_TRUE(drawn);
}

TEST_F(ImageDocumentTest, ReloadingAppliesTheEditsByDepth) {
  // The record holds brightness, contrast and sharpness, then the crop's left, top, width and
  // height as fractions. The fifth row tells a width from a right edge: 0.5 of 40 pixels is 20,
  // whereas an edge at 0.5 with the left at 0.25 would leave 10.
  const struct {
    int depth;
    RImageEditRecord edits;
    int decodedDepth;
    int32_t width;
  } kCases[] = {
      {4, RImageEditRecord(), 8, 40},                       // defaults: palette pictures become 8 bits, no crop
      {8, RImageEditRecord{0, 100, 5}, 24, 40},             // sharpening needs true colour
      {8, RImageEditRecord{0, 100, 0, 0, 0, 0.5f, 1}, 24, 20},  // so does a crop
      {24, RImageEditRecord{30, 100, 0}, 24, 40},
      {24, RImageEditRecord{0, 100, 0, 0.25f, 0, 0.5f, 0.5f}, 24, 20},
      {1, RImageEditRecord(), 8, 40},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(testing::Message() << "depth " << row.depth << " sharpness " << row.edits.sharpness);
    auto document = MakeDocument();
    uint32_t error = 0;
    ASSERT_TRUE(Load(*document, Encode(MakeBitmap(40, 30, row.depth, Gradient), kImageFormatBMP), error));
    // The colour is copied out now because the reload replaces the decoded picture; the bitmap is
    // fetched again afterwards for the same reason.
    const RSolidColor before = BitmapOf(*document)->GetPixelColor(5, 5);
    document->SetEditRecord(row.edits);
    document->ReloadImage(nullptr);
    RBitmapImage* bitmap = BitmapOf(*document);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetBitDepth(), row.decodedDepth);
    EXPECT_EQ(bitmap->GetWidthInPixels(), row.width);
    // Blue starts near 128, so brightening has room to show. Rows with brightness 0 are checked
    // for depth and width only.
    if (row.edits.brightness > 0) EXPECT_GT(bitmap->GetPixelColor(5, 5).GetBlue(), before.GetBlue());
  }
}

TEST_F(ImageDocumentTest, ChunksComeBackInOrderWithTheirContent) {
  auto document = MakeDocument("Image");
  uint32_t error = 0;
  // The JPEG brings a triangular path of its own, which is what makes the document write a
  // clipping path chunk.
  ASSERT_TRUE(Load(*document, testing_pictures::JpegWithPaths(60, 40, {{{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.9f}}}),
                   error));
  document->SetEditRecord(RImageEditRecord{10, 120, 2, 0.1f, 0.1f, 0.8f, 0.8f});
  document->SetFrameFillColor(RColor(RSolidColor(10, 20, 30)));

  RChunkStorage storage;
  // The document writes its chunks below the selected one, so a parent is made first. The same
  // parent is then selected again from the root to get at its bytes.
  storage.AddChunk(MakeChunkTag("CMPN"));
  document->Write(storage, kWriteDocument);
  storage.SelectRootChunk();
  storage.Start(MakeChunkTag("CMPN"), false);
  const RBuffer stored = storage.GetCurrentChunkBuffer();
  // Where each chunk's id first appears in the stored tree (either byte order).
  auto position = [&](YChunkTag tag) {
    const std::string bytes(reinterpret_cast<const char*>(stored.GetBuffer()), stored.GetBufferSize());
    const char little[4] = {char(tag), char(tag >> 8), char(tag >> 16), char(tag >> 24)};
    const char big[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
    // npos is the largest size_t, so min returns the byte order that was found and gives npos only
    // when both are missing.
    return std::min(bytes.find(std::string(little, 4)), bytes.find(std::string(big, 4)));
  };
  const size_t data = position(kImageDataChunk), path = position(kImagePathChunk),
               colour = position(kImageFrameColorChunk), clipping = position(kImageClippingPathChunk);
  // One check covers all four chunks: each of the other positions must be smaller than the next,
  // and nothing smaller than a found position can be npos.
  ASSERT_NE(clipping, std::string::npos);
  EXPECT_LT(data, path);
  EXPECT_LT(path, colour);
  EXPECT_LT(colour, clipping);
  EXPECT_EQ(position(kImagePhotoFrameChunk), std::string::npos);

  auto read = RoundTrip(*document);
  EXPECT_EQ(read->GetImageData(), document->GetImageData());
  EXPECT_EQ(read->GetEditRecord()->brightness, 10);
  EXPECT_EQ(read->GetFrameFillColor(), RColor(RSolidColor(10, 20, 30)));
  ASSERT_NE(BitmapOf(*read), nullptr);
  ASSERT_NE(BitmapOf(*read)->GetRPath(), nullptr);
  // The path still counts as the picture's own after the round trip, not as one added in the
  // program.
  EXPECT_TRUE(BitmapOf(*read)->PathFromImport());
}

// Catches a read picture decoded before anything asks for it, bytes changed by a save
// that did not decode them, or a first draw that shows the placeholder instead.
TEST_F(ImageDocumentTest, AReadPictureIsDecodedWhenFirstDrawn) {
  auto document = MakeDocument("Zyl Photo");
  document->SetImage(MakeBitmap(300, 200, 24, Gradient), false, false);
  document->SetEditRecord(RImageEditRecord{10, 120, 0, 0, 0, 1, 1});
  auto read = RoundTrip(*document);
  // HasImage asks without decoding. GetImage would decode the picture itself, so BitmapOf must not
  // be used before the draw.
  EXPECT_FALSE(read->HasImage());
  // SetImage left BMP bytes, and 24-bit pictures are written as JPEG, so this holds only if the
  // first round trip also put the stored bytes into `document`. It also shows that saving an
  // undecoded picture passes its bytes through instead of compressing them again.
  EXPECT_EQ(RoundTrip(*read)->GetImageData(), document->GetImageData());
  EXPECT_FALSE(read->HasImage());

  RBitmapImage target;
  DrawWhole(*read, target, 60, 40, RRealSize(2880, 1920));
  EXPECT_TRUE(read->HasImage());
  ASSERT_NE(BitmapOf(*read), nullptr);
  // The draw needs only 60 x 40 pixels, yet the picture is decoded at its full width.
  EXPECT_EQ(BitmapOf(*read)->GetWidthInPixels(), 300);
  // The edits were applied by the late decode as by an early one.
  document->ReloadImage(nullptr);
  const RBitmapImage* early = BitmapOf(*document);
  ASSERT_NE(early, nullptr);
  // An exact comparison works because both sides decode the same stored bytes with the same edits.
  // It covers whole rows, padding included.
  EXPECT_EQ(0, std::memcmp(early->GetRawData(), BitmapOf(*read)->GetRawData(),
                           size_t(early->GetRowBytes()) * size_t(early->GetHeightInPixels())));
}

TEST_F(ImageDocumentTest, APhotoFrameStaysOneWhateverItWasMadeAs) {
  auto frame = MakeDocument("Photo Frame");
  auto read = RoundTrip(*frame);
  EXPECT_EQ(read->GetComponentType(), "Photo Frame");
  // The reverse case: a plain picture must not turn into a frame by being stored.
  auto image = MakeDocument("Image");
  EXPECT_EQ(RoundTrip(*image)->GetComponentType(), "Image");
}

TEST_F(ImageDocumentTest, BytesThatDoNotDecodeAreKeptAndSavedUnchanged) {
  auto document = MakeDocument();
  uint32_t error = 0;
  const RBuffer good = Encode(MakeBitmap(20, 20, 24, Gradient), kImageFormatPNG);
  ASSERT_TRUE(Load(*document, good, error));
  // A damaged picture read from a file: no error, the placeholder, the bytes kept.
  RBuffer damaged = good;
  // 40 bytes keep the PNG signature and header, 8 + 25 = 33 bytes, so the format is still
  // recognised but the pixels are gone.
  damaged.Resize(40);
  auto carrier = MakeDocument();
  {
    RChunkStorage write;
    write.AddChunk(MakeChunkTag("CMPN"));
    RComponentDocument& base = *carrier;
    // The qualified call skips the picture document's own Write, so that the data chunk can be put
    // together by hand with the damaged bytes.
    base.RComponentDocument::Write(write, kWriteDocument);
    write.AddChunk(kImageDataChunk);
    // The order and widths are those Read expects: three 16-bit edits, four floats for the crop,
    // then the bytes. The values are the defaults, with the whole picture as the crop, so only the
    // damage can stop the decode.
    write << int16_t(0) << int16_t(100) << int16_t(0) << 0.0f << 0.0f << 1.0f << 1.0f << damaged;
    write.SelectRootChunk();
    write.Start(MakeChunkTag("CMPN"), false);
    auto read = MakeDocument();
    ASSERT_NO_THROW(read->Read(write, kReadDocument));
    EXPECT_EQ(read->GetImage(), nullptr);
    EXPECT_EQ(read->GetImageData(), damaged);
    // The damaged bytes must also survive a save, although there is no decoded picture to write
    // from.
    EXPECT_EQ(RoundTrip(*read)->GetImageData(), damaged);
  }
  // A damaged or short picture given to SetImageData leaves the old one.
  EXPECT_FALSE(Load(*document, damaged, error));
  EXPECT_NE(error, 0u);
  EXPECT_EQ(document->GetImageData(), good);
  ASSERT_NE(document->GetImage(), nullptr);
  RBufferStream shortStream(good.GetBuffer(), 10);
  RStorage shortStorage(&shortStream);
  error = 0;
  // The length claims far more than the 10 bytes in the stream, so the call has to fail with the
  // end-of-data code and not trust the length.
  EXPECT_FALSE(document->SetImageData(shortStorage, 0x7FFFFFFF, error, nullptr, false));
  EXPECT_EQ(error, kErrEndOfData);
  EXPECT_EQ(document->GetImageData(), good);
}

TEST_F(ImageDocumentTest, WritingStoresBitmapsAsPngOrJpegOnly) {
  const struct {
    int depth;
    bool transparent;
    EImageFormat stored;
  } kCases[] = {
      {1, false, kImageFormatPNG}, {4, false, kImageFormatPNG},  {8, false, kImageFormatPNG},
      {24, false, kImageFormatJPEG}, {32, false, kImageFormatJPEG}, {32, true, kImageFormatPNG},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(testing::Message() << row.depth << (row.transparent ? " transparent" : ""));
    // The 32-bit rows start from a 24-bit bitmap that is replaced below, where the fourth byte of
    // each pixel can be set by hand.
    RBitmapImage bitmap = MakeBitmap(16, 16, row.depth == 32 ? 24 : row.depth, Gradient);
    if (row.depth == 32) {
      RBitmapImage wide;
      wide.Initialize(16, 16, 32);
      for (int32_t y = 0; y < 16; ++y) {
        uint8_t* pixels = wide.GetRawData() + size_t(y) * size_t(wide.GetRowBytes());
        for (int32_t x = 0; x < 16; ++x) {
          pixels[4 * x] = 200;
          pixels[4 * x + 1] = 100;
          pixels[4 * x + 2] = 50;
          // In the transparent row the left 8 of 16 pixels are clear. Both 32-bit rows have the
          // same depth, so only these bytes can decide between PNG and JPEG.
          pixels[4 * x + 3] = row.transparent && x < 8 ? 0 : 255;
        }
      }
      bitmap = wide;
    }
    auto document = MakeDocument();
    document->SetImage(bitmap, false, false);
    // SetImage keeps the picture as BMP; the choice between PNG and JPEG is made when the document
    // is written.
    EXPECT_EQ(RImageLibrary::GetImageFormat(document->GetImageData()), kImageFormatBMP);
    auto read = RoundTrip(*document);
    EXPECT_EQ(RImageLibrary::GetImageFormat(read->GetImageData()), row.stored);
    if (row.transparent) {
      auto decoded = RImageLibrary::ImportImage(read->GetImageData(), 0);
      ASSERT_NE(decoded, nullptr);
      EXPECT_EQ(decoded->GetBitDepth(), 32);
      EXPECT_EQ(decoded->GetRawData()[3], 0);  // the bottom row's first pixel stays clear
    }
  }
}

TEST_F(ImageDocumentTest, AVectorPictureIsStoredInItsOwnFormatAndConvertedOnRequest) {
  RVectorImage picture(RRealSize(1440, 720));
  RPath square;
  ASSERT_TRUE(square.Define(RRealRect(0, 0, 1440, 720)));
  picture.AddShape(square, kFilled, RColor(RSolidColor(200, 0, 0)), RColor(RSolidColor(200, 0, 0)));
  auto document = MakeDocument();
  document->SetImage(picture, false, false);
  EXPECT_FALSE(document->IsBitmapImage());
  EXPECT_EQ(RImageLibrary::GetImageFormat(document->GetImageData()), kImageFormatVector);
  auto read = RoundTrip(*document);
  ASSERT_NE(dynamic_cast<RVectorImage*>(read->GetImage()), nullptr);
  EXPECT_EQ(dynamic_cast<RVectorImage*>(read->GetImage())->GetShapeCount(), 1u);

  ASSERT_TRUE(read->ConvertToBitmap());
  EXPECT_TRUE(s_Alerts.empty());
  RBitmapImage* bitmap = BitmapOf(*read);
  ASSERT_NE(bitmap, nullptr);
  // 1440 x 720 units are 1 by 0.5 inch, which at 96 pixels to the inch makes 96 x 48. That is
  // small enough to convert without a question.
  EXPECT_EQ(bitmap->GetWidthInPixels(), 96);
  EXPECT_EQ(bitmap->GetHeightInPixels(), 48);
  EXPECT_EQ(bitmap->GetPixelColor(40, 20), RSolidColor(200, 0, 0));

  // 12 by 12 inches is about 4 MB: the user is asked first, and "no" keeps the picture.
  auto large = MakeDocument();
  // 12 inches are 1152 pixels, and 1152 x 1152 x 3 bytes is 3,981,312.
  large->SetImage(RVectorImage(RRealSize(12 * 1440, 12 * 1440)), false, false);
  s_Answer = IDNO;
  EXPECT_FALSE(large->ConvertToBitmap());
  ASSERT_EQ(s_Alerts.size(), 1u);
  EXPECT_NE(s_Alerts[0].find("grande quantit"), std::string::npos);
  EXPECT_FALSE(large->IsBitmapImage());
}

TEST_F(ImageDocumentTest, DrawingAgainAlikeUsesTheCache) {
  auto document = MakeDocument();
  document->SetImage(MakeBitmap(300, 200, 24, Gradient), false, false);
  RBitmapImage target;
  target.Initialize(120, 80, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&target);
  // Both axes come to 1/24, so the picture is drawn without distortion.
  const R2dTransform transform = R2dTransform::Scaling(120 / 2880.0f, 80 / 1920.0f);
  const RRealSize size(2880, 1920);
  document->Render(surface, transform, RIntRect(0, 0, 120, 80), size);
  EXPECT_TRUE(document->WasCacheMade());
  // Only the position differs from the first draw, so the cached pixels still fit. WasCacheMade
  // speaks of the latest Render alone.
  document->Render(surface, R2dTransform(transform).PostTranslate(5, 0), RIntRect(0, 0, 120, 80), size);
  EXPECT_FALSE(document->WasCacheMade());
  document->SetTint(50, false);
  // The shift is gone again, but a shift does not remake the cache, so the tint must be the cause.
  // The rotation below is likewise the only change from this draw.
  document->Render(surface, transform, RIntRect(0, 0, 120, 80), size);
  EXPECT_TRUE(document->WasCacheMade());
  document->Render(surface, R2dTransform(transform).PostRotateAboutOrigin(0.3f), RIntRect(0, 0, 120, 80), size);
  EXPECT_TRUE(document->WasCacheMade());
  surface.ReleaseImage();
}

TEST_F(ImageDocumentTest, FilesLoadWholeOrReducedAndUnreadableOnesKeepThePicture) {
  const std::string folder = testing::TempDir();
  const std::string png = folder + "/foto.png", flashPix = folder + "/foto.fpx";
  const RBuffer bytes = Encode(MakeBitmap(200, 100, 24, Gradient), kImageFormatPNG);
  std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(bytes.GetBuffer()), bytes.GetBufferSize());
  std::ofstream(flashPix, std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest", 13);

  auto document = MakeDocument();
  uint32_t error = 0;
  ASSERT_TRUE(document->LoadImageFile(png.c_str(), error));
  EXPECT_EQ(document->GetImageData(), bytes);
  EXPECT_EQ(document->GetImagePath(), png.c_str());
  // A picture loaded from a file does not count as changed, whereas replacing it further down
  // does.
  EXPECT_FALSE(document->IsImageChanged());
  // 200 pixels at 15 units each.
  EXPECT_NEAR(ViewOf(*document)->GetSize().width, 3000, 0.5f);

  const struct {
    std::string path;
    uint32_t code;
  } kRefused[] = {{flashPix, kErrUnsupportedFormat}, {folder + "/assente.png", kErrPathNotFound}};
  for (const auto& row : kRefused) {
    error = 0;
    EXPECT_FALSE(document->LoadImageFile(row.path.c_str(), error)) << row.path;
    EXPECT_EQ(error, row.code) << row.path;
  }
  // Checked after both refusals, so neither the unsupported nor the missing file may have touched
  // the picture.
  EXPECT_EQ(document->GetImageData(), bytes);
  EXPECT_NE(document->GetImage(), nullptr);

  ASSERT_TRUE(document->ReplaceImageFile(png.c_str(), RIntSize(50, 50), 0));
  EXPECT_TRUE(document->IsImageChanged());
  auto* reduced = dynamic_cast<RBitmapImage*>(document->GetImage());
  ASSERT_NE(reduced, nullptr);
  // The 200 x 100 picture is fitted into the 50 x 50 box with its proportions kept: a quarter of
  // each side gives 50 x 25.
  EXPECT_EQ(reduced->GetWidthInPixels(), 50);
  EXPECT_EQ(reduced->GetHeightInPixels(), 25);
  // The same file makes LoadImageFile return false with a code, but ReplaceImageFile throws, so
  // its callers need a handler.
  EXPECT_THROW(document->ReplaceImageFile(flashPix.c_str(), RIntSize(50, 50), 0), YException);
}

TEST_F(ImageDocumentTest, PrintersGetAtMostTwoOrThreeHundredPixelsToTheInch) {
  const struct {
    int32_t hiRes;
    int32_t pixels;
  } kCases[] = {{0, 200}, {1, 300}};
  for (const auto& row : kCases) {
    {
      // The preferences object is gone before the document draws, so the setting has to reach
      // Render through the stored preferences.
      RCalimorUserPreferences preferences;
      preferences.SetLongValue(RCalimorUserPreferences::kHiResPhoto, row.hiRes);
    }
    auto document = MakeDocument();
    // 1200 pixels over two inches are 600 to the inch, more than either limit, so the limit and
    // not the picture decides the size of the cache.
    document->SetImage(MakeBitmap(1200, 600, 24, Gradient), false, false);
    // Two inches by one on a 600-dpi printer.
    RBitmapImage target;
    target.Initialize(1200, 600, 24);
    ROffscreenDrawingSurface printer(true);
    printer.SetImage(&target);
    document->Render(printer, R2dTransform::Scaling(600 / 1440.0f, 600 / 1440.0f), RIntRect(0, 0, 1200, 600),
                     RRealSize(2880, 1440));
    printer.ReleaseImage();
    // At 200 to the inch the cache is 400 x 200 pixels, at 300 it is 600 x 300, though the printer
    // itself has 1200 x 600 for the same area.
    EXPECT_EQ(document->GetCachedImage().GetWidthInPixels(), 2 * row.pixels) << row.hiRes;
    EXPECT_EQ(document->GetCachedImage().GetHeightInPixels(), row.pixels) << row.hiRes;
    // On the screen the cache has the device's pixels.
    ROffscreenDrawingSurface screen;
    screen.SetImage(&target);
    document->Render(screen, R2dTransform::Scaling(600 / 1440.0f, 600 / 1440.0f), RIntRect(0, 0, 1200, 600),
                     RRealSize(2880, 1440));
    screen.ReleaseImage();
    // The same transform and size as on the printer, so the kind of surface alone lifts the limit.
    EXPECT_EQ(document->GetCachedImage().GetWidthInPixels(), 1200);
  }
  // The setting outlives the object that wrote it, so it goes back to 0 for the tests that follow.
  RCalimorUserPreferences(RCalimorUserPreferences::kReadWrite).SetLongValue(RCalimorUserPreferences::kHiResPhoto, 0);
}

}  // namespace
