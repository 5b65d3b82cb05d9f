#include <gtest/gtest.h>

#include <vector>

#include "CollectionFixture.h"
#include "CollectionSearchers.h"
#include "RBrowserContextData.h"
#include "RUIContextData.h"

using namespace art_test;

namespace {

std::vector<uint8_t> Stored(RUIContextData& data) {
  std::vector<uint8_t> bytes(data.GetSize());
  data.Rewind();
  data.Read(bytes.size(), bytes.data());
  return bytes;
}

void Fill(RBrowserContextData& record) {
  record.m_CollectionId = 0x04030201;
  record.m_ItemNumber = 0x08070605;
  record.m_Category = 0x0A09;
  record.m_BrowsingMode = 0x102;  // only the low byte is stored
}

TEST(RBrowserContextDataTest, RecordsAreStoredByteForByte) {
  const std::vector<uint8_t> base = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 0, 0, 0, 0};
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
    data.Write(3, "old");
    c.record->Write(data);
    EXPECT_EQ(Stored(data), c.bytes);
  }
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
  bytes[15] = 2;
  RUIContextData data;
  data.Write(bytes.size(), bytes.data());
  RBorderBrowserContextData border;
  border.Read(data);
  EXPECT_FALSE(border.IsWide());

  RUIContextData empty;
  EXPECT_EQ(ThrownCode([&] { RBrowserContextData().Read(empty); }), kErrEndOfData);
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
  file.SeekAbsolute(3);
  RLineBrowserContextData record;
  record.SetChosenItem(results[1]);
  EXPECT_EQ(record.m_CollectionId, 0x1234u);
  EXPECT_EQ(record.m_ItemNumber, 42u);
  EXPECT_EQ(file.GetPosition(), 3u);

  const SearchResult pastTheEnd{collection, static_cast<uint32_t>(file.GetSize() - 3), "", 0};
  EXPECT_EQ(ThrownCode([&] { record.SetChosenItem(pastTheEnd); }), kErrDamagedFile);
}

}  // namespace
