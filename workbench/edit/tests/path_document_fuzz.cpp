// Reads a path component from a chunk storage image: damaged data must throw the
// framework's file errors or read, never crash or leak. Seeds: a polygon, a Bézier
// ellipse and an empty path, each written by the component.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RPathDocument.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

// The seeds are written under this tag and the fuzz entry looks for the same one. With two
// different tags, a seed would leave at the AtEnd check and RPathDocument would never read it.
constexpr YChunkTag kComponentTag = MakeChunkTag("CMPN");

std::vector<uint8_t> Written(const RPath& path) {
  RPathDocument document(nullptr, RComponentAttributes(), "Path", 0);
  document.SetPath(path, R2dTransform(), false);
  RChunkStorage storage;
  storage.AddChunk(kComponentTag);
  document.Write(storage, kWriteDocument);
  // The root is selected again before the buffer is taken, so that the image is the whole storage,
  // as the reading constructor expects it, and not the component's chunk alone.
  storage.SelectRootChunk();
  const RBuffer image = storage.GetCurrentChunkBuffer();
  return std::vector<uint8_t>(image.GetBuffer(), image.GetBuffer() + image.GetBufferSize());
}

void WriteSeeds() {
  RPath polygon;
  // The number after kLine is a count: one point for the move and 3 for the lines make the 4
  // points given.
  polygon.Define({kMoveTo, kLine, static_cast<EPathOperator>(3), kClose, kEnd},
                 std::vector<RRealPoint>{{0, 0}, {1440, 0}, {1440, 720}, {0, 720}});
  RPath ellipse;
  // A Bézier segment takes three points, so the move and 4 segments need 1 + 4 * 3 = 13 points;
  // the last repeats the first.
  ellipse.Define({kMoveTo, kBezier, static_cast<EPathOperator>(4), kClose, kEnd},
                 std::vector<RRealPoint>{{720, 0},   {1118, 0},   {1440, 161}, {1440, 360}, {1440, 559},
                                         {1118, 720}, {720, 720},  {322, 720},  {0, 559},    {0, 360},
                                         {0, 161},    {322, 0},    {720, 0}});
  zyl::testing::WriteFuzzSeed("polygon", Written(polygon));
  zyl::testing::WriteFuzzSeed("ellipse", Written(ellipse));
  zyl::testing::WriteFuzzSeed("empty", Written(RPath()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (zyl::testing::FuzzSeedsWanted()) WriteSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    RChunkStorage storage(data, static_cast<YStreamLength>(size));
    // Input without a component chunk ends here, before a document is made.
    if (storage.Start(kComponentTag, false).AtEnd()) return 0;
    RPathDocument document(nullptr, RComponentAttributes(), "Path", 0);
    document.Read(storage, kReadDocument);
    (void)document.GetPath().CalcBoundingRect();
  } catch (const YException&) {
  }
  return 0;
}
