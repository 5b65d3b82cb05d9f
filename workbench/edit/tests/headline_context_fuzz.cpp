// Reads the headline dialog's record from a component's context store: a damaged or
// cut record must throw the store's error and leave the record as it was, never crash
// or leak. Seeds: records the dialog writes, with and without a ready-made name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FrameworkErrors.h"
#include "RHeadlineDlg.h"
#include "RUIContextData.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

std::vector<uint8_t> Written(const char* name) {
  RHeadlineDlg::RHeadlineContextData record;
  record.fReadyMadeName = name;
  RUIContextData store;
  record.Write(store);
  std::vector<uint8_t> bytes(static_cast<size_t>(store.GetSize()));
  store.Read(static_cast<YStreamLength>(bytes.size()), bytes.data());
  return bytes;
}

void WriteSeeds() {
  zyl::testing::WriteFuzzSeed("named", Written("HeadH40"));
  zyl::testing::WriteFuzzSeed("unnamed", Written(""));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (zyl::testing::FuzzSeedsWanted()) WriteSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RUIContextData store;
  store.Write(static_cast<YStreamLength>(size), data);
  RHeadlineDlg::RHeadlineContextData record;
  record.fReadyMadeName = "kept";
  try {
    record.Read(store);
  } catch (const YException&) {
    if (record.fReadyMadeName != RMBCString("kept") || record.fFirst != 0 || record.fSecond != 0) std::abort();
  }
  return 0;
}
