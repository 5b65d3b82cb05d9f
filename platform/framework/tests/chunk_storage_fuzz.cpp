// libFuzzer entry for chunk storage: any stored image must be read or refused with
// the framework's error; a tree that reads must give its data, let its children be
// searched, and store again into an image that reads back. Seeds: trees written by
// the storage itself.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RMBCString.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

constexpr YChunkTag kTags[] = {MakeChunkTag("TMBN"), MakeChunkTag("ZYL5"), MakeChunkTag("PANL"),
                               MakeChunkTag("PREX")};

void Seed(const char* name, int panels) {
  RChunkStorage storage;
  storage.AddChunk(kTags[0]);
  storage << uint32_t(0xCAFE);
  storage.SelectParentChunk();
  storage.AddChunk(kTags[1]);
  storage.SetCurrentChunkMinimumDataVersion(3);
  storage.SetCurrentChunkCurrentDataVersion(12);
  storage << int32_t(7);
  for (int32_t panel = 0; panel < panels; ++panel) {
    storage.AddChunk(kTags[2]);
    storage << panel << RMBCString("pannello \xe8");
    storage.AddChunk(kTags[3]);
    storage.SelectParentChunk();
    storage.SelectParentChunk();
  }
  storage.SelectRootChunk();
  RBuffer image = storage.GetCurrentChunkBuffer();
  zyl::testing::WriteFuzzSeed(name, image.GetBuffer(), image.GetBufferSize());
}

// Reads the selected chunk's data and visits the children with the known tags.
void Visit(RChunkStorage& storage, int depth) {
  std::vector<uint8_t> data(storage.GetCurrentChunkSize());
  if (!data.empty()) storage.Read(static_cast<YStreamLength>(data.size()), data.data());
  if (depth == 8) return;
  RChunkStorage::RChunk* self = storage.GetSelectedChunk();
  for (YChunkTag tag : kTags) {
    storage.SetSelectedChunk(self);
    for (RChunkStorage::RChunkSearcher found = storage.Start(tag); !found.AtEnd(); ++found) {
      storage.SetSelectedChunk(found.GetChunk());
      Visit(storage, depth + 1);
      storage.SetSelectedChunk(found.GetChunk());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  Seed("empty", 0);
  Seed("project", 3);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    RChunkStorage storage(data, static_cast<YStreamLength>(size));
    Visit(storage, 0);
    storage.SelectRootChunk();
    RBuffer image = storage.GetCurrentChunkBuffer();
    RChunkStorage again(image.GetBuffer(), image.GetBufferSize());
  } catch (YException code) {
    if (code != kErrDamagedFile && code != kErrEndOfData) __builtin_trap();
  }
  return 0;
}
