// libFuzzer entry for collection files: any input read as a collection is walked to
// its end by every search reader and the category reader, and every mask found has its
// id read, or refused with the framework's error, within bounds. Seeds: collections of every kind written by the
// collection writer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkErrors.h"
#include "RBackdropSearchCollection.h"
#include "MaskItemId.h"
#include "RBorderSearchCollection.h"
#include "RBufferStream.h"
#include "RChunkStorage.h"
#include "RStorage.h"
#include "RGraphicSearchCollection.h"
#include "RKeywordSearchCollection.h"
#include "RReadymadeSearchCollection.h"
#include "RSearchCollectionCategories.h"
#include "collection_writer.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

using collection_tool::Collection;
using collection_tool::EKind;

Collection Sample(EKind kind) {
  Collection collection;
  collection.kind = kind;
  collection.id = 7;
  collection.date = "01152001";
  for (const char* name : {"Albero", "Gatto felino", "Citt\xe0"}) {
    collection_tool::Item item;
    item.name = name;
    item.id = uint32_t(collection.items.size() + 1);
    item.category = 100;
    item.keywords = {"felino", "caff\xe8"};
    collection.items.push_back(item);
  }
  collection.categories["CTGR"].records = {{100, 1, "Animali"}, {101, 2, "Piante"}};
  return collection;
}

template <class Reader>
void Walk(RChunkStorage& storage) {
  try {
    Reader reader(&storage);
    reader.Open();
    while (reader.NextItem()) reader.Matches();
  } catch (YException code) {
    if (code != kErrDamagedFile) __builtin_trap();
  }
}

// The id of every mask found, read from the file the storage stands on.
template <class Reader>
void ReadMaskIds(RChunkStorage& storage) {
  try {
    Reader reader(&storage);
    reader.Open();
    while (reader.NextItem()) {
      if (!reader.Matches()) continue;
      ReadMaskItemId(SearchResult{reader.GetCollectionStorage(), reader.GetDataPosition(), reader.GetName(),
                                  reader.GetItemId()});
    }
  } catch (YException code) {
    if (code != kErrDamagedFile) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  int index = 0;
  for (EKind kind : {EKind::kArt, EKind::kBackdrop, EKind::kReadymade, EKind::kLine, EKind::kBorder, EKind::kEdgeMask,
                     EKind::kFullMask, EKind::kFrame})
    zyl::testing::WriteFuzzSeed("kind-" + std::to_string(index++), collection_tool::WriteCollection(Sample(kind)));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<RChunkStorage> storage;
  // Over a stream, as a collection file is read: its items' data is read in place.
  RBufferStream stream(data, static_cast<YStreamLength>(size));
  RStorage file(&stream);
  std::unique_ptr<RChunkStorage> onStream;
  try {
    storage = std::make_unique<RChunkStorage>(data, static_cast<YStreamLength>(size));
    onStream = std::make_unique<RChunkStorage>(&file);
  } catch (YException) {
    return 0;
  }
  ReadMaskIds<REdgeMaskSearchCollection>(*onStream);
  ReadMaskIds<RFullMaskSearchCollection>(*onStream);
  Walk<RGraphicCategorySearchCollection>(*storage);
  Walk<RKeywordSearchCollection>(*storage);
  Walk<RBackdropSearchCollection>(*storage);
  Walk<RBorderSearchCollection>(*storage);
  Walk<RLineSearchCollection>(*storage);
  Walk<RReadymadeSearchCollection>(*storage);
  Walk<RFrameSearchCollection>(*storage);
  Walk<REdgeMaskSearchCollection>(*storage);
  Walk<RFullMaskSearchCollection>(*storage);
  try {
    RSearchGraphicCollectionCategories categories(storage.get());
    categories.Open();
    while (categories.NextItem()) {
    }
  } catch (YException code) {
    if (code != kErrDamagedFile) __builtin_trap();
  }
  return 0;
}
