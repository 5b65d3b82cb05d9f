// The .res container parser on the test program's own compiled blob, whole, cut and
// damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "res_format.h"

namespace {

using namespace zyl::win::resource;

std::vector<uint8_t> compiled_blob() {
  std::ifstream file(ZYL_TEST_RES_FILE, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

uint32_t dword_at(const std::vector<uint8_t>& blob, size_t at) {
  return blob[at] | (blob[at + 1] << 8) | (blob[at + 2] << 16) | (static_cast<uint32_t>(blob[at + 3]) << 24);
}

void put_dword(std::vector<uint8_t>& blob, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    blob[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
}

// Start offsets of the records, walked independently of the parser.
std::vector<size_t> record_starts(const std::vector<uint8_t>& blob) {
  std::vector<size_t> starts;
  for (size_t at = 0; at + 8 <= blob.size();) {
    starts.push_back(at);
    at = (at + dword_at(blob, at) + dword_at(blob, at + 4) + 3) & ~size_t{3};
  }
  return starts;
}

// Catches: a parser that loses records or misplaces their data.
TEST(ResParser, ParsesTheCompiledBlob) {
  const std::vector<uint8_t> blob = compiled_blob();
  ASSERT_GT(blob.size(), 64u);
  std::vector<ResourceEntry> entries;
  ASSERT_TRUE(parse_res(blob, entries));
  EXPECT_EQ(entries.size(), record_starts(blob).size() - 1) << "all but the marker record";
  const ResourceEntry* tsec = nullptr;
  for (const ResourceEntry& entry : entries) {
    if (entry.type == ResourceName{ResourceName::Kind::text, 0, u"TSEC"} && entry.name.is_ordinal() &&
        entry.name.ordinal == 15031) {
      tsec = &entry;
    }
  }
  ASSERT_NE(tsec, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(tsec->data.begin(), tsec->data.end()), (std::vector<uint8_t>{1, 2, 3, 4}));
}

// Catches: reading past the end of a cut blob, or accepting a half record. Each cut
// is copied to a buffer of exactly its size so that a sanitizer build sees overruns.
// A cut is whole when it ends after a record's data (its padding may be missing).
TEST(ResParser, RefusesEveryCutInsideARecord) {
  const std::vector<uint8_t> blob = compiled_blob();
  std::set<size_t> boundaries;
  for (const size_t start : record_starts(blob)) {
    const size_t data_end = start + dword_at(blob, start + 4) + dword_at(blob, start);
    for (size_t end = data_end; end <= ((data_end + 3) & ~size_t{3}); ++end) {
      boundaries.insert(end);
    }
  }
  for (size_t size = 0; size < blob.size(); ++size) {
    const std::vector<uint8_t> cut(blob.begin(), blob.begin() + static_cast<ptrdiff_t>(size));
    std::vector<ResourceEntry> entries;
    EXPECT_EQ(parse_res(cut, entries), boundaries.count(size) == 1) << "cut to " << size;
  }
}

struct Damage {
  const char* what;
  void (*apply)(std::vector<uint8_t>& blob, size_t second);  // `second`: start of the first real record.
};

// Catches: lengths trusted without checking them against the blob and the header.
TEST(ResParser, RefusesDamagedHeaders) {
  const Damage damages[] = {
      {"data size past the end", [](std::vector<uint8_t>& b, size_t at) { put_dword(b, at, 0xFFFFFFF0u); }},
      {"header size past the end", [](std::vector<uint8_t>& b, size_t at) { put_dword(b, at + 4, 0x7FFFFFF0u); }},
      {"header size below its fields", [](std::vector<uint8_t>& b, size_t at) { put_dword(b, at + 4, 16); }},
      {"header size not aligned", [](std::vector<uint8_t>& b, size_t at) { put_dword(b, at + 4, dword_at(b, at + 4) + 2); }},
      {"type string without end",
       [](std::vector<uint8_t>& b, size_t at) {
         const uint32_t header = dword_at(b, at + 4);
         for (size_t i = at + 8; i < at + header; ++i) {
           b[i] = 'A';
         }
       }},
      {"no marker record", [](std::vector<uint8_t>& b, size_t at) { b.erase(b.begin(), b.begin() + static_cast<ptrdiff_t>(at)); }},
      {"marker with data", [](std::vector<uint8_t>& b, size_t) { put_dword(b, 0, 4); }},
      {"empty", [](std::vector<uint8_t>& b, size_t) { b.clear(); }},
      {"three bytes", [](std::vector<uint8_t>& b, size_t) { b.resize(3); }},
      {"trailing bytes", [](std::vector<uint8_t>& b, size_t) { b.insert(b.end(), {1, 2, 3, 4, 5, 6, 7, 8}); }},
  };
  const std::vector<uint8_t> blob = compiled_blob();
  const size_t second = record_starts(blob).at(1);
  for (const Damage& damage : damages) {
    std::vector<uint8_t> damaged = blob;
    damage.apply(damaged, second);
    damaged.shrink_to_fit();
    std::vector<ResourceEntry> entries;
    EXPECT_FALSE(parse_res(damaged, entries)) << damage.what;
    EXPECT_TRUE(entries.empty()) << damage.what;
  }
}

}  // namespace
