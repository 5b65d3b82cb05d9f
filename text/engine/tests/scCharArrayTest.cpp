/*
 * Checks the characters of a paragraph through its editing calls and the character array itself.
 * Tests that need text read it with STRFromMemory under the manager's root spec, change or search
 * the paragraph, compare the result through Chars and free it with STRDelete. The storage tests
 * pass records through a ByteStream in memory, and Guard turns a failed read into a status. The
 * last test replaces the global memory that buffers use, and has to put the default back before it
 * goes on.
 */
#include "CT/SCTEXTCH.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CT/SCENTRY.h"
#include "CT/SCPARAGR.h"
#include "CT/SCSTREAM.h"
#include "CT/scGlobalHandle.h"
#include "EngineTestHost.h"

using namespace enginetest;

namespace {

// GetContentSize leaves out the terminating entry of the array, so the string holds the text
// alone.
std::u16string Chars(const scContUnit* para) {
  std::u16string text;
  for (int32_t i = 0; i < para->GetContentSize(); ++i) text += static_cast<char16_t>(para->CharAt(i));
  return text;
}

class scCharArrayTest : public ::testing::Test {
 protected:
  // The manager comes before the host, which is built from it and must not outlive it.
  std::unique_ptr<stSpecMgr> manager{stSpecMgr::create()};
  FixedHost host{manager.get()};
  scContUnit* Para(const char* text) { return STRFromMemory(manager->GetRoot(), text); }
};

TEST_F(scCharArrayTest, TransformModes) {
  // An apostrophe does not start a new word, so the n stays small. The sharp s and \xff keep their
  // form in upper case, while \xe0 becomes \xc0.
  struct Row {
    const char* text;
    int32_t mode;
    std::u16string expected;
  } rows[] = {
      {"o'neil x", scCapitalizeMode, u"O'neil X"},
      {"\xdf\xff\xe0", scUpperCaseMode, u"\u00df\u00ff\u00c0"},
      {"\xc0Z", scLowerCaseMode, u"\u00e0z"},
      {"aB", scToggleCaseMode, u"Ab"},
  };
  for (const Row& row : rows) {
    scContUnit* para = Para(row.text);
    // The limits lie far outside the text, so the range is cut to the whole paragraph.
    para->TransformRange(scLongMin, scLongMax, row.mode, 0);
    EXPECT_EQ(Chars(para), row.expected) << row.text;
    STRDelete(para);
  }
}

TEST_F(scCharArrayTest, PlainTextReadingEndsParagraphsAtLineFeeds) {
  scContUnit* stream = Para("ab\r\ncd");
  ASSERT_NE(stream->GetNext(), nullptr);
  EXPECT_EQ(Chars(stream), u"ab");
  EXPECT_EQ(Chars(stream->GetNext()), u"cd");
  // Paragraphs are numbered from 0, so the second has 1. The carriage return before the line feed
  // is not part of either text.
  EXPECT_EQ(stream->GetNext()->GetCount(), 1);
  STRDelete(stream);
}

// Catches the Windows-1252 characters between 0x80 and 0x9F (the euro sign, the
// typographic quotes and dashes) dropped from read text or kept as their bytes
// rather than their Unicode characters, and control codes kept.
TEST_F(scCharArrayTest, PlainTextReadingKeepsEveryCharacterOfTheCodePage) {
  // \x01 and \x7f are control codes and \x81 has no character in Windows-1252, so these three
  // vanish between the \x8a and the space.
  scContUnit* para = Para("Prezzo \x80 5 \x93x\x94 \x96 \x8a\x01\x7f\x81 \xe8");
  EXPECT_EQ(Chars(para), u"Prezzo \u20ac 5 \u201cx\u201d \u2013 \u0160 \u00e8");
  // Written back as the same bytes; a character the code page lacks as "?".
  scKeyRecord omega;
  omega.keyCode = 0x03A9;
  // The caret at the end of the content makes the key append the character.
  int32_t caret = para->GetContentSize();
  para->ApplyKey(omega, caret, false, RefCountPtr<stSpec>());
  scGlobalHandle buffer;
  STRTextToBuffer(para, buffer);
  EXPECT_EQ(std::string(static_cast<const char*>(buffer.Lock())), "Prezzo \x80 5 \x93x\x94 \x96 \x8a \xe8?");
  buffer.Unlock();
  STRDelete(para);
}

TEST_F(scCharArrayTest, AdjustableSpacesAddUpAndVanishAtZero) {
  scContUnit* para = Para("ab");
  scKeyRecord plus;
  plus.keyCode = scFixAbsSpace;
  plus.value = 100;
  int32_t caret = 1;
  // The space goes in at offset 1 and counts as one character, whatever its width.
  scApplyKeyResult result = para->ApplyKey(plus, caret, false, RefCountPtr<stSpec>());
  EXPECT_EQ(result.caretDelta, 1);
  EXPECT_EQ(para->GetContentSize(), 3);
  scKeyRecord minus = plus;
  minus.value = -100;
  // Offset 2 is just behind the space. The new value is added to it, 100 - 100 = 0, and a space of
  // no width is removed, which leaves the two letters.
  caret = 2;
  para->ApplyKey(minus, caret, false, RefCountPtr<stSpec>());
  EXPECT_EQ(Chars(para), u"ab");
  STRDelete(para);
}

TEST_F(scCharArrayTest, StoredRecordsKeepFlagsButNotWidths) {
  scContUnit* para = Para("xy");
  scCharArray chars = para->GetCharArray();
  CharRecord first = chars.Get(0);
  first.set(CharRecord::kDiscHyphen, true);
  // The width is set only to show that it is not stored: it comes back as 0, and Equal still takes
  // the two arrays as the same.
  first.width = 77;
  chars.Put(0, first);
  ByteStream stream;
  chars.WriteRecords(&stream, ByteStream::Write);
  // A count of 4 bytes, then 4 bytes for each of x, y and the terminator: 16 in all.
  EXPECT_EQ(stream.bytes.size(), 4u + 3 * 4);
  scCharArray back;
  back.ReadRecords(&stream, ByteStream::Read);
  EXPECT_EQ(back.Equal(chars), 1);
  EXPECT_EQ(back.Get(0).width, 0);
  STRDelete(para);
}

TEST_F(scCharArrayTest, DamagedRecordCountsFail) {
  // The first long is the number of records, with the terminator counted. A zero must therefore be
  // the last record and stand nowhere before it: {2, 'a', 'b'} lacks it and {3, 'a', 0, 0} has one
  // too early. The two large counts ask for more than the stream holds.
  struct Row {
    const char* what;
    std::vector<uint32_t> longs;
  } rows[] = {
      {"no records", {0}},
      {"huge count", {0xFFFFFFF0}},
      {"no terminator", {2, 'a', 'b'}},
      {"zero inside", {3, 'a', 0, 0}},
      {"count beyond the data", {100, 'a', 0}},
  };
  for (const Row& row : rows) {
    ByteStream stream;
    for (uint32_t v : row.longs) PutLong(stream.bytes, v);
    scCharArray chars;
    EXPECT_EQ(scengine::Guard([&] { chars.ReadRecords(&stream, ByteStream::Read); }), scERRfile) << row.what;
    // After a failed read the array is still a valid empty one, with its terminator and none of
    // the records read so far.
    EXPECT_EQ(chars.GetNumItems(), 1) << row.what;
  }
}

TEST_F(scCharArrayTest, FindForwardsBackwardsAndIgnoringCase) {
  scContUnit* para = Para("ab Ab");
  int32_t from = 0, to = 0;
  stUnivString pattern{u"ab", 2};
  EXPECT_EQ(para->Find(pattern, 0, 5, scFindExact, from, to), 1);
  EXPECT_EQ(from, 0);
  // From offset 1 only "Ab" is left, which an exact search does not accept. The next search leaves
  // out scFindExact, ignores case and finds it at 3.
  EXPECT_EQ(para->Find(pattern, 1, 5, scFindExact, from, to), 0);
  EXPECT_EQ(para->Find(pattern, 1, 5, 0, from, to), 1);
  EXPECT_EQ(from, 3);
  EXPECT_EQ(para->Find(pattern, 0, 2, scFindExact | scFindBackwards, from, to), 1);
  EXPECT_EQ(from, 0);
  STRDelete(para);
}

// Global memory that refuses every resize.
class RefusingMemory : public scGlobalMemory {
 public:
  HGLOBAL ReAlloc(HGLOBAL, SIZE_T, UINT) override { return nullptr; }
};

TEST_F(scCharArrayTest, FailedResizeKeepsTheBufferBlock) {
  scGlobalHandle buffer;
  static_cast<char*>(buffer.Lock())[0] = 'k';
  buffer.Unlock();
  HGLOBAL before = buffer.Handle();
  RefusingMemory refusing;
  SCSetGlobalMemory(&refusing);
  EXPECT_EQ(buffer.Resize(4096), scERRmem);
  // Puts the default memory back before the local object goes out of scope, and so that the second
  // Resize can succeed.
  SCSetGlobalMemory(nullptr);
  // A failed ReAlloc leaves the old block allocated. The handle must be kept then, or the block
  // and its content would be lost.
  EXPECT_EQ(buffer.Handle(), before);
  EXPECT_EQ(static_cast<char*>(buffer.Lock())[0], 'k');
  buffer.Unlock();
  EXPECT_EQ(buffer.Resize(4096), 0);
  EXPECT_GE(buffer.Size(), 4096u);
}

}  // namespace
