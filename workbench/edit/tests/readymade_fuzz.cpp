// Reads a ready-made headline resource: a damaged one must throw the framework's
// codes, never read past its end, crash or leak. Seeds: ready-mades of the table of
// designs written as the resource library stores them, one without a stored name.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

#include "FrameworkErrors.h"
#include "RHeadlineInterfaceImp.h"
#include "ReadyMadeResource.h"
#include "design_table.h"
#include "readymade_writer.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

void WriteSeeds() {
  std::ifstream table(READYMADE_DESIGNS);
  const std::vector<readymade::Design> designs = readymade::ReadDesigns(table);
  for (size_t i = 0; i < designs.size(); i += 23)
    zyl::testing::WriteFuzzSeed(designs[i].name, readymade::ReadyMadeBytes(designs[i]));
  readymade::Design nameless = designs.front();
  nameless.name.clear();
  zyl::testing::WriteFuzzSeed("nameless", readymade::ReadyMadeBytes(nameless));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (zyl::testing::FuzzSeedsWanted()) WriteSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)readymade_resource::NameOf(data, size, 14200);
  RHeadlineHolderImp holder{YHeadlineData()};
  RSoftShadowSettings shadow;
  RSoftGlowSettings glow;
  try {
    readymade_resource::Read(data, size, holder, shadow, glow);
  } catch (const YException&) {
  }
  return 0;
}
