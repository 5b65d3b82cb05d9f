// Reads the art browsers' records from a component's context store, as each browser
// does when it opens on a component: a damaged or cut record must throw the store's
// error and nothing else; a record read must write back into a record that reads and
// writes the same bytes again, of its fixed size where it has one, and an art record
// whose extension marker is 0 keeps the extension's defaults. Seeds: the records'
// writers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FrameworkErrors.h"
#include "RBrowserContextData.h"
#include "RUIContextData.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

std::vector<uint8_t> Bytes(RUIContextData& store) {
  std::vector<uint8_t> bytes(static_cast<size_t>(store.GetSize()));
  store.Rewind();
  if (!bytes.empty()) store.Read(static_cast<YStreamLength>(bytes.size()), bytes.data());
  return bytes;
}

std::vector<uint8_t> Written(RBrowserContextData& record) {
  RUIContextData store;
  record.Write(store);
  return Bytes(store);
}

void Fill(RBrowserContextData& record) {
  record.m_CollectionId = 1002;
  record.m_ItemNumber = 1002007;
  record.m_Category = 102;
  record.m_BrowsingMode = 1;
}

void WriteSeeds() {
  RBrowserContextData base;
  RBackdropBrowserContextData backdrop;
  RBorderBrowserContextData border;
  border.SetWide(true);
  RLineBrowserContextData line;
  line.SetVertical(true);
  RGraphicBrowserContextData keyword;
  keyword.m_Page = 1;
  keyword.m_TypeIndex = 2;
  keyword.m_KeywordChoice = 1;
  keyword.m_KeywordText = "gatto nero";
  keyword.m_NameText = "Micio";
  keyword.m_SubjectId = 4;
  keyword.m_SortOrder = 1;
  RGraphicBrowserContextData category;
  RBrowserContextData* records[] = {&base, &backdrop, &border, &line, &keyword, &category};
  for (RBrowserContextData* record : records) Fill(*record);
  zyl::testing::WriteFuzzSeed("base", Written(base));
  zyl::testing::WriteFuzzSeed("backdrop", Written(backdrop));
  zyl::testing::WriteFuzzSeed("border", Written(border));
  zyl::testing::WriteFuzzSeed("line", Written(line));
  zyl::testing::WriteFuzzSeed("art-keyword", Written(keyword));
  zyl::testing::WriteFuzzSeed("art-category", Written(category));
  // An art record of the first form: the marker 0 and nothing after it.
  std::vector<uint8_t> first = Written(keyword);
  const size_t marker = RBrowserContextData::kStoredSize + 1 + 4 + keyword.m_KeywordText.GetDataLength() + 3;
  first.resize(marker + 4);
  std::memset(first.data() + marker, 0, 4);
  zyl::testing::WriteFuzzSeed("art-first-form", first);
}

// Reads the record; when it reads, its bytes must be stable through a second record.
template <class Record>
bool ReadsBack(RUIContextData& store, uint32_t storedSize, Record& record) {
  try {
    record.Read(store);
  } catch (YException code) {
    if (code != kErrEndOfData) __builtin_trap();
    return false;
  }
  const std::vector<uint8_t> once = Written(record);
  if (storedSize != 0 && once.size() != storedSize) __builtin_trap();
  RUIContextData again;
  again.Write(static_cast<YStreamLength>(once.size()), once.data());
  Record second;
  second.Read(again);
  if (Written(second) != once) __builtin_trap();
  return true;
}

template <class Record>
void Check(RUIContextData& store, uint32_t storedSize) {
  Record record;
  ReadsBack(store, storedSize, record);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (zyl::testing::FuzzSeedsWanted()) WriteSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RUIContextData store;
  if (size > 0) store.Write(static_cast<YStreamLength>(size), data);
  Check<RBrowserContextData>(store, RBrowserContextData::kStoredSize);
  Check<RBackdropBrowserContextData>(store, RBackdropBrowserContextData::kStoredSize);
  Check<RBorderBrowserContextData>(store, RFlagBrowserContextData::kStoredSize);
  Check<RLineBrowserContextData>(store, RFlagBrowserContextData::kStoredSize);

  RGraphicBrowserContextData art;
  if (!ReadsBack(store, 0, art)) return 0;
  // The marker follows the base, the page, the keyword text and three bytes.
  const uint64_t marker = uint64_t{RBrowserContextData::kStoredSize} + 1 + 4 + art.m_KeywordText.GetDataLength() + 3;
  if (marker + 4 <= size) {
    uint32_t value = 0;
    std::memcpy(&value, data + marker, 4);
    const bool defaults = art.m_KeywordChoice == 0 && art.m_NameText.IsEmpty() && art.m_SubjectId == 0 &&
                          art.m_SortOrder == 0;
    if (value == 0 && !defaults) __builtin_trap();
  }
  return 0;
}
