// libFuzzer entry for picture components: the first byte chooses the reading. 0: the
// rest is a chunk tree holding an image component's chunks, read into a picture
// document, drawn straight and turned, and written again; 1: the rest is a vector
// picture's stored form (format 9), imported and drawn. Anything may be refused with
// one of the framework's codes; nothing may crash. Seeds: components and pictures
// that the document and the library write.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FrameworkErrors.h"
#include "RAlert.h"
#include "RChunkStorage.h"
#include "RImageDocument.h"
#include "ROffscreenDrawingSurface.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

// SeedComponent writes under this tag and the chunk reading looks for it, so both sides must keep
// the same one for the seeds to get as far as Read.
constexpr YChunkTag kComponentTag = MakeChunkTag("CMPN");

// Colours depend on the position alone, so seeds come out the same on each run: pixel (3, 2) gets
// 27, 10, 90. The uint8_t casts would wrap from x = 29 on (261 becomes 5), beyond the widths asked
// for here.
RBitmapImage Stripes(int32_t width, int32_t height, int depth) {
  RBitmapImage bitmap;
  bitmap.Initialize(width, height, 24);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) bitmap.SetPixelColor(x, y, RSolidColor(uint8_t(x * 9), uint8_t(y * 5), 90));
  // Painting is done at 24 bits, and any other depth is made by converting the finished bitmap.
  if (depth != 24) RImageLibrary::ChangeBitDepth(bitmap, depth);
  return bitmap;
}

// The seed is a real document's output: the image is set, written below one component chunk, and
// the bytes of that tree follow the selecting byte.
void SeedComponent(const char* name, const RImage& image, bool withPath) {
  RImageDocument document(nullptr, RComponentAttributes(), "Image", 0);
  document.SetImage(image, false, false);
  if (withPath) {
    RPath triangle;
    triangle.Define(std::vector<EPathOperator>{kMoveTo, kLine, EPathOperator(2), kClose, kEnd},
                    std::vector<RRealPoint>{{1, 1}, {10, 1}, {5, 9}});
    // The triangle's corners lie within the 12 by 10 picture of the one seed that asks for a path.
    document.SetCropFromPath(&triangle, false);
  }
  RChunkStorage storage;
  storage.AddChunk(kComponentTag);
  document.Write(storage, kWriteDocument);
  // The buffer is taken from the current chunk, so the root is selected after writing to get the
  // whole tree.
  storage.SelectRootChunk();
  const RBuffer tree = storage.GetCurrentChunkBuffer();
  std::vector<uint8_t> bytes{0};
  bytes.insert(bytes.end(), tree.GetBuffer(), tree.GetBuffer() + tree.GetBufferSize());
  zyl::testing::WriteFuzzSeed(name, bytes);
}

// The second form holds a stretched bitmap and a wide pen.
void SeedVector(const char* name, bool withBitmap) {
  RVectorImage picture(RRealSize(1440, 960));
  RPath square;
  square.Define(RRealRect(100, 100, 900, 700));
  // Both forms ask for fill and stroke; without the bitmap the pen width is 0.
  picture.AddShape(square, kFilledAndStroked, RColor(RSolidColor(200, 30, 30)), RColor(RSolidColor(0, 0, 0)),
                   withBitmap ? 30.0f : 0.0f);
  // The bitmap has just 6 by 4 pixels and the rectangle is hundreds of units wide, so drawing has
  // to enlarge it.
  if (withBitmap) picture.AddBitmap(Stripes(6, 4, 8), RRealRect(200, 150, 1300, 900), SRCCOPY);
  RBuffer stored;
  RImageLibrary::ExportImage(static_cast<const RImage&>(picture), stored, kImageFormatVector);
  std::vector<uint8_t> bytes{1};
  bytes.insert(bytes.end(), stored.GetBuffer(), stored.GetBuffer() + stored.GetBufferSize());
  zyl::testing::WriteFuzzSeed(name, bytes);
}

// Both axes shrink by 60 (2880 to 48, 1920 to 32), so the picture fills the target exactly. The
// turn is added after the scaling, hence its centre (24, 16) is the middle of the target in
// pixels.
void Draw(RImageDocument& document) {
  RBitmapImage target;
  target.Initialize(48, 32, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&target);
  const RRealSize size(2880, 1920);
  R2dTransform transform = R2dTransform::Scaling(48 / 2880.0f, 32 / 1920.0f);
  document.Render(surface, transform, RIntRect(0, 0, 48, 32), size);
  transform.PostRotateAboutPoint(24, 16, 0.4f);
  document.Render(surface, transform, RIntRect(0, 0, 48, 32), size);
  // The surface was lent the address of a local bitmap, so it lets go before both leave scope.
  surface.ReleaseImage();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Set before the seed check, so alerts are answered with No during seed writing and fuzzing
  // alike, and no run waits for a user.
  RAlert::SetPresenter([](const char*, const char*, UINT) { return IDNO; });
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  SeedComponent("png", Stripes(12, 10, 8), false);
  SeedComponent("jpeg-path", Stripes(12, 10, 24), true);
  // Seven pixels of 4 bits take 28 bits, so a row ends in the middle of a byte.
  SeedComponent("bmp-4", Stripes(7, 5, 4), false);
  RVectorImage vector(RRealSize(720, 720));
  SeedComponent("vector", vector, false);
  SeedVector("stored-vector", false);
  SeedVector("stored-vector-bitmap", true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without this test an empty input would be read at data[0].
  if (size < 1) return 0;
  try {
    // Only the value 1 selects the vector reading; 0 and 2 to 255 all go to the chunk tree below.
    if (data[0] == 1) {
      const RBuffer stored(data + 1, static_cast<uint32_t>(size - 1));
      std::unique_ptr<RImage> picture = RImageLibrary::ImportPicture(stored, kImportWithClippingPath);
      if (picture == nullptr) return 0;
      RImageDocument document(nullptr, RComponentAttributes(), "Image", 0);
      document.SetImage(*picture, false, false);
      Draw(document);
      return 0;
    }
    RChunkStorage storage(data + 1, static_cast<YStreamLength>(size - 1));
    RChunkStorage::RChunkSearcher component = storage.Start(kComponentTag, false);
    if (component.AtEnd()) return 0;
    RImageDocument document(nullptr, RComponentAttributes(), "Image", 0);
    document.Read(storage, kReadDocument);
    Draw(document);
    // The second storage is not compared with the input: writing is run for the faults it may
    // show.
    RChunkStorage written;
    written.AddChunk(kComponentTag);
    document.Write(written, kWriteDocument);
  } catch (YException code) {
    // The 64 codes from kFirstErrorCode on count as a refusal and end the run normally. Any other
    // code traps, which libFuzzer reports as a crash.
    if (code < kFirstErrorCode || code > kFirstErrorCode + 63) __builtin_trap();
  }
  return 0;
}
