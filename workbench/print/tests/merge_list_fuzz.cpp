// libFuzzer entry for address and custom lists: any bytes read as a list file, in
// both layouts, give entries that the list writes and reads back equal. Seeds: lists
// written by the lists themselves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "FrameworkErrors.h"
#include "RAddressMergeData.h"
#include "RBufferStream.h"
#include "RCustomMergeData.h"
#include "RStorage.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

// Fields are numbered from 1, so this is also the last field compared.
constexpr uint8_t kComparedFields = 12;

// The name is fixed and each step overwrites the file, so processes running in parallel need
// separate folders through ZYL_USER_DATA.
std::string ListFile() {
  const char* folder = std::getenv("ZYL_USER_DATA");
  return std::string(folder ? folder : "/tmp") + "/merge-list-fuzz.txt";
}

// Flattens the list entry by entry, 12 strings each: field 1 of the second entry is at index 12.
// Comparing two results therefore also catches a changed entry count or order.
std::vector<std::string> Fields(const RMergeData& list) {
  std::vector<std::string> fields;
  for (int32_t i = 0; i < list.GetMergeListCount(); ++i) {
    for (uint8_t field = 1; field <= kComparedFields; ++field) {
      fields.push_back(list.GetEntry(i)->GetField(field).GetStdString());
    }
  }
  return fields;
}

// What `list` holds is written and read back by a fresh list of its kind.
template <class List>
void ExpectWrittenListReadsBack(const List& list) {
  const std::string path = ListFile();
  const_cast<List&>(list).SaveFile(RMBCString(path));
  List again;
  // A file the list has just written must open. The trap is no C++ exception, so the catch in
  // LLVMFuzzerTestOneInput cannot swallow it.
  if (!again.OpenFile(RMBCString(path), 0)) __builtin_trap();
  if (Fields(again) != Fields(list)) __builtin_trap();
}

template <class List>
void ReadBothLayouts(const uint8_t* data, size_t size) {
  {
    // The stream is a temporary, destroyed at the end of this statement; that flushes and closes
    // the file before OpenFile reads it.
    std::ofstream(ListFile(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                        static_cast<std::streamsize>(size));
    List list;
    // Arbitrary bytes may be refused here; only a list that opened has to survive the round trip.
    if (list.OpenFile(RMBCString(ListFile()), 0)) ExpectWrittenListReadsBack(list);
  }
  // Reads from the input in memory, since the round trip above may have overwritten the file.
  RBufferStream bytes(data, static_cast<YStreamLength>(size));
  RStorage storage(&bytes);
  List list;
  list.ReadRecordsAlternate(storage);
  ExpectWrittenListReadsBack(list);
}

template <class List>
void WriteSeed(const std::string& name, List& list) {
  const std::string path = ListFile();
  list.SaveFile(RMBCString(path));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  zyl::testing::WriteFuzzSeed(name, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  RAddressMergeData addresses;
  // The entries include quotes, empty fields and bytes above 0x7F, so mutation starts from text
  // that needs special handling.
  addresses.InsertMergeEntry(new RAddressMergeEntry("Anna", "Bianchi", "via Roma 1", "Citt\xE0", "PG", "06012",
                                                    "Italia", "075 123456", "anna@example.org"));
  addresses.InsertMergeEntry(new RAddressMergeEntry("\"Bice\"", "Neri", "Corso \"Po\" 7", "Torino", "TO", "10121",
                                                    "Italia", "", "\x80 5"));
  WriteSeed("addresses", addresses);
  RCustomMergeData custom;
  custom.InsertMergeEntry(new RCustomMergeEntry("Riga uno", "\"due\"", "tre", "", "cinque", "\xE8"));
  WriteSeed("custom", custom);
  // Written by hand, not by a list: a byte order mark, tabs, CRLF line ends and a quoted field
  // whose doubled quote stands for one.
  zyl::testing::WriteFuzzSeed("spreadsheet", std::string("\xEF\xBB\xBFNome\tCognome\r\n\"a\"\"b\"\tc\r\n"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    // A YException is an accepted outcome; if this call throws, the custom list is not tried for
    // the same input.
    ReadBothLayouts<RAddressMergeData>(data, size);
    ReadBothLayouts<RCustomMergeData>(data, size);
  } catch (YException) {
  }
  return 0;
}
