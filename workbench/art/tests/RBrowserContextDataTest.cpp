/*
 * Checks the byte layout of the browser context records and what they accept when read back.
 * Records are filled with known values and written to an RUIContextData store, whose raw bytes are
 * compared with literal arrays or read into a fresh record. All kinds begin with the same 15 base
 * bytes and differ in the tail that follows. Other tests hand-edit or shorten stored bytes to pin
 * down the handling of unusual flags, absent extensions and truncated data. One test takes its
 * record values from a search result over a collection file.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CollectionFixture.h"
#include "CollectionSearchers.h"
#include "RBrowserContextData.h"
#include "RUIContextData.h"

using namespace art_test;

namespace {

// Rewinds before reading, so the whole store comes back wherever the last write or read left the
// position, and repeated calls give the same bytes.
std::vector<uint8_t> Stored(RUIContextData& data) {
  std::vector<uint8_t> bytes(data.GetSize());
  data.Rewind();
  data.Read(bytes.size(), bytes.data());
  return bytes;
}

// The values make the stored bytes count 1, 2, 3 up to 10 in little-endian order, so a swapped
// field or reversed byte order shows at once. Only base members are set; a tail value such as the
// wide flag survives the call.
void Fill(RBrowserContextData& record) {
  record.m_CollectionId = 0x04030201;
  record.m_ItemNumber = 0x08070605;
  record.m_Category = 0x0A09;
  record.m_BrowsingMode = 0x102;  // only the low byte is stored
}

TEST(RBrowserContextDataTest, RecordsAreStoredByteForByte) {
  const std::vector<uint8_t> base = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 0, 0, 0, 0};
  // Copies the base bytes before appending, so each case gets its own tail and `base` stays at 15
  // bytes.
  auto with = [&](std::vector<uint8_t> tail) {
    std::vector<uint8_t> bytes = base;
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  };
  RBrowserContextData plain;
  RBackdropBrowserContextData backdrop;
  backdrop.m_Reserved = 9;  // written as 0 whatever it holds
  RBorderBrowserContextData border;
  border.SetWide(true);
  RLineBrowserContextData line;
  RFramesBrowserContextData frame;
  struct Case {
    const char* what;
    RBrowserContextData* record;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"base", &plain, base},
      {"backdrop", &backdrop, with({0, 0, 0, 0, 0, 0})},
      {"wide border", &border, with({1, 0, 0, 0, 0})},
      {"horizontal line", &line, with({0, 0, 0, 0, 0})},
      {"frame", &frame, with({0, 0, 0, 0})},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(*c.record);
    RUIContextData data;
    // Leftover content: the exact comparison below fails unless Write replaces what the store held
    // rather than appending to it.
    data.Write(3, "old");
    // The call goes through a base pointer, so the tail bytes appear only if Write dispatches to
    // the record's own type.
    c.record->Write(data);
    EXPECT_EQ(Stored(data), c.bytes);
  }
  // The stored sizes count the whole record, base included: 15 + 6 = 21 here, then 20 and 19.
  EXPECT_EQ(with({0, 0, 0, 0, 0, 0}).size(), RBackdropBrowserContextData::kStoredSize);
  EXPECT_EQ(with({1, 0, 0, 0, 0}).size(), RFlagBrowserContextData::kStoredSize);
  EXPECT_EQ(with({0, 0, 0, 0}).size(), RFramesBrowserContextData::kStoredSize);
}

TEST(RBrowserContextDataTest, ReadingStartsAtTheRecordEachTime) {
  RBorderBrowserContextData written;
  Fill(written);
  written.SetWide(true);
  RUIContextData data;
  written.Write(data);
  // The second pass reads with no rewind in between, so Read itself has to return to the start of
  // the record.
  for (int time = 0; time < 2; ++time) {
    RBorderBrowserContextData read;
    read.Read(data);
    EXPECT_EQ(read.m_CollectionId, written.m_CollectionId);
    EXPECT_EQ(read.m_ItemNumber, written.m_ItemNumber);
    EXPECT_EQ(read.m_Category, written.m_Category);
    EXPECT_EQ(read.m_BrowsingMode, 2);
    EXPECT_TRUE(read.IsWide());
  }
}

TEST(RBrowserContextDataTest, AFrameRecordReadsBackEqual) {
  RFramesBrowserContextData written;
  Fill(written);
  // Replaces the 0x102 from Fill with a value that fits the one stored byte, so the mode can come
  // back unchanged.
  written.m_BrowsingMode = 1;
  RUIContextData data;
  written.Write(data);
  RFramesBrowserContextData read;
  read.Read(data);
  EXPECT_EQ(read.m_CollectionId, written.m_CollectionId);
  EXPECT_EQ(read.m_ItemNumber, written.m_ItemNumber);
  EXPECT_EQ(read.m_Category, written.m_Category);
  EXPECT_EQ(read.m_BrowsingMode, 1);
}

TEST(RBrowserContextDataTest, OnlyAStoredOneIsWideAndShortStoresThrow) {
  std::vector<uint8_t> bytes(RFlagBrowserContextData::kStoredSize, 0);
  // Offset 15 is the first byte after the base, where the flag lies. A 2 is nonzero but still
  // doesn't count as wide.
  bytes[15] = 2;
  RUIContextData data;
  data.Write(bytes.size(), bytes.data());
  RBorderBrowserContextData border;
  border.Read(data);
  EXPECT_FALSE(border.IsWide());

  RUIContextData empty;
  EXPECT_EQ(ThrownCode([&] { RBrowserContextData().Read(empty); }), kErrEndOfData);
  // A base record alone fills 15 bytes, enough for the common part but not for the tails the two
  // derived records go on to read.
  RUIContextData base;
  RBrowserContextData().Write(base);
  EXPECT_EQ(ThrownCode([&] { RBackdropBrowserContextData().Read(base); }), kErrEndOfData);
  EXPECT_EQ(ThrownCode([&] { RFramesBrowserContextData().Read(base); }), kErrEndOfData);
}

TEST(RBrowserContextDataTest, TheChosenItemNamesItsCollectionAndNumber) {
  CollectionFolder folder;
  RChunkStorage* collection =
      folder.Add(MakeCollection(EKind::kArt, {NamedItem("Acero", 41, 1), NamedItem("Betulla", 42, 1)}, 0x1234));
  const RGraphicCategorySearchCriteria all;
  RCollectionSearcher<RGraphicCategorySearchCollection> searcher(folder.Storages());
  searcher.SetCriteria(&all);
  const RArray<SearchResult>& results = *searcher.Search();
  ASSERT_EQ(results.Count(), 2);
  RStorage& file = *collection->GetDataParent();
  // An arbitrary position that SetChosenItem must leave as it found it, even though it takes the
  // numbers from the collection.
  file.SeekAbsolute(3);
  RLineBrowserContextData record;
  record.SetChosenItem(results[1]);
  EXPECT_EQ(record.m_CollectionId, 0x1234u);
  EXPECT_EQ(record.m_ItemNumber, 42u);
  EXPECT_EQ(file.GetPosition(), 3u);

  // Only three bytes remain from this position to the end of the file. The failure is reported as
  // a damaged file, not as the end-of-data code that short stores give.
  const SearchResult pastTheEnd{collection, static_cast<uint32_t>(file.GetSize() - 3), "", 0};
  EXPECT_EQ(ThrownCode([&] { record.SetChosenItem(pastTheEnd); }), kErrDamagedFile);
}

RGraphicBrowserContextData FilledGraphicRecord() {
  RGraphicBrowserContextData record;
  Fill(record);
  record.m_Page = 1;
  record.m_TypeIndex = 4;
  record.m_KeywordChoice = 2;
  record.m_KeywordText = "gatto";
  record.m_NameText = "Nero";
  record.m_SubjectId = 0x0D0C0B0A;
  record.m_SortOrder = 1;
  return record;
}

TEST(RBrowserContextDataTest, TheArtRecordFollowsTheBaseWithItsMarkedExtension) {
  RGraphicBrowserContextData record = FilledGraphicRecord();
  record.m_Reserved1 = 7;  // written as 0 whatever they hold
  record.m_Reserved2 = 8;
  RUIContextData data;
  record.Write(data);
  const std::vector<uint8_t> expected = {
      1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 0, 0, 0, 0,  // base
      1,                                            // page
      5, 0, 0, 0, 'g', 'a', 't', 't', 'o',          // keyword text
      4, 0, 0,                                      // type index, two reserved
      1, 0, 0, 0,                                   // extension marker
      2,                                            // keyword choice
      4, 0, 0, 0, 'N', 'e', 'r', 'o',               // name text
      0x0A, 0x0B, 0x0C, 0x0D,                       // subject
      1,                                            // sort order
      0, 0, 0, 0};
  EXPECT_EQ(Stored(data), expected);

  RGraphicBrowserContextData read;
  read.Read(data);
  // A fresh record, because `record` had its reserved members changed. The const reference keeps
  // the temporary alive until the test ends.
  const RGraphicBrowserContextData& want = FilledGraphicRecord();
  EXPECT_EQ(read.m_CollectionId, want.m_CollectionId);
  EXPECT_EQ(read.m_ItemNumber, want.m_ItemNumber);
  EXPECT_EQ(read.m_Category, want.m_Category);
  // Compared with 2 and not with `want`, which still holds the unstored high byte of 0x102.
  EXPECT_EQ(read.m_BrowsingMode, 2);
  EXPECT_EQ(read.m_Page, want.m_Page);
  EXPECT_EQ(read.m_TypeIndex, want.m_TypeIndex);
  EXPECT_EQ(read.m_KeywordChoice, want.m_KeywordChoice);
  EXPECT_EQ(read.m_KeywordText, want.m_KeywordText);
  EXPECT_EQ(read.m_NameText, want.m_NameText);
  EXPECT_EQ(read.m_SubjectId, want.m_SubjectId);
  EXPECT_EQ(read.m_SortOrder, want.m_SortOrder);
  EXPECT_EQ(read.m_Reserved1, 0);
  EXPECT_EQ(read.m_Reserved2, 0);
}

TEST(RBrowserContextDataTest, AnArtRecordWithoutExtensionKeepsTheDefaults) {
  RGraphicBrowserContextData record = FilledGraphicRecord();
  RUIContextData full;
  record.Write(full);
  std::vector<uint8_t> bytes = Stored(full);
  // Up to the marker, stored as 0 and nothing after it; the two reserved bytes set.
  const size_t marker = 15 + 1 + 4 + 5 + 3;
  // The marker starts at offset 28: base 15, page 1, text length 4, "gatto" 5, then type index and
  // two reserved bytes 3. The reserved pair is therefore at 26 and 27.
  bytes[marker - 2] = 7;
  bytes[marker - 1] = 9;
  // Keeps 32 bytes, ending with the four of the marker, which the fill then turns from 1 to 0.
  bytes.resize(marker + 4);
  std::fill(bytes.begin() + marker, bytes.end(), 0);
  RUIContextData data;
  data.Write(bytes.size(), bytes.data());
  RGraphicBrowserContextData read;
  read.Read(data);
  EXPECT_EQ(read.m_Page, 1);
  EXPECT_EQ(read.m_KeywordText, RMBCString("gatto"));
  EXPECT_EQ(read.m_TypeIndex, 4);
  // Reading keeps reserved bytes as stored, although writing always puts 0 there.
  EXPECT_EQ(read.m_Reserved1, 7);
  EXPECT_EQ(read.m_Reserved2, 9);
  EXPECT_EQ(read.m_KeywordChoice, 0);
  EXPECT_TRUE(read.m_NameText.IsEmpty());
  EXPECT_EQ(read.m_SubjectId, 0u);
  EXPECT_EQ(read.m_SortOrder, 0);

  // A marked record cut short, and a length running past the end, throw.
  std::vector<uint8_t> cut = Stored(full);
  // The full record takes 50 bytes and ends in four zeros. Losing just one of them must already
  // throw, so the reader may not treat that padding as optional.
  cut.resize(cut.size() - 1);
  RUIContextData shortData;
  shortData.Write(cut.size(), cut.data());
  EXPECT_EQ(ThrownCode([&] { RGraphicBrowserContextData().Read(shortData); }), kErrEndOfData);
  std::vector<uint8_t> huge = Stored(full);
  // Sets the high byte of the little-endian keyword length that starts at offset 16, turning 5
  // into 0x7F000005, still positive as a signed number but far beyond the store.
  huge[16 + 3] = 0x7F;
  RUIContextData hugeData;
  hugeData.Write(huge.size(), huge.data());
  EXPECT_EQ(ThrownCode([&] { RGraphicBrowserContextData().Read(hugeData); }), kErrEndOfData);
}

}  // namespace
