// The ready-made project inside a collection file, and how its preview is placed.
#include "ReadyMadeStorage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "CollectionSearchers.h"
#include "PickerDrawing.h"
#include "PickerTestSupport.h"
#include "RBitmapImage.h"
#include "collection_writer.h"

namespace {

// Writes a collection of one ready-made, lets `damage` change the bytes of its item
// header (offset 0 is the item's data position), and answers what the search finds.
class StoredReadyMade {
 public:
  // Searches the file twice: the intact file yields the header position that `damage` needs, and
  // the rewritten one yields fResult. The second storage stays open as long as the object lives.
  explicit StoredReadyMade(const std::function<void(std::string& bytes, size_t header)>& damage) {
    fPath = picker_test::FreshFolder("Stored") + "/one.col";
    collection_tool::Collection collection;
    collection.kind = collection_tool::EKind::kReadymade;
    collection.id = 9;
    collection_tool::Item item;
    item.name = "Invito";
    item.id = 7;
    item.projectType = 11;
    item.kitId = -3;
    item.thumbnail = collection_tool::MakeThumbnail(1, 2, 3);
    collection.items = {item};
    EXPECT_TRUE(collection_tool::WriteCollectionFile(collection, fPath));
    const uint32_t position = Search().dataPosition;
    // Lets go of the file before it is read and rewritten. fStorages still holds the old pointer,
    // so nothing may use it until Search() empties the list.
    fStorage.reset();
    std::string bytes;
    {
      std::ifstream in(fPath, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    damage(bytes, position);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Search() opens it again.
    std::ofstream(fPath, std::ios::binary | std::ios::trunc) << bytes;
    fResult = Search();
  }
  const SearchResult& Result() const { return fResult; }

 private:
  SearchResult Search() {
    fSearcher.reset();
    fStorage = std::make_unique<RChunkStorage>(RMBCString(fPath.c_str()), RChunkStorage::kOpenRead);
    fStorages.Empty();
    fStorages.InsertAtEnd(fStorage.get());
    fSearcher = std::make_unique<RCollectionSearcher<RReadymadeSearchCollection>>(fStorages);
    RReadymadeSearchCriteria criteria;
    criteria.projectType = 11;
    fSearcher->SetCriteria(&criteria);
    const RArray<SearchResult>& found = *fSearcher->Search();
    EXPECT_EQ(found.Count(), 1);
    // EXPECT_EQ does not stop the test, so a search without a hit must not index the array; it
    // gives a value-initialized result instead.
    return found.Count() ? found[0] : SearchResult{};
  }

  std::string fPath;
  std::unique_ptr<RChunkStorage> fStorage;
  RArray<RChunkStorage*> fStorages{4};
  // Declared after the storage and the list so that it is destroyed before them.
  std::unique_ptr<RCollectionSearcher<RReadymadeSearchCollection>> fSearcher;
  SearchResult fResult{};
};

// Writes the value lowest byte first, so 10 becomes 0A 00 00 00. The four bytes must already
// exist, since operator[] does not extend the string.
void PutU32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Catches a project read past its stored length or out of the file, and a damaged
// header taken as a project.
TEST(ReadyMadeStorage, ProjectInsideTheCollection) {
  const StoredReadyMade good([](std::string&, size_t) {});
  EXPECT_EQ(picker::ReadyMadeKitId(good.Result()), -3);
  std::unique_ptr<RBitmapImage> thumbnail(picker::ReadReadyMadeThumbnail(good.Result()));
  ASSERT_NE(thumbnail, nullptr);
  EXPECT_EQ(thumbnail->GetPixelColor(0, 0).GetRed(), 1);

  // Both cases overwrite the length 16 bytes into the item header. 0xFFFFFFF0 is 16 short of 2^32,
  // so adding a position of 16 or more in 32 bits would wrap to a small number that seems to lie
  // inside the file.
  struct Case {
    const char* what;
    std::function<void(std::string&, size_t)> damage;
  } cases[] = {
      {"length past the end of the file", [](std::string& b, size_t h) { PutU32(b, h + 16, 0xFFFFFFF0u); }},
      {"length shorter than a root header", [](std::string& b, size_t h) { PutU32(b, h + 16, 10); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const StoredReadyMade damaged(c.damage);
    EXPECT_EQ(picker::OpenReadyMadeStorage(damaged.Result()), nullptr);
    EXPECT_EQ(picker::ReadReadyMadeThumbnail(damaged.Result()), nullptr);
  }
  // Changes only the position in a copy of the good result. The kit id then falls back to 0, which
  // can be told from the stored -3.
  SearchResult outside = good.Result();
  outside.dataPosition = 0xFFFFFF00u;
  EXPECT_EQ(picker::OpenReadyMadeStorage(outside), nullptr);
  EXPECT_EQ(picker::ReadyMadeKitId(outside), 0);
}

struct PlacementCase {
  const char* what;
  int width, height;
  double scale;
  int sourceWidth, sourceHeight;
  RECT target;
};

// Catches a banner preview that is not cut to the leading half, a square one that is,
// and a small thumbnail enlarged.
TEST(ReadyMadeStorage, PreviewPlacement) {
  const RECT area{0, 0, 200, 100};
  // Targets are centred in the 200 by 100 area. The banner keeps 300 * 0.5 = 150 source columns;
  // fitting 150 by 30 to a width of 200 gives a height of 40, hence top 30 and bottom 70.
  const PlacementCase cases[] = {
      {"small, whole", 40, 20, 1.0, 40, 20, {80, 40, 120, 60}},
      {"banner, half of the width at double size", 300, 30, 0.5, 150, 30, {0, 30, 200, 70}},
      {"square banner thumbnail, not cut", 50, 50, 0.5, 50, 50, {75, 25, 125, 75}},
      {"large, shrunk keeping proportions", 400, 100, 1.0, 400, 100, {0, 25, 200, 75}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    const picker::PreviewPlacement p = picker::PlacePreview(c.width, c.height, c.scale, area);
    EXPECT_EQ(p.sourceWidth, c.sourceWidth);
    EXPECT_EQ(p.sourceHeight, c.sourceHeight);
    EXPECT_EQ(p.target.left, c.target.left);
    EXPECT_EQ(p.target.top, c.target.top);
    EXPECT_EQ(p.target.right, c.target.right);
    EXPECT_EQ(p.target.bottom, c.target.bottom);
  }
}

}  // namespace
