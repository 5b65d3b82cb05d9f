/*
 * Checks that lists of specs can be read from a stream, changed and set back, first on streams
 * that are in no column and then on one laid out in a column. An entry names a paragraph, an
 * offset and a spec. The outcome is read back character by character through Letters, or through
 * the lines, the damage and the selection. A list must be bound to the very stream it is applied
 * to, or the call fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "LayoutFixture.h"

using namespace enginetest;

namespace {

class scStreamSpecsTest : public LayoutTest {
 protected:
  RefCountPtr<stSpec> big = Spec({stDelta(stId("gsiz"), stOpSet, 400)});
  RefCountPtr<stSpec> bold = Spec({stDelta(stId("gfns"), stOpSet, 2)});

  // The spec of every character of the stream, one letter each: r root, b big, o bold.
  std::string Letters(scContUnit* stream) {
    // Specs are told apart by pointer, so a spec that merely has equal values would show as '?'. A
    // bar closes each paragraph: "ab\ncd" all in the root spec gives "rr|rr|".
    std::string out;
    for (scContUnit* p = stream; p; p = p->GetNext()) {
      for (int32_t i = 0; i < p->GetContentSize(); ++i) {
        const RefCountPtr<stSpec> spec = p->GetSpecRun().SpecAt(i);
        out += spec == big ? 'b' : spec == bold ? 'o' : spec == root ? 'r' : '?';
      }
      out += '|';
    }
    return out;
  }
};

// Each row: the entries of a list bound to "abcdef|ghi" whose [2,4) is bold, and the
// specs the characters then have; a fault restyles text outside an entry's run.
TEST_F(scStreamSpecsTest, CharacterEntriesReachTheNextEntryOrTheEndOfTheirRun) {
  // The first paragraph has the runs [0,2), [2,4) and [4,6). An entry at 3 therefore changes
  // offset 3 alone. With entries at 0 and 5, the first one carries on across the bold run up to 5
  // and the second takes offset 5, so no bold is left.
  struct Row {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> entries;  // paragraph, offset; all big
    const char* expected;
  } rows[] = {
      {"an entry inside the bold run stops at its end", {{0, 3}}, "rrobrr|rrr|"},
      {"the first run", {{0, 0}}, "bboorr|rrr|"},
      {"the next entry of the paragraph bounds it", {{0, 0}, {0, 5}}, "bbbbbb|rrr|"},
      {"an entry in another paragraph does not", {{0, 4}, {1, 1}}, "rroobb|rbb|"},
  };
  for (const Row& row : rows) {
    scContUnit* stream = STRFromMemory(root, "abcdef\nghi");
    stream->ApplyCharSpec(2, 4, bold, false, true);
    scSpecList list(stream);
    for (const auto& [para, offset] : row.entries) {
      scSpecListEntry entry;
      entry.paraNumber = para;
      entry.offset = offset;
      entry.spec = big;
      list.Append(entry);
    }
    EXPECT_EQ(SCStreamSetCharSpecs(stream, list, nullptr), scSuccess) << row.what;
    EXPECT_EQ(Letters(stream), row.expected) << row.what;
    SCTBObjDelete(stream);
  }
}

TEST_F(scStreamSpecsTest, ListsFromTheStreamComeBackAndBadListsAreRefused) {
  scContUnit* stream = STRFromMemory(root, "ab\ncd");
  scSpecList chars, paras;
  ASSERT_EQ(SCStreamGetCharSpecs(stream, chars), scSuccess);
  ASSERT_EQ(SCStreamGetParaSpecs(stream, paras), scSuccess);
  EXPECT_EQ(SCStreamSetParaSpecs(stream, paras, nullptr), scERRassertFailed) << "a list bound to no stream";
  paras.SetStream(stream);
  ASSERT_EQ(chars.NumItems(), 2);
  chars[1].spec = bold;
  paras[0].spec = big;
  EXPECT_EQ(SCStreamSetCharSpecs(stream, chars, nullptr), scSuccess);
  EXPECT_EQ(SCStreamSetParaSpecs(stream, paras, nullptr), scSuccess);
  // The paragraph spec set on the first paragraph does not touch its characters, which still read
  // as root.
  EXPECT_EQ(Letters(stream), "rr|oo|");
  EXPECT_TRUE(stream->GetSpec() == big);
  EXPECT_TRUE(stream->GetNext()->GetSpec() == root);

  scContUnit* other = STRFromMemory(root, "x");
  EXPECT_EQ(SCStreamSetCharSpecs(other, chars, nullptr), scERRassertFailed) << "a list of another stream";
  // The stream has paragraphs 0 and 1 only, so 7 names no position.
  chars[1].paraNumber = 7;
  EXPECT_EQ(SCStreamSetCharSpecs(stream, chars, nullptr), scERRnoPosition);
  SCTBObjDelete(other);
  SCTBObjDelete(stream);
}

TEST_F(scStreamSpecsTest, AShownStreamIsLaidOutAgainWithDamageAndTheSelectionFollows) {
  scColumn* column = Chain(1, 2000, 20000);
  scContUnit* stream = Flow("aaaa bbbb cccc", root);
  const size_t before = Lines(column).size();
  scSelection* selection = column->GetSelection();
  // Offset 14 is the end of the text: three words of four letters and two spaces.
  selection->fMark.Place(stream, 14);
  selection->fPoint.Place(stream, 14);
  selection->Refresh(true);
  scSpecList list;
  ASSERT_EQ(SCStreamGetCharSpecs(stream, list), scSuccess);
  list[0].spec = big;
  scRedispList damage;
  ASSERT_EQ(SCStreamSetCharSpecs(stream, list, &damage), scSuccess);
  EXPECT_GT(Lines(column).size(), before) << DumpLines(column);
  EXPECT_GT(damage.GetNumItems(), 0);
  scTextLocation mark, point;
  ASSERT_EQ(SCSelectionGetLocations(selection, mark, point), scSuccess);
  EXPECT_EQ(point.offset, 14);
  // The character spec's descent and height above the baseline at 20 points.
  EXPECT_EQ(point.fontValue1, 68);
  // 68 and 332 are twice the 34 and 166 of a 200-unit size, and together make up the 400 units of
  // big.
  EXPECT_EQ(point.fontValue2, 332);
  EXPECT_EQ(point.lineBaseline, static_cast<scTextline*>(column->fFirstline->Last())->Baseline()) << DumpLines(column);
}

}  // namespace
