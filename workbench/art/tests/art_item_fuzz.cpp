// libFuzzer entry for what the art browsers read: an input whose first byte is 0 is a
// UI context data store read as each browser record; any other input is a data
// position (4 bytes) and a collection file whose item there is made into a component
// through the graphic and picture plug-ins, or refused with the framework's error.
// Seeds: the records' writers and collection items written by the collection writer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CollectionSearchers.h"
#include "ComponentFromSearchResult.h"
#include "FrameworkErrors.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBrowserContextData.h"
#include "RBufferStream.h"
#include "RChunkStorage.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RUIContextData.h"
#include "collection_writer.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

// Defined before the manager, which takes its address on construction. The pointer back to the
// manager is set in LLVMFuzzerInitialize.
RApplicationGlobals gGlobals;
RComponentManager gManager(&gGlobals);

// Reads one kind of record and writes it back. Whatever values were read, the written form must
// have exactly `storedSize` bytes; a trap makes the fuzzer report the input.
template <class Record>
void ReadRecord(RUIContextData& data, uint32_t storedSize) {
  Record record;
  try {
    record.Read(data);
  } catch (YException code) {
    // Running out of data is accepted just for a store smaller than the record. The same error
    // from a store that is large enough, or any other code, traps.
    if (code != kErrEndOfData || data.GetSize() >= storedSize) __builtin_trap();
    return;
  }
  RUIContextData written;
  record.Write(written);
  if (written.GetSize() != storedSize) __builtin_trap();
}

std::vector<uint8_t> RecordSeed(RBrowserContextData& record) {
  record.m_CollectionId = 7, record.m_ItemNumber = 3, record.m_Category = 101, record.m_BrowsingMode = 1;
  RUIContextData data;
  record.Write(data);
  // The additional byte in front stays 0, which sends the seed down the record branch of
  // LLVMFuzzerTestOneInput; the record itself is read in behind it.
  std::vector<uint8_t> bytes(data.GetSize() + 1, 0);
  data.Read(data.GetSize(), bytes.data() + 1);
  return bytes;
}

// A seed for every item of the collection: the item's data position, then the file.
void WriteItemSeeds(const collection_tool::Collection& collection, const std::string& prefix) {
  const std::vector<uint8_t> file = collection_tool::WriteCollection(collection);
  // The storage is laid over the same bytes that go into each seed, so the data positions found
  // here also hold for the file the fuzzer target rebuilds from the seed.
  RChunkStorage storage(file.data(), static_cast<YStreamLength>(file.size()));
  RArray<RChunkStorage*> storages(1);
  storages.InsertAtEnd(&storage);
  const RGraphicCategorySearchCriteria all;
  RCollectionSearcher<RGraphicCategorySearchCollection> searcher(storages);
  searcher.SetCriteria(&all);
  for (const SearchResult& result : *searcher.Search()) {
    // Five head bytes, all 1 at first. Byte 0 keeps the 1, which is not 0 and so selects the item
    // branch; bytes 1 to 4 are overwritten with the data position, in the machine's own byte
    // order, as the target copies them back the same way.
    std::vector<uint8_t> seed(5, 1);
    std::memcpy(seed.data() + 1, &result.dataPosition, 4);
    seed.insert(seed.end(), file.begin(), file.end());
    zyl::testing::WriteFuzzSeed(prefix + result.name, seed);
  }
}

void WriteSeeds() {
  RBackdropBrowserContextData backdrop;
  RBorderBrowserContextData border;
  border.SetWide(true);
  zyl::testing::WriteFuzzSeed("record-backdrop", RecordSeed(backdrop));
  zyl::testing::WriteFuzzSeed("record-border", RecordSeed(border));

  collection_tool::Collection collection;
  collection.kind = collection_tool::EKind::kArt;
  collection.id = 7;
  auto add = [&](const char* name, int16_t kind, uint8_t backdropClass, std::vector<uint8_t> thumbnail,
                 std::vector<uint8_t> picture) {
    collection_tool::Item item;
    item.name = name;
    // Taken before the item is appended, so ids run from 1: the first item sees an empty list and
    // gets 0 + 1. They start at 1 again once the list is cleared for the second collection.
    item.id = uint32_t(collection.items.size() + 1);
    item.category = 1;
    item.graphicKind = kind;
    item.backdropClass = backdropClass;
    item.thumbnail = std::move(thumbnail);
    item.picture = std::move(picture);
    collection.items.push_back(item);
  };
  add("Foto", 10, 0, collection_tool::MakeThumbnail(255, 0, 0), collection_tool::MakeThumbnail(0, 0, 255));
  add("Piastrella", 3, 7, {}, {});
  add("Fisso", 3, 0, std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x27, 0xB8, 0x0B}, {});
  add("Riga", 5, 0, {}, {});
  add("Cornice", 4, 0, {}, {});
  add("Colline", 11, 0, collection_tool::DrawPicture("landscape", 48, 36),
      collection_tool::DrawPicture("landscape", 240, 180));
  WriteItemSeeds(collection, "item-");

  // Pictures kept beside the collection: the items hold file names.
  collection.items.clear();
  collection.storageMode = 8;
  add("Cornice ovale", 11, 0, collection_tool::DrawPicture("ovalframe", 48, 36),
      collection_tool::DrawPicture("ovalframe", 240, 180));
  // `add` stores a copy of its item, so the file name has to be set on the stored one.
  collection.items.back().pictureFile = "Cornici\\cornice-ovale.bmp";
  WriteItemSeeds(collection, "by-reference-");
}

// Answers each alert with Cancel, so that a run never waits for a user.
int GiveUp(const char*, const char*, UINT) { return IDCANCEL; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Set before the component servers load, so an alert raised while they load is answered too.
  // Seeds are written last, when the globals and the manager are in place.
  RAlert::SetPresenter(GiveUp);
  gGlobals.m_pComponentManager = &gManager;
  gManager.LoadComponentServers((std::string(ZYL_TEST_APP_DIR) + "/Components").c_str(),
                                RComponentManager::kInitializeServers | RComponentManager::kContinueOnFailure);
  RApplication::m_gsApplicationGlobals = &gGlobals;
  if (zyl::testing::FuzzSeedsWanted()) WriteSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is nothing to choose the branch by.
  if (size == 0) return 0;
  if (data[0] == 0) {
    RUIContextData store;
    // An input of the single byte 0 gives an empty store, for which the end-of-data error is the
    // accepted outcome.
    store.Write(size - 1, data + 1);
    ReadRecord<RBrowserContextData>(store, RBrowserContextData::kStoredSize);
    ReadRecord<RBackdropBrowserContextData>(store, RBackdropBrowserContextData::kStoredSize);
    ReadRecord<RBorderBrowserContextData>(store, RFlagBrowserContextData::kStoredSize);
    return 0;
  }
  // One choosing byte and four of position are needed before the file; exactly five bytes leave an
  // empty file.
  if (size < 5) return 0;
  uint32_t position = 0;
  std::memcpy(&position, data + 1, 4);
  RBufferStream stream(data + 5, size - 5);
  RStorage file(&stream);
  // Two levels of try: the outer one ends the run when the bytes are refused as a collection, the
  // inner one takes a refused item so that the position check after it still runs.
  try {
    RChunkStorage collection(&file);
    // Built by hand rather than by a search, so the position can be any 32-bit value, including
    // one far beyond the end of the file.
    const SearchResult result{&collection, position, "", 0};
    // Gives the file a known position. Making a component must leave it there, whether it succeeds
    // or throws, or the check below traps.
    file.SeekAbsolute(0);
    const YStreamPosition before = file.GetPosition();
    try {
      // Bits 0 and 1 of the first byte vary the two options: 1 passes true and 0, 2 passes false
      // and 1, 3 passes true and 1. The component is deleted at once, as making it is all that is
      // tested.
      delete CreateComponentFromSearchResult(result, nullptr, (data[0] & 1) != 0, (data[0] >> 1) & 1,
                                             RRealSize(1440, 1440));
    } catch (YException) {
    }
    if (file.GetPosition() != before) __builtin_trap();
  } catch (YException) {
  }
  return 0;
}
