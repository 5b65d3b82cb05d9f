// libFuzzer entry for collection files: any input read as a collection is walked to
// its end by every search reader and the category reader, or refused with the
// framework's error, within bounds. Seeds: collections of every kind written by the
// collection writer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkErrors.h"
#include "RBackdropSearchCollection.h"
#include "RBorderSearchCollection.h"
#include "RChunkStorage.h"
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
  try {
    storage = std::make_unique<RChunkStorage>(data, static_cast<YStreamLength>(size));
  } catch (YException) {
    return 0;
  }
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
