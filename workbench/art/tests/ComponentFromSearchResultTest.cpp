/*
 * Builds component documents from the results of collection searches and checks their type, size,
 * picture, alerts and errors. A test writes items into collection files, searches the opened
 * storages, picks a result by name and passes it to CreateComponentFromSearchResult, which reads
 * the item's data back from the file. The fixture must load the resource library and component
 * servers and publish the globals before a component is made. Its teardown undoes this, because
 * the collection manager and the application globals outlive a test. Pictures kept as separate
 * files are tested under a collection root made for the test, with scripted answers to the alerts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CollectionFixture.h"
#include "CollectionSearchers.h"
#include "ComponentFromSearchResult.h"
#include "IComponentInfo.h"
#include "InterfaceIds.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBitmapImage.h"
#include "RCollectionManager.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RImageInterface.h"
#include "RResourceManager.h"
#include "win/module.h"

using namespace art_test;

namespace {

// Gives the same size whatever type is asked about, so a size test can tell the owner's answer
// from the size passed in the call.
class RFixedOwner : public IComponentInfo {
 public:
  explicit RFixedOwner(RRealSize size) : fSize(size) {}
  RRealSize GetDefaultObjectSize(const RMBCString&) override { return fSize; }
  RDocument* GetTopLevelDocument() override { return nullptr; }

 private:
  RRealSize fSize;
};

// The alerts shown while it lives, answered by `answer` (OK when unset).
class ScriptedAlerts {
 public:
  // The presenter is a static function with no object to hold its state, so the texts and the
  // answer live in function statics. They are reset here rather than in the destructor, and two
  // recorders must not overlap: they would share both, and the first to end would remove the
  // presenter.
  ScriptedAlerts() {
    Shown().clear();
    Answer() = nullptr;
    RAlert::SetPresenter(Present);
  }
  ~ScriptedAlerts() { RAlert::SetPresenter(nullptr); }
  static std::vector<std::string>& Shown() {
    static std::vector<std::string> shown;
    return shown;
  }
  static std::function<int(UINT)>& Answer() {
    static std::function<int(UINT)> answer;
    return answer;
  }

 private:
  static int Present(const char* text, const char*, UINT style) {
    Shown().push_back(text);
    return Answer() ? Answer()(style) : IDOK;
  }
};

// The id comes from kind and class: kind 3 with class 7 gives 307. Items of the same kind and
// class therefore share an id, and the tests find them by name instead.
Item ArtItem(const std::string& name, int16_t kind, uint8_t backdropClass = 0) {
  Item item = NamedItem(name, static_cast<uint32_t>(kind) * 100 + backdropClass, 1);
  item.graphicKind = kind;
  item.backdropClass = backdropClass;
  return item;
}

// Copies by length, so a zero byte inside the text is kept; the "Con zero" case depends on this.
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Fourteen bytes holding a fixed backdrop's width and height at their offsets 10 and 12.
std::vector<uint8_t> BackdropSize(int16_t width, int16_t height) {
  // The bytes not written below stay zero, and the two sizes are stored in the machine's own byte
  // order.
  std::vector<uint8_t> bytes(14, 0);
  std::memcpy(bytes.data() + 10, &width, 2);
  std::memcpy(bytes.data() + 12, &height, 2);
  return bytes;
}

class ComponentFromSearchResultTest : public testing::Test {
 protected:
  void SetUp() override {
    // The static initializer runs once per process, so the library is added to the resource
    // manager a single time. A failed load is remembered as null and fails the assertion in later
    // tests too.
    static HMODULE resources = [] {
      HMODULE module = LoadLibraryA((std::string(ZYL_TEST_APP_DIR) + "/Resource.so").c_str());
      if (module != nullptr) RResourceManager::GetResourceManager().AddResourceFile(module);
      return module;
    }();
    ASSERT_NE(resources, nullptr);
    // The globals point at the manager before the servers are loaded, and are published to the
    // application once loading has succeeded.
    m_Globals.m_pComponentManager = &m_Manager;
    const std::string folder = std::string(ZYL_TEST_APP_DIR) + "/Components";
    ASSERT_GE(m_Manager.LoadComponentServers(folder.c_str(), RComponentManager::kInitializeServers |
                                                                 RComponentManager::kContinueOnFailure),
              2u);
    RApplication::m_gsApplicationGlobals = &m_Globals;
  }
  void TearDown() override {
    // The collection manager is shared by the whole process, so open art collections and roots
    // would otherwise leak into the next test. Documents made in a test body are gone by now,
    // before the servers that supply components are unloaded.
    RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kArtCollection);
    RCollectionManager::TheCollectionManager().SetCollectionRoots({});
    m_Manager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = nullptr;
  }

  // Every item of the collection's storages, by name.
  std::vector<SearchResult> Search(RArray<RChunkStorage*>& storages) {
    const RGraphicCategorySearchCriteria all;
    // Held in a member so that the searcher outlives this call; another search replaces it.
    fSearcher = std::make_unique<RCollectionSearcher<RGraphicCategorySearchCollection>>(storages);
    fSearcher->SetCriteria(&all);
    std::vector<SearchResult> results;
    // Copies the results out of the searcher's own array, so the caller can index and keep them as
    // a plain vector.
    for (const SearchResult& result : *fSearcher->Search()) results.push_back(result);
    return results;
  }
  // The first result of that name wins. An absent name records a failure without stopping the test
  // and yields an empty result.
  static SearchResult Named(const std::vector<SearchResult>& results, const std::string& name) {
    for (const SearchResult& result : results)
      if (name == result.name) return result;
    ADD_FAILURE() << name;
    return {};
  }

  static RComponentView* ViewOf(RComponentDocument& document) {
    return dynamic_cast<RComponentView*>(document.GetActiveView());
  }
  // False both when the view offers no image interface and when the interface has no image. The
  // second is how a document looks when it was made but its picture file was refused. The
  // interface object is freed here.
  static bool HasPicture(RComponentDocument& document) {
    std::unique_ptr<RInterface> found(ViewOf(document)->GetInterface(kImageInterfaceId));
    auto* image = dynamic_cast<RImageInterface*>(found.get());
    return image != nullptr && image->GetImage() != nullptr;
  }

  RApplicationGlobals m_Globals;
  // Declared after the globals, whose address it takes.
  RComponentManager m_Manager{&m_Globals};
  CollectionFolder fFolder;
  // Declared after the folder and so destroyed before it: the searcher works on the folder's
  // storages.
  std::unique_ptr<RCollectionSearcher<RGraphicCategorySearchCollection>> fSearcher;
};

// Kind 11 shows the variant deciding the type: 7 gives "Backgrounds", 1 gives "Zyl Photo". In the
// format codes the backdrop class matters for kind 3, where classes 3, 4 and 7 give 7, 8 and 9,
// but kind 13 with class 7 still gives 6.
TEST(ComponentTypeTables, KindAndVariantChooseTheTypeAndFormat) {
  struct Row {
    int32_t kind, variant;
    const char* type;
  } const types[] = {{4, 0, "Border"},        {4, 1, "MiniBorder"},     {10, 0, "Zyl Photo"},
                     {5, 1, "VerticalLine"},  {11, 7, "Backgrounds"},   {11, 1, "Zyl Photo"},
                     {13, 0, "Backdrop"},     {22, 0, "Animation"},     {18, 0, "Navigation Button Sets"}};
  for (const Row& row : types)
    EXPECT_STREQ(GetComponentTypeForKind(row.kind, row.variant).GetBuffer(), row.type) << row.kind << "," << row.variant;

  struct Code {
    int32_t kind, backdropClass, code;
  } const codes[] = {{3, 3, 7}, {3, 4, 8}, {3, 7, 9}, {3, 0, 6}, {13, 7, 6}, {6, 0, 10}, {22, 0, 15}, {10, 0, 0}};
  for (const Code& row : codes)
    EXPECT_EQ(GetGraphicFormatCode(row.kind, row.backdropClass), row.code) << row.kind << "," << row.backdropClass;
}

TEST_F(ComponentFromSearchResultTest, SizesFollowTheTypeOwnerAndDefault) {
  Item fixed = ArtItem("Fisso", 3);
  // The stored size must win over the one asked for: "Fisso" is requested at 800 by 100 and comes
  // out at 5000 by 3000.
  fixed.thumbnail = BackdropSize(5000, 3000);
  fFolder.Add(MakeCollection(EKind::kArt, {ArtItem("Piastrella", 3, 7), ArtItem("Cornice", 4), ArtItem("Riga", 5),
                                           fixed, ArtItem("Pieno", 3, 3)}));
  const std::vector<SearchResult> results = Search(fFolder.Storages());
  // With an owner, `given` is what the owner answers; without one it is the size passed in. The
  // swapped pairs check that the long side is the one reduced: a tile of 800 by 100 becomes 400 by
  // 100, and 100 by 800 becomes 100 by 400. A line's thumbnail halves its length, 7200 to 3600,
  // and keeps its thickness of 360. A zero size passes through unchanged.
  struct Case {
    const char* item;
    bool owned, thumbnail;
    int32_t variant;
    RRealSize given, expected;
    const char* type;
  } const cases[] = {
      {"Piastrella", false, false, 0, {800, 100}, {400, 100}, "Backdrop"},
      {"Piastrella", false, false, 0, {100, 800}, {100, 400}, "Backdrop"},
      {"Pieno", false, false, 0, {0, 0}, {0, 0}, "Backdrop"},
      {"Cornice", true, false, 0, {1000, 500}, {650, 500}, "Border"},
      {"Cornice", true, false, 1, {1000, 500}, {1000, 500}, "MiniBorder"},
      {"Riga", true, true, 0, {7200, 360}, {3600, 360}, "HorizontalLine"},
      {"Riga", true, false, 0, {7200, 360}, {7200, 360}, "HorizontalLine"},
      {"Riga", false, true, 1, {360, 7200}, {360, 3600}, "VerticalLine"},
      {"Fisso", false, false, 0, {800, 100}, {5000, 3000}, "Backdrop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    RFixedOwner owner(c.given);
    // An owned case passes 1 by 1, so the expected size can come only from the owner.
    std::unique_ptr<RComponentDocument> made(
        CreateComponentFromSearchResult(Named(results, c.item), c.owned ? &owner : nullptr, c.thumbnail, c.variant,
                                        c.owned ? RRealSize(1, 1) : c.given));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetComponentType().GetBuffer(), c.type);
    const RRealSize size = ViewOf(*made)->GetBoundingRect().GetUntransformedSize();
    EXPECT_FLOAT_EQ(size.width, c.expected.width);
    EXPECT_FLOAT_EQ(size.height, c.expected.height);
    // Of these items only the backdrop of class 7 is tiled; the other backdrops are not.
    EXPECT_EQ(ViewOf(*made)->IsViewTiled(), std::string(c.item) == "Piastrella");
  }
}

TEST_F(ComponentFromSearchResultTest, PicturesComeFromTheThumbnailOrTheFullData) {
  Item both = ArtItem("Entrambe", 10);
  both.thumbnail = collection_tool::MakeThumbnail(255, 0, 0);
  both.picture = collection_tool::MakeThumbnail(0, 0, 255);
  // Has no thumbnail, so a request for one must still end with a picture, from the full data.
  Item full = ArtItem("Solo foto", 11);
  full.picture = collection_tool::MakeThumbnail(0, 255, 0);
  fFolder.Add(MakeCollection(EKind::kArt, {both, full}));
  const std::vector<SearchResult> results = Search(fFolder.Storages());
  RStorage& file = *results[0].collection->GetDataParent();
  for (const char* name : {"Entrambe", "Solo foto"}) {
    for (bool thumbnail : {true, false}) {
      SCOPED_TRACE(std::string(name) + (thumbnail ? " thumbnail" : ""));
      // The file position is shared by everything that reads this storage, so a call has to put it
      // back. Position 7 is an arbitrary mark that an unrestored read would move.
      file.SeekAbsolute(7);
      std::unique_ptr<RComponentDocument> made(
          CreateComponentFromSearchResult(Named(results, name), nullptr, thumbnail, 0, RRealSize(1440, 1440)));
      ASSERT_NE(made, nullptr);
      EXPECT_STREQ(made->GetComponentType().GetBuffer(), "Zyl Photo");
      EXPECT_TRUE(HasPicture(*made));
      EXPECT_EQ(file.GetPosition(), 7u);
    }
  }
}

// Copies the stored collection with `patch` applied at the item's data position and
// opens the copy.
RChunkStorage* PatchedCopy(CollectionFolder& folder, size_t index, const std::function<void(std::vector<uint8_t>&)>& patch) {
  // The patch receives the bytes of the whole file and works out its own offsets.
  std::vector<uint8_t> bytes = ReadBytes(folder.PathOf(index));
  patch(bytes);
  const std::string path = folder.WriteRaw(bytes);
  // Cases hold bare pointers to these storages, so the list keeps them open until the process
  // ends.
  static std::vector<std::unique_ptr<RChunkStorage>> open;
  open.push_back(std::make_unique<RChunkStorage>(RMBCString(path.c_str()), RChunkStorage::kOpenRead));
  return open.back().get();
}

// The caller must make sure that four bytes exist at `at`; nothing is checked here.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

TEST_F(ComponentFromSearchResultTest, DamagedItemsThrowAndKeepThePosition) {
  Item photo = ArtItem("Foto", 10);
  photo.picture = collection_tool::MakeThumbnail(0, 0, 255);
  Item tiny = ArtItem("Minuscolo", 3);
  tiny.thumbnail = BackdropSize(0, 300);
  fFolder.Add(MakeCollection(EKind::kArt, {photo, tiny}));
  const std::vector<SearchResult> results = Search(fFolder.Storages());
  const SearchResult at = Named(results, "Foto");
  const uint64_t size = results[0].collection->GetDataParent()->GetSize();

  // A length this close to the 32-bit limit wraps when added to a position in 32 bits: adding
  // 0xFFFFFF00 equals going back 256 bytes, which could look like a valid end inside the file.
  auto longPicture = [&](std::vector<uint8_t>& bytes) { PutU32(bytes, at.dataPosition + 20, 0xFFFFFF00u); };
  auto longThumbnail = [&](std::vector<uint8_t>& bytes) { PutU32(bytes, at.dataPosition + 24, 0xFFFFFFF0u); };
  // A fixed backdrop's header in the file's last 30 bytes: its size lies past the end.
  auto backdropAtEnd = [&](std::vector<uint8_t>& bytes) {
    // Writes kind 3, low byte first, and class 0 over whatever stood there, so the bytes read as a
    // fixed backdrop.
    bytes[size - 30 + 4] = 3, bytes[size - 30 + 5] = 0, bytes[size - 30 + 17] = 0;
  };
  // The header field at offset 24 takes four bytes, so a header needs at least 28: one starting 27
  // bytes before the end cannot fit, while one starting 30 before it can, leaving too little for
  // the backdrop's size.
  struct Case {
    const char* what;
    RChunkStorage* collection;
    uint64_t position;
    bool thumbnail;
  } const cases[] = {
      {"past the end", results[0].collection, size - 10, false},
      {"header at the very end", results[0].collection, size - 27, false},
      {"picture too long", PatchedCopy(fFolder, 0, longPicture), at.dataPosition, false},
      {"thumbnail too long", PatchedCopy(fFolder, 0, longThumbnail), at.dataPosition, true},
      {"backdrop size past the end", PatchedCopy(fFolder, 0, backdropAtEnd), size - 30, false},
      {"backdrop of no width", results[0].collection, Named(results, "Minuscolo").dataPosition, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SearchResult result{c.collection, static_cast<uint32_t>(c.position), "", 0};
    // Position 5 must survive the exception too, so restoring it cannot depend on a normal return.
    c.collection->GetDataParent()->SeekAbsolute(5);
    EXPECT_EQ(ThrownCode([&] {
                // Frees the document should the call return instead of throwing; the code is then
                // 0 and the expectation fails.
                delete CreateComponentFromSearchResult(result, nullptr, c.thumbnail, 0, RRealSize(1440, 1440));
              }),
              kErrDamagedFile);
    EXPECT_EQ(c.collection->GetDataParent()->GetPosition(), 5u);
  }
}

// Collections whose pictures are files beside them, under a collection root of the test.
class PicturesByReferenceTest : public ComponentFromSearchResultTest {
 protected:
  void SetUp() override {
    ComponentFromSearchResultTest::SetUp();
    // The empty raw file is written just to learn the folder's path. Placing the root inside that
    // folder lets it be removed along with it.
    fRoot = (std::filesystem::path(fFolder.WriteRaw({})).parent_path() / "root").string();
    std::filesystem::create_directories(fRoot + "/Collections/Art");
    std::filesystem::create_directories(fRoot + "/Foto");
    const std::vector<uint8_t> red = collection_tool::MakeThumbnail(255, 0, 0);
    std::ofstream(fRoot + "/Foto/Rossa.bmp", std::ios::binary).write(reinterpret_cast<const char*>(red.data()),
                                                                      static_cast<std::streamsize>(red.size()));
  }
  void Write(const std::vector<std::pair<std::string, std::string>>& namesAndFiles) {
    std::vector<Item> items;
    for (const auto& [name, file] : namesAndFiles) {
      Item item = ArtItem(name, 10);
      item.picture = Bytes(file);
      items.push_back(item);
    }
    Collection collection = MakeCollection(EKind::kArt, items);
    // In this mode the item's picture bytes are the name of a file, not the picture itself.
    collection.storageMode = 8;
    fCollectionFile = fRoot + "/Collections/Art/Foto.col";
    ASSERT_TRUE(collection_tool::WriteCollectionFile(collection, fCollectionFile));
    // The file has to be in place before the manager is given the root and opens the collections
    // found there.
    RCollectionManager::TheCollectionManager().SetCollectionRoots({fRoot.c_str()});
    fResults = Search(RCollectionManager::TheCollectionManager().OpenCollectionsOfType(kArtCollection));
  }
  std::unique_ptr<RComponentDocument> Make(const char* name) {
    return std::unique_ptr<RComponentDocument>(
        CreateComponentFromSearchResult(Named(fResults, name), nullptr, false, 0, RRealSize(1440, 1440)));
  }

  std::string fRoot, fCollectionFile;
  std::vector<SearchResult> fResults;
};

TEST_F(PicturesByReferenceTest, NamesLoadOnlyBelowTheRoot) {
  // Both slashes separate, and doubled slashes and "." are harmless. Climbing with "..", a leading
  // slash, a drive letter, a zero byte or 256 characters count as damage, whereas a well-formed
  // name without a file gets the not-found alert. The explicit length 16 covers the 14 characters
  // of the name, the zero and the "x"; without it the text would stop at the zero and name a file
  // that loads.
  Write({{"Rossa", "Foto\\Rossa.bmp"},
         {"Doppia barra", "Foto//./Rossa.bmp"},
         {"Risale", "Foto\\..\\..\\Rossa.bmp"},
         {"Assoluta", "/Foto/Rossa.bmp"},
         {"Unita", "C:\\Foto\\Rossa.bmp"},
         {"Con zero", std::string("Foto\\Rossa.bmp\0x", 16)},
         {"Mancante", "Foto\\Verde.bmp"},
         {"Lunga", std::string(256, 'a')}});
  struct Case {
    const char* item;
    bool loads;
    const char* alert;
  } const cases[] = {
      {"Rossa", true, nullptr},
      {"Doppia barra", true, nullptr},
      {"Risale", false, "Un file di una collezione sembra danneggiato."},
      {"Assoluta", false, "Un file di una collezione sembra danneggiato."},
      {"Unita", false, "Un file di una collezione sembra danneggiato."},
      {"Con zero", false, "Un file di una collezione sembra danneggiato."},
      {"Mancante", false, "Impossibile trovare il file di immagine richiesto. "},
      {"Lunga", false, "Un file di una collezione sembra danneggiato."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ScriptedAlerts alerts;
    std::unique_ptr<RComponentDocument> made = Make(c.item);
    // A refused or absent picture still gives a document, just one without an image.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(HasPicture(*made), c.loads);
    if (c.alert == nullptr) {
      EXPECT_TRUE(ScriptedAlerts::Shown().empty());
    } else {
      ASSERT_EQ(ScriptedAlerts::Shown().size(), 1u);
      // Searching backwards from position 0 can match only at the start, so the alert may carry
      // further text after the expected words.
      EXPECT_EQ(ScriptedAlerts::Shown()[0].rfind(c.alert, 0), 0u) << ScriptedAlerts::Shown()[0];
    }
  }
}

TEST_F(PicturesByReferenceTest, AMissingDiscIsAskedForUntilFoundOrGivenUp) {
  Write({{"Rossa", "Foto\\Rossa.bmp"}});
  const std::string away = fRoot + "/altrove.col";
  // Moved after the search, so the result is still at hand while its collection file is gone.
  std::filesystem::rename(fCollectionFile, away);
  {
    ScriptedAlerts alerts;
    int asked = 0;
    ScriptedAlerts::Answer() = [&](UINT) {
      // The first retry finds the file still missing and asks again; the second answer puts it
      // back before retrying, hence two questions.
      if (++asked == 2) std::filesystem::rename(away, fCollectionFile);
      return IDRETRY;
    };
    std::unique_ptr<RComponentDocument> made = Make("Rossa");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(HasPicture(*made));
    EXPECT_EQ(asked, 2);
  }
  std::filesystem::rename(fCollectionFile, away);
  ScriptedAlerts alerts;
  ScriptedAlerts::Answer() = [](UINT) { return IDCANCEL; };
  // Giving up returns no document at all, unlike a missing picture file, and asks just once.
  EXPECT_EQ(Make("Rossa"), nullptr);
  EXPECT_EQ(ScriptedAlerts::Shown().size(), 1u);
}

// Catches sample pictures the writer left out of the collection or put where the
// collection's root does not lead (the shipped frames keep theirs beside the
// collection), and a frame whose opening would hide the photo below it.
TEST_F(ComponentFromSearchResultTest, ShippedFramesAndPhotosShowTheirDrawnPictures) {
  RCollectionManager& manager = RCollectionManager::TheCollectionManager();
  manager.SetCollectionRoots({ZYL_TEST_APP_DIR});
  struct Case {
    CollectionType type;
    const char* item;
  } const cases[] = {{kPhotoFrameCollection, "Cornice ovale"}, {kArtCollection, "Foto del mare"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ScriptedAlerts alerts;
    const std::vector<SearchResult> results = Search(manager.OpenCollectionsOfType(c.type));
    for (bool thumbnail : {true, false}) {
      std::unique_ptr<RComponentDocument> made(
          CreateComponentFromSearchResult(Named(results, c.item), nullptr, thumbnail, 0, RRealSize(1440, 1080)));
      ASSERT_NE(made, nullptr);
      std::unique_ptr<RInterface> found(ViewOf(*made)->GetInterface(kImageInterfaceId));
      auto* image = dynamic_cast<RImageInterface*>(found.get());
      ASSERT_NE(image, nullptr);
      auto* bitmap = dynamic_cast<RBitmapImage*>(image->GetImage());
      ASSERT_NE(bitmap, nullptr);
      // The widths tell the two stored pictures apart: 96 pixels for the thumbnail, 240 for the
      // full one.
      EXPECT_EQ(bitmap->GetWidthInPixels(), thumbnail ? 96 : 240);
      if (c.type != kPhotoFrameCollection) continue;
      ASSERT_EQ(bitmap->GetBitDepth(), 32);
      // Reads the fourth byte of a 32-bit pixel, stepping down by the bitmap's own row length. In
      // the 96-pixel thumbnail the middle column is 48, so its opacity is byte 4 * 48 + 3 = 195 of
      // the row.
      const auto opacity = [&](int x, int y) { return bitmap->GetRawData()[y * bitmap->GetRowBytes() + 4 * x + 3]; };
      const int w = bitmap->GetWidthInPixels(), h = bitmap->GetHeightInPixels();
      // The middle must be fully transparent for the photo to show through, while points near the
      // left and top edges must be opaque frame.
      EXPECT_EQ(opacity(w / 2, h / 2), 0);
      EXPECT_EQ(opacity(1, h / 2), 255);
      EXPECT_EQ(opacity(w / 2, 1), 255);
    }
    EXPECT_TRUE(ScriptedAlerts::Shown().empty());
    // TearDown closes art collections only, so the photo frames have to be closed here.
    manager.CloseCollectionsOfType(c.type);
  }
}

}  // namespace
