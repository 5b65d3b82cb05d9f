// The path component: its stored form, its path and size, its clip, and the empty
// chunk searcher its reading starts from.
#include <memory>

#include "EditTestFixture.h"
#include "ROffscreenDrawingSurface.h"
#include "RPathView.h"

namespace edit_test {
namespace {

RPath Triangle() {
  RPath path;
  path.Define({kMoveTo, kLine, static_cast<EPathOperator>(2), kClose, kEnd},
              std::vector<RRealPoint>{{0, 0}, {1440, 0}, {720, 1000}});
  return path;
}

class PathDocumentTest : public testing::Test {
 protected:
  static std::unique_ptr<RPathDocument> Make(const RRealRect& bounds = RRealRect(0, 0, 2880, 2880)) {
    auto document = std::make_unique<RPathDocument>(nullptr, MakeDefaultComponentAttributes("Path"), "Path", 0);
    document->AddRView(document->CreateView(RRealVectorRect(bounds), nullptr));
    return document;
  }
  // Written into a component chunk and read into a fresh document.
  static std::unique_ptr<RPathDocument> RoundTrip(RPathDocument& written, RChunkStorage& storage) {
    storage.AddChunk(MakeChunkTag("CMPN"));
    written.Write(storage, kWriteDocument);
    storage.SelectRootChunk();
    storage.Start(MakeChunkTag("CMPN"), false);
    auto read = Make();
    read->Read(storage, kReadDocument);
    return read;
  }
};

// Catches a path lost or changed on its way through the file, or an empty path that
// writes no chunk.
TEST_F(PathDocumentTest, PathReadsBackAsWritten) {
  for (const RPath& path : {Triangle(), RPath()}) {
    auto written = Make();
    written->SetPath(path, R2dTransform(), false);
    RChunkStorage storage;
    auto read = RoundTrip(*written, storage);
    EXPECT_EQ(read->GetPath(), written->GetPath());
    storage.SelectRootChunk();
    storage.Start(MakeChunkTag("CMPN"), false);
    EXPECT_FALSE(storage.Start(kPathChunkTag, false).AtEnd()) << "every path writes its chunk";
  }
}

// Catches a missing chunk read as damage, or reading that does not go back to the
// component's chunk.
TEST_F(PathDocumentTest, ComponentWithoutPathReadsEmpty) {
  auto written = Make();
  RChunkStorage storage;
  storage.AddChunk(MakeChunkTag("CMPN"));
  written->RComponentDocument::Write(storage, kWriteDocument);
  storage.SelectRootChunk();
  storage.Start(MakeChunkTag("CMPN"), false);
  auto read = Make();
  read->Read(storage, kReadDocument);
  EXPECT_FALSE(read->GetPath().IsDefined());
  EXPECT_EQ(storage.GetCurrentChunkTag(), MakeChunkTag("CMPN"));
}

// Catches a damaged path that replaces the one held.
TEST_F(PathDocumentTest, DamagedPathKeepsThePathHeld) {
  RChunkStorage storage;
  storage.AddChunk(MakeChunkTag("CMPN"));
  Make()->RComponentDocument::Write(storage, kWriteDocument);
  storage.AddChunk(kPathChunkTag);
  storage << uint32_t(3) << int32_t(kMoveTo) << int32_t(kLine);  // cut short
  storage.SelectRootChunk();
  storage.Start(MakeChunkTag("CMPN"), false);
  auto read = Make();
  read->SetPath(Triangle(), R2dTransform(), false);
  EXPECT_ANY_THROW(read->Read(storage, kReadDocument));
  EXPECT_EQ(read->GetPath(), Triangle());
}

// Catches SetPath that ignores its transform or resizes when told not to.
TEST_F(PathDocumentTest, SetPathResizesOnlyWhenAsked) {
  auto document = Make();
  auto* view = dynamic_cast<RComponentView*>(document->GetActiveView());
  document->SetPath(Triangle(), R2dTransform::Scaling(2.0f, 2.0f), false);
  EXPECT_EQ(view->GetBoundingRect().GetUntransformedSize(), RRealSize(2880, 2880));
  EXPECT_EQ(document->GetPath().CalcBoundingRect().right, 2880.0f);
  document->SetPath(Triangle(), R2dTransform(), true);
  EXPECT_EQ(view->GetBoundingRect().GetUntransformedSize(), RRealSize(1440, 1000));
  EXPECT_FALSE(view->IsRenderCacheEnabled());
}

// Catches a clip that cuts the outline's right and bottom edges off.
TEST_F(PathDocumentTest, ClipReachesOnePixelFurther) {
  auto document = Make(RRealRect(0, 0, 1440, 1440));
  auto* view = dynamic_cast<RPathView*>(document->GetActiveView());
  RBitmapImage bitmap;
  bitmap.Initialize(200, 200, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&bitmap);
  const RIntSize dpi = surface.GetDPI();
  R2dTransform transform = R2dTransform::Scaling(dpi.width / 1440.0f, dpi.height / 1440.0f);
  view->SetClipRegion(surface, transform);
  const RIntRect clip = surface.GetClipRect();
  EXPECT_EQ(clip.right, dpi.width + 1);
  EXPECT_EQ(clip.bottom, dpi.height + 1);
  surface.ReleaseImage();
}

// Catches a searcher that keeps what it found, or an empty state with another id.
TEST_F(PathDocumentTest, EmptyChunkMarker) {
  RChunkStorage storage;
  storage.AddChunk(kPathChunkTag);
  storage.SelectRootChunk();
  RChunkStorage::RChunkSearcher searcher = storage.Start(kPathChunkTag, false);
  ASSERT_FALSE(searcher.AtEnd());
  InitEmptyChunkMarker(searcher);
  EXPECT_TRUE(searcher.AtEnd());
  EXPECT_EQ(searcher.GetTag(), MakeChunkTag("EMTY"));
  EXPECT_EQ(searcher.GetChunk(), nullptr);
}

}  // namespace
}  // namespace edit_test
