#include "RMemoryDataTransfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTransferReading.h"

namespace {

constexpr YDataFormat kText = 1;  // CF_TEXT
constexpr YDataFormat kRich = 0xC101;
constexpr YDataFormat kOwn = 0xC102;

// Catches lost or truncated bytes (embedded zeros, 1252 text) and a wrong offer order.
TEST(RMemoryDataTransferTest, BlocksComeBackWholeUnderTheirFormatsInTheOrderSet) {
  RMemoryDataTransfer transfer;
  const std::string rich("{\\rtf1 citt\xE0\0 \x80}", 16);
  transfer.SetData(kRich, rich.data(), static_cast<YDataLength>(rich.size()));
  transfer.SetData(kText, "abc", 4);
  transfer.SetData(kOwn, "x", 1);
  // Setting a format again replaces its block and keeps its place.
  transfer.SetData(kText, "perch\xE8", 7);

  EXPECT_EQ(Formats(transfer), (std::vector<YDataFormat>{kRich, kText, kOwn}));
  // A second walk starts from the beginning again.
  EXPECT_EQ(Formats(transfer).size(), 3u);

  RBuffer data;
  ASSERT_TRUE(transfer.GetData(kRich, data));
  EXPECT_EQ(AsString(data), rich);
  ASSERT_TRUE(transfer.GetData(kText, data));
  EXPECT_EQ(AsString(data), std::string("perch\xE8", 7));
  EXPECT_TRUE(transfer.IsFormatAvailable(kOwn));
}

// Catches stale data left in the caller's buffer and a crash on a null block.
TEST(RMemoryDataTransferTest, MissingFormatsAndNullBlocks) {
  RMemoryDataTransfer transfer;
  RBuffer data(8);
  EXPECT_FALSE(transfer.GetData(kText, data));
  EXPECT_EQ(data.GetBufferSize(), 0u);
  EXPECT_FALSE(transfer.IsFormatAvailable(kText));
  EXPECT_TRUE(Formats(transfer).empty());

  transfer.SetData(kOwn, nullptr, 100);
  ASSERT_TRUE(transfer.GetData(kOwn, data));
  EXPECT_EQ(data.GetBufferSize(), 0u);

  transfer.Empty();
  EXPECT_FALSE(transfer.IsFormatAvailable(kOwn));
}

// Catches a copy that shares blocks with its original (holders paste from a copy) and
// data that depends on the caller's block staying alive.
TEST(RMemoryDataTransferTest, CopiesAndCallerBlocksAreIndependent) {
  RMemoryDataTransfer original;
  {
    std::string block = "first";
    original.SetData(kRich, block.data(), 5);
    block = "XXXXX";
  }
  RMemoryDataTransfer copy(original);
  original.SetData(kRich, "second", 6);

  RBuffer data;
  ASSERT_TRUE(copy.GetData(kRich, data));
  EXPECT_EQ(AsString(data), "first");
  data.GetBuffer()[0] = 'Z';
  ASSERT_NE(copy.GetDataInPlace(kRich), nullptr);
  EXPECT_EQ(AsString(*copy.GetDataInPlace(kRich)), "first");

  RDataTransferSource& source = copy;
  EXPECT_EQ(Formats(source), std::vector<YDataFormat>{kRich});
}

}  // namespace
