// libFuzzer entry for the .res container and every resource reader: the input is
// parsed as a blob, each record's data goes to the reader of its type, and the
// whole input to every reader. Anything must end in a result or a refusal, within
// bounds. Seeds: the test program's blob as the build compiles it, and its records.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "res_format.h"
#include "win/constants.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

using namespace zyl::win::resource;

void ReadAll(Bytes data) {
  (void)read_string_block(data);
  (void)read_menu(data);
  (void)read_accelerators(data);
  (void)read_dialog(data);
  (void)read_dlginit(data);
  (void)read_toolbar(data);
  (void)read_bitmap(data);
  (void)read_version(data);
}

void ReadByType(const ResourceEntry& entry) {
  if (!entry.type.is_ordinal()) return;
  switch (entry.type.ordinal) {
    case ZYL_RT_BITMAP: (void)read_bitmap(entry.data); break;
    case ZYL_RT_MENU: (void)read_menu(entry.data); break;
    case ZYL_RT_DIALOG: (void)read_dialog(entry.data); break;
    case ZYL_RT_STRING: (void)read_string_block(entry.data); break;
    case ZYL_RT_ACCELERATOR: (void)read_accelerators(entry.data); break;
    case ZYL_RT_VERSION: (void)read_version(entry.data); break;
    case ZYL_RT_DLGINIT: (void)read_dlginit(entry.data); break;
    case ZYL_RT_TOOLBAR: (void)read_toolbar(entry.data); break;
    default: ReadAll(entry.data);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  std::ifstream file(ZYL_FUZZ_RES_FILE, std::ios::binary);
  const std::vector<uint8_t> blob{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  zyl::testing::WriteFuzzSeed("blob", blob);
  std::vector<ResourceEntry> entries;
  if (!parse_res(blob, entries)) return 0;
  int index = 0;
  for (const ResourceEntry& entry : entries)
    zyl::testing::WriteFuzzSeed("record-" + std::to_string(index++), entry.data.data(), entry.data.size());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes input(data, size);
  std::vector<ResourceEntry> entries;
  if (parse_res(input, entries))
    for (const ResourceEntry& entry : entries) ReadByType(entry);
  ReadAll(input);
  return 0;
}
