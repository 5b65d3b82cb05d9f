/*
 * Checks that a paragraph keeps its characters, its spec runs and its number in the stream in step
 * while it is split, joined, typed into, stored and read back. Streams come from STRFromMemory and
 * are freed with STRDelete through their first paragraph; paragraphs built on the stack need
 * neither. Many calls take an offset by reference and return the new caret or range end in it, so
 * the tests set it before each call and check it afterwards. A changed or newly read paragraph
 * carries marks for work still to be done, such as measuring its widths.
 */
#include "CT/SCPARAGR.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CT/SCENTRY.h"
#include "CT/SCSET.h"
#include "CT/SCSTREAM.h"
#include "EngineTestHost.h"

using namespace enginetest;

namespace {

std::u16string Chars(const scContUnit* para) {
  std::u16string text;
  for (int32_t i = 0; i < para->GetContentSize(); ++i) text += static_cast<char16_t>(para->CharAt(i));
  return text;
}

// The order of the members matters: the specs come from the manager, so they are set up after it
// and let go before it.
class scContUnitTest : public ::testing::Test {
 protected:
  std::unique_ptr<stSpecMgr> manager{stSpecMgr::create()};
  FixedHost host{manager.get()};
  RefCountPtr<stSpec> root = manager->GetRoot();
  RefCountPtr<stSpec> bold = Derived(root, {stDelta(stId("gfns"), stOpSet, 2)});
  scContUnit* Stream(const char* text) { return STRFromMemory(root, text); }
};

TEST_F(scContUnitTest, NewParagraph) {
  scContUnit para(root, nullptr, 0);
  EXPECT_EQ(para.GetContentSize(), 0);
  // Even an empty paragraph has the terminating character and one spec run, so code that looks up
  // either finds something.
  EXPECT_EQ(para.GetCharArray().GetNumItems(), 1);
  EXPECT_EQ(para.GetSpecRun().RealRuns(), 1);
  EXPECT_TRUE(para.Marked(scREWIDTH));
}

TEST_F(scContUnitTest, SplitAtBothEndsAndJoin) {
  // Splits at the start, at the end and inside "abc". The empty side must still be a full
  // paragraph.
  struct Row {
    int32_t at;
    std::u16string head, tail;
  } rows[] = {{0, u"", u"abc"}, {3, u"abc", u""}, {1, u"a", u"bc"}};
  for (const Row& row : rows) {
    scContUnit* stream = Stream("abc\nz");
    int32_t offset = row.at;
    scContUnit* tail = stream->SplitAt(offset);
    // The caret moves with the text: it was at row.at in the old paragraph and is now at the start
    // of the new one.
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(Chars(stream), row.head);
    EXPECT_EQ(Chars(tail), row.tail);
    EXPECT_EQ(tail->GetCount(), 1);
    // The paragraph "z" had number 1 and moves to 2 after the split; the join below brings it back
    // to 1.
    EXPECT_EQ(tail->GetNext()->GetCount(), 2);
    int32_t caret = -1;
    EXPECT_EQ(tail->JoinWithPrevious(caret), stream);
    // The join reports the place where the texts meet, which is the old split point.
    EXPECT_EQ(caret, row.at);
    EXPECT_EQ(Chars(stream), u"abc");
    EXPECT_EQ(stream->GetNext()->GetCount(), 1);
    STRDelete(stream);
  }
}

TEST_F(scContUnitTest, KeysAtTheEndsOfTheTextAreNoOps) {
  scContUnit* stream = Stream("ab");
  scKeyRecord back;
  back.keyCode = scBackSpace;
  int32_t offset = 0;
  // There is no paragraph before this one to join with, so the key changes nothing and says so in
  // noOp.
  stream->ApplyKey(back, offset, false, RefCountPtr<stSpec>());
  EXPECT_EQ(back.noOp, 1u);
  scKeyRecord forward;
  forward.keyCode = scForwardDelete;
  offset = 2;
  stream->ApplyKey(forward, offset, false, RefCountPtr<stSpec>());
  EXPECT_EQ(forward.noOp, 1u);
  EXPECT_EQ(Chars(stream), u"ab");
  scKeyRecord typed;
  typed.keyCode = 'x';
  offset = 1;
  scApplyKeyResult result = stream->ApplyKey(typed, offset, false, RefCountPtr<stSpec>());
  EXPECT_EQ(result.caretDelta, 1);
  // The record gets the key that would undo the change: a backspace for a typed character.
  EXPECT_EQ(typed.restoreCode, scBackSpace);
  EXPECT_EQ(Chars(stream), u"axb");
  STRDelete(stream);
}

TEST_F(scContUnitTest, AppendingIntoAnEmptyParagraphTakesTheOtherSpec) {
  RefCountPtr<stSpec> centred = Derived(root, {stDelta(stId("lcen"), stOpSet, 0)});
  scContUnit empty(root, nullptr, 0);
  scContUnit other(centred, nullptr, 0);
  scKeyRecord key;
  key.keyCode = 'q';
  int32_t at = 0;
  other.ApplyKey(key, at, false, RefCountPtr<stSpec>());
  int32_t offset = 0;
  // The empty side has no text that would keep its own spec, so it takes the other's. The offset
  // moves from 0 to 1, behind the character taken over.
  empty.AppendContent(&other, offset);
  EXPECT_EQ(empty.GetSpec().ptr(), centred.ptr());
  EXPECT_EQ(offset, 1);
}

TEST_F(scContUnitTest, FieldBeforeARunOfAnotherSpecLeavesThatRunOnItsCharacters) {
  scContUnit* para = Stream("abcd");
  para->ApplyCharSpec(2, 4, bold, false, true);
  CharRecord field;
  field.setCharacter(scField);
  // Without a spec of its own the field joins the run before it. The bold run started at 2 with c;
  // c is now at 3, and the run must start there too, or the field would turn bold.
  para->InsertCharacter(field, RefCountPtr<stSpec>(), 2);
  EXPECT_EQ(para->GetSpecRun()[1].offset(), 3);
  EXPECT_EQ(para->GetSpecRun()[1].spec().ptr(), bold.ptr());
  STRDelete(para);
}

TEST_F(scContUnitTest, CharacterQueryAtTheEdges) {
  scContUnit* para = Stream("ab c");
  // A new paragraph is still marked for its widths, and the query below reads them.
  para->RecomputeWidthsIfMarked();
  // Positions count from 1 here: 1 to 4 are the characters, 0 and 5 the two edges with codes of
  // their own, and beyond them the code is 0.
  EXPECT_EQ(para->CharacterQuery(0).code, 17);
  EXPECT_EQ(para->CharacterQuery(5).code, 18);
  EXPECT_EQ(para->CharacterQuery(6).code, 0);
  scCharQuery second = para->CharacterQuery(2);
  EXPECT_EQ(second.code, 'b');
  EXPECT_EQ(second.nextSpaceWidth, 100);  // half of the 200-unit em
  // Position 3 is the space itself. The character after it is c, and scLongMin says that no space
  // follows.
  EXPECT_EQ(para->CharacterQuery(3).nextSpaceWidth, scLongMin);
  STRDelete(para);
}

TEST_F(scContUnitTest, StreamRecordRoundTrip) {
  int32_t counter = 0;
  scContUnit* para = Stream("ciao \xe8");
  para->ApplyCharSpec(0, 2, bold, false, true);
  manager->Enumerate(counter);
  ByteStream stream;
  para->Write(&stream, ByteStream::Write);
  scContUnit back;
  scSet table;
  ASSERT_EQ(scengine::Guard([&] { back.Read(&table, &stream, ByteStream::Read); }), 0);
  EXPECT_EQ(Chars(&back), u"ciao \u00e8");
  EXPECT_EQ(back.GetSpec().ptr(), root.ptr());
  EXPECT_EQ(back.GetSpecRun().Equal(para->GetSpecRun()), 1);
  // Widths are not stored, so the paragraph must be measured and broken into lines again after
  // reading.
  EXPECT_TRUE(back.Marked(scREWIDTH));
  EXPECT_TRUE(back.Marked(scREBREAK));
  // Reading takes exactly the bytes that were written; one more or less would put whatever follows
  // in the stream out of step.
  EXPECT_EQ(stream.position, stream.bytes.size());

  stream.position = 0;
  // The same record again, but now the stream runs short inside it, which must fail and not give
  // half a paragraph.
  stream.shortAfter = 20;
  scContUnit shortRead;
  EXPECT_EQ(scengine::Guard([&] { shortRead.Read(&table, &stream, ByteStream::Read); }), scERRfile);
  STRDelete(para);
}

TEST_F(scContUnitTest, WordsLongerThanTheOldBufferAreOfferedWhole) {
  std::string longWord(100, 'w');
  scContUnit* para = Stream(("ab " + longWord + " cd").c_str());
  // Static, because the callback is passed without captures and can only reach such a variable. It
  // is cleared below in case the test runs more than once in a process.
  static std::vector<size_t> seen;
  seen.clear();
  auto record = [](const char16_t** replacement, const char16_t* word, int32_t) -> int32_t {
    seen.push_back(std::char_traits<char16_t>::length(word));
    // Also static, since the caller reads the replacement after the callback has returned.
    static const char16_t kShort[] = u"x";
    *replacement = kShort;
    // 0 accepts the replacement and 1 keeps the word, so only the second of the three words
    // changes.
    return seen.size() == 2 ? 0 : 1;
  };
  int32_t end = para->GetContentSize();
  // The end follows the change in length: 106 characters, less 100, plus 1, are 7.
  para->TransformWords(record, 0, end);
  EXPECT_EQ(seen, (std::vector<size_t>{2, 100, 2}));
  EXPECT_EQ(Chars(para), u"ab x cd");
  EXPECT_EQ(end, 7);
  STRDelete(para);
}

}  // namespace
