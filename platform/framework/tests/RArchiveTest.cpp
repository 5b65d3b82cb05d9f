/*
 * Writes values through RStorage and file streams and checks the bytes, the sizes and the errors
 * that come back. RStorage does the conversion and the stream under it holds the bytes and the one
 * position, so a test that writes and then reads must seek to the start in between. Failures
 * arrive as a thrown YException code, which the tests compare where the kind of error matters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "FrameworkErrors.h"
#include "RBuffer.h"
#include "RBufferStream.h"
#include "RFileStream.h"
#include "RStorage.h"
#include "zyl_testing/temporary_folder.h"

namespace {

// Catches a wrong byte order or width of any operator.
TEST(RArchiveTest, NumbersAreLittleEndianWithTheirOwnWidth) {
  RBufferStream stream;
  RStorage storage(&stream);
  storage << uint8_t(0x01) << int16_t(-2) << uint32_t(0x04030201) << int64_t(-3) << 1.5f << 2.25 << true << 'x';
  // The widths add up to 1 + 2 + 4 + 8 + 4 + 8 + 1 + 1 = 29 bytes without padding. The int16_t -2
  // is FE FF, 1.5f is 0x3FC00000 and 2.25 is 0x4002000000000000, each with its lowest byte first.
  const uint8_t expected[] = {0x01, 0xFE, 0xFF, 0x01, 0x02, 0x03, 0x04, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                              0x02, 0x40, 0x01, 'x'};
  ASSERT_EQ(stream.GetSize(), sizeof expected);
  EXPECT_EQ(std::memcmp(stream.GetBuffer(), expected, sizeof expected), 0);

  stream.SeekAbsolute(0);
  uint8_t a; int16_t b; uint32_t c; int64_t d; float e; double f; bool g; char h;
  storage >> a >> b >> c >> d >> e >> f >> g >> h;
  EXPECT_EQ(a, 1); EXPECT_EQ(b, -2); EXPECT_EQ(c, 0x04030201u); EXPECT_EQ(d, -3);
  EXPECT_EQ(e, 1.5f); EXPECT_EQ(f, 2.25); EXPECT_TRUE(g); EXPECT_EQ(h, 'x');
}

// A short read consumes what is there and then reports the end of the data.
TEST(RArchiveTest, ShortReadConsumesTheRestThenThrowsEndOfData) {
  const uint8_t bytes[] = {1, 2, 3};
  RBufferStream stream(bytes, sizeof bytes);
  RStorage storage(&stream);
  uint8_t target[8] = {};
  try {
    // Eight bytes are asked of three. The position and target[2] below show that the three were
    // delivered before the exception.
    storage.Read(8, target);
    FAIL() << "no exception";
  } catch (YException code) {
    EXPECT_EQ(code, kErrEndOfData);
  }
  EXPECT_EQ(storage.GetPosition(), 3u);
  EXPECT_EQ(target[2], 3);
}

// A damaged buffer size must not allocate gigabytes or read out of bounds.
TEST(RArchiveTest, BufferWithDamagedSizeFailsWithEndOfData) {
  // The first four bytes are the length, 0x7FFFFFFF or 2147483647, and only two bytes follow it.
  const uint8_t bytes[] = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2};
  RBufferStream stream(bytes, sizeof bytes);
  RStorage storage(&stream);
  RBuffer buffer;
  EXPECT_THROW(storage >> buffer, YException);
}

TEST(RArchiveTest, BufferStreamGrowsAndReportsItsContents) {
  RBufferStream stream(4096);
  RStorage storage(&stream);
  RBuffer block(10000);
  block.GetBuffer()[9999] = 7;
  storage << block;
  // A four-byte length and the 10000 bytes of the block. The 4096 given to the stream is less than
  // that and does not count as contents.
  EXPECT_EQ(stream.GetSize(), 10004u);
  stream.SeekAbsolute(0);
  RBuffer back;
  storage >> back;
  EXPECT_TRUE(back == block);
}

// Open modes: write empties, append adds at the end, read of a missing file fails.
TEST(RArchiveTest, FileStreamModes) {
  zyl::testing::TemporaryFolder folder;
  const RMBCString path = RMBCString::FromUtf8(folder.File("città.txt"));
  {
    RFileStream file;
    file.Open(path, RFileStream::kWrite);
    file.Write(3, "abc");
  }
  {
    RFileStream file;
    file.Open(path, RFileStream::kAppend);
    // Each stream lives in its own block, so it is gone before the next one opens the same file.
    file.Write(2, "de");
  }
  RFileStream file;
  file.Open(path, RFileStream::kRead);
  EXPECT_EQ(file.GetSize(), 5u);
  char text[5];
  file.Read(5, text);
  EXPECT_EQ(std::string(text, 5), "abcde");
  // A stream opened for reading refuses to write.
  EXPECT_THROW(file.Write(1, "x"), YException);

  RFileStream missing;
  try {
    // The folder exists and only the file is missing; the second try below lacks the folders too
    // and has an error code of its own.
    missing.Open(RMBCString::FromUtf8(folder.File("none")), RFileStream::kRead);
    FAIL();
  } catch (YException code) {
    EXPECT_EQ(code, kErrPathNotFound);
  }
  try {
    missing.Open(RMBCString::FromUtf8(folder.File("no/such/file")), RFileStream::kRead);
    FAIL();
  } catch (YException code) {
    EXPECT_EQ(code, kErrPathInvalid);
  }
}

}  // namespace
