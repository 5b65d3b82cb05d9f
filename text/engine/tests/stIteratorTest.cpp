/*
 * Checks the iterators that walk the paragraphs, words and search matches of a range of text. A
 * paragraph iterator is made from a selection and hands out a token iterator for the paragraph it
 * stands on; a find iterator works on a whole stream or on a selection. All of them stop at the
 * end of the range, and that end moves when a replacement changes the length of the text. The
 * caller deletes every iterator it is given.
 */
#include "CT/SCITER.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CT/SCAPI.h"
#include "CT/SCSTREAM.h"
#include "EngineTestHost.h"

using namespace enginetest;

namespace {

class stIteratorTest : public ::testing::Test {
 protected:
  std::unique_ptr<stSpecMgr> manager{stSpecMgr::create()};
  FixedHost host{manager.get()};
  scContUnit* Stream(const char* text) { return STRFromMemory(manager->GetRoot(), text); }
  // Gives offsets only, so a test that compares ranges does not see which paragraph they lie in.
  static std::pair<int32_t, int32_t> Range(stTokenIter& tokens) {
    scSelection selection;
    tokens.GetSelection(selection);
    return {selection.fMark.fOffset, selection.fPoint.fOffset};
  }
};

TEST_F(stIteratorTest, TokenWalkWithAndWithoutLimit) {
  scContUnit* stream = Stream("  one two");
  scSelection all = SCStreamRange(stream);
  struct Row {
    int32_t limit;
    bool secondFound;
  } rows[] = {{9, true}, {7, false}};
  // "one" is [2,5) and "two" is [6,9). A limit of 7 falls inside "two", and a word cut by the end
  // of the range is not found.
  for (const Row& row : rows) {
    all.fPoint.fOffset = row.limit;
    std::unique_ptr<stContUnitIter> paras(SCNewContUnitIter(all));
    stTokenIter* raw = nullptr;
    // A new token iterator already stands on the first word, so its range can be read before any
    // call of Next.
    ASSERT_EQ(paras->NewTokenIter(raw), 1);
    std::unique_ptr<stTokenIter> tokens(raw);
    EXPECT_EQ(Range(*tokens), std::make_pair(2, 5));
    EXPECT_EQ(tokens->Next(), row.secondFound ? 1 : 0);
    if (row.secondFound) {
      EXPECT_EQ(Range(*tokens), std::make_pair(6, 9));
      EXPECT_EQ(tokens->Next(), 0);
    }
    EXPECT_EQ(paras->Next(), -1);
  }
  STRDelete(stream);
}

TEST_F(stIteratorTest, TokenBufferAndReplacement) {
  scContUnit* stream = Stream("  one two");
  scSelection range = SCStreamRange(stream);
  range.fPoint.fOffset = 7;
  std::unique_ptr<stContUnitIter> paras(SCNewContUnitIter(range));
  stTokenIter* raw = nullptr;
  paras->NewTokenIter(raw);
  std::unique_ptr<stTokenIter> tokens(raw);
  char16_t units[8] = {};
  struct Row {
    int32_t capacity, expected;
  } rows[] = {{2, -3}, {3, -3}, {4, 3}};
  // The buffer needs room for the word and one unit more: "one" fits in 4 but not in 3. When it
  // does not fit, the result is the word's length made negative.
  for (const Row& row : rows) {
    stUnivBuffer buffer{units, row.capacity};
    EXPECT_EQ(tokens->GetToken(buffer), row.expected) << row.capacity;
  }
  EXPECT_EQ(std::u16string(units, 3), u"one");
  // "three" is two units longer than "one", so the range end goes from 7 to 9 and "two" from [6,9)
  // to [8,11); the end still cuts the word.
  EXPECT_EQ(tokens->SetToken(stUnivString{u"three", 5}), 1);
  // The limit moved from 7 to 9: "two" (10 to 13) still lies beyond it.
  EXPECT_EQ(tokens->Next(), 0);
  scTextLocation start, end;
  paras->GetRange(start, end);
  EXPECT_EQ(end.offset, 9);
  STRDelete(stream);
}

TEST_F(stIteratorTest, FindForwardsBackwardsAndIgnoringCase) {
  scContUnit* stream = Stream("ab ab");
  struct Row {
    const char16_t* pattern;
    uint32_t options;
    std::vector<int32_t> hits;
  } rows[] = {
      {u"ab", scFindExact, {0, 3}},
      {u"AB", 0, {0, 3}},
      {u"AB", scFindExact, {}},
      {u"ab", scFindExact | scFindBackwards, {3, 0}},
  };
  for (const Row& row : rows) {
    stFindIter* raw = nullptr;
    ASSERT_EQ(SCStreamNewFindIter(stream, stUnivString{row.pattern, 2}, row.options, raw), 0);
    std::unique_ptr<stFindIter> find(raw);
    std::vector<int32_t> hits;
    scSelection match;
    // The bound of 5 ends the loop even if Next keeps finding matches. Going backwards, the later
    // match at 3 comes before the one at 0.
    for (int i = 0; i < 5 && find->Next(); ++i) {
      find->GetSelection(match);
      hits.push_back(match.fMark.fOffset);
    }
    EXPECT_EQ(hits, row.hits);
    // Reset starts the search over in the same direction, so the first hit comes up again.
    find->Reset();
    if (!row.hits.empty()) {
      find->Next();
      find->GetSelection(match);
      EXPECT_EQ(match.fMark.fOffset, row.hits[0]);
    }
  }
  STRDelete(stream);
}

TEST_F(stIteratorTest, ReplaceMovesTheRangeEnd) {
  scContUnit* stream = Stream("ab ab ab");
  scSelection range = SCStreamRange(stream);
  range.fPoint.fOffset = 5;
  stFindIter* raw = nullptr;
  ASSERT_EQ(SCSelectionNewFindIter(&range, stUnivString{u"ab", 2}, scFindExact, raw), 0);
  std::unique_ptr<stFindIter> find(raw);
  int count = 0;
  // The range [0,5) holds the matches at 0 and 3. Each replacement adds one unit, which moves the
  // end from 5 to 7 and leaves the third "ab", now at 8, outside.
  while (find->Next() && count < 5) {
    find->Replace(stUnivString{u"xyz", 3});
    ++count;
  }
  EXPECT_EQ(count, 2);
  scTextLocation start, end;
  find->GetRange(start, end);
  EXPECT_EQ(end.offset, 7);
  STRDelete(stream);
}

TEST_F(stIteratorTest, ParagraphIteratorOverASelection) {
  scContUnit* stream = Stream("first\nsecond one\nthird two\nfourth");
  scSelection selection;
  selection.SetCaret(stream->GetNext(), 3);
  scSelection end;
  end.SetCaret(stream->GetNext()->GetNext(), 5);
  selection.fPoint = end.fPoint;
  stContUnitIter* raw = nullptr;
  ASSERT_EQ(SCSelectionNewContUnitIter(&selection, raw), 0);
  std::unique_ptr<stContUnitIter> paras(raw);
  stTokenIter* tokens = nullptr;
  paras->NewTokenIter(tokens);
  // The selection starts inside "second", so the first word is clipped to [3,6).
  EXPECT_EQ(Range(*tokens), std::make_pair(3, 6));
  delete tokens;
  // Next returns the number of the paragraph in the stream, counted from 0, and -1 past the last
  // one of the range.
  EXPECT_EQ(paras->Next(), 2);
  paras->NewTokenIter(tokens);
  EXPECT_EQ(Range(*tokens), std::make_pair(0, 5));
  EXPECT_EQ(tokens->Next(), 0);
  delete tokens;
  EXPECT_EQ(paras->Next(), -1);
  EXPECT_EQ(paras->NewTokenIter(tokens), 0);
  // The pointer still held the deleted iterator, so this shows that a failed call sets it to null.
  EXPECT_EQ(tokens, nullptr);
  STRDelete(stream);
}

}  // namespace
