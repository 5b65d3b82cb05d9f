// Selections on a laid-out column over the fixed host: every character 100
// wide, ten to a 1000-wide line.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "CT/SCAPI.h"
#include "CT/SCSELECT.h"
#include "LayoutFixture.h"

namespace enginetest {
namespace {

// A small text with known line breaks is selected, moved through, edited, copied and redrawn, and
// each result is compared as a pair of paragraph number and offset. The fixture lays the text out
// once and holds the column's own selection. Set places both ends and refreshes them, the call
// under test changes them, and Mark and Point read them back. Edits are also checked by flattening
// the stream to a string with a bar between paragraphs, and highlights by replaying inverted
// rectangles on a cell canvas. Tests that replace the stream must place the ends again.
struct End {
  int32_t para, offset;
  bool operator==(const End&) const = default;
};

// Starts from the first paragraph whichever one is passed in. Characters are narrowed to char, so
// the texts compared must be plain ASCII. An empty paragraph shows as two bars in a row.
std::string Text(scContUnit* stream) {
  std::string out;
  for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext()) {
    if (p != stream->FirstPara()) out += '|';
    for (int32_t i = 0; i < p->GetContentSize(); ++i) out += static_cast<char>(p->CharAt(i));
  }
  return out;
}

// Cells of 10 units, toggled by every rectangle that covers their centre:
// what a host that inverts would show.
struct Canvas {
  std::map<std::pair<int32_t, int32_t>, int> cells;
  // The callback is a plain function without a context of its own, so it finds the canvas to draw
  // on through this pointer.
  static Canvas* current;
  static void Invert(const scRect& r, HostDrawContextRef*, int32_t caret) {
    // Carets have no width, so only true highlight rectangles reach the cells.
    if (caret) return;
    for (int32_t x = r.left - r.left % 10; x < r.right; x += 10)
      for (int32_t y = r.top - ((r.top % 10) + 10) % 10; y < r.bottom; y += 10) {
        int32_t cx = x + 5, cy = y + 5;
        // The half-open test on the centre gives a cell to just one of two rectangles that meet,
        // so abutting pieces do not cancel each other.
        if (cx < r.left || cx >= r.right || cy < r.top || cy >= r.bottom) continue;
        int& cell = current->cells[{x, y}];
        cell ^= 1;
        // Cells toggled back are removed, so the map holds just the inverted ones and two canvases
        // can be compared as maps.
        if (!cell) current->cells.erase({x, y});
      }
  }
};
Canvas* Canvas::current = nullptr;

// Paragraphs: 0 "ab cd", 1 empty, 2 "ef gh ij kl mn op qr" over three
// lines, 3 "z".
class SelectionTest : public LayoutTest {
 protected:
  void SetUp() override {
    column = Chain(1, 1000, 3000);
    stream = Flow("ab cd\n\nef gh ij kl mn op qr\nz", root);
    selection = column->GetSelection();
  }
  scContUnit* Para(int32_t n) { return STRParaByNumber(stream, n); }
  void Set(End mark, End point) {
    selection->fMark.Place(Para(mark.para), mark.offset);
    selection->fPoint.Place(Para(point.para), point.offset);
    // Placing sets only paragraph and offset; the refresh brings the line and position in step
    // with them.
    selection->Refresh(true);
  }
  End Mark() const { return {selection->fMark.fPara->GetCount(), selection->fMark.fOffset}; }
  End Point() const { return {selection->fPoint.fPara->GetCount(), selection->fPoint.fOffset}; }
  // Gives the point on the baseline at a text position, so that a test can drag to a known offset.
  scPoint PointOf(End e) {
    scTextMarker m;
    m.Place(Para(e.para), e.offset);
    m.Locate(true);
    return {m.fHLoc, m.fTextline->Baseline()};
  }

  scColumn* column = nullptr;
  scContUnit* stream = nullptr;
  scSelection* selection = nullptr;
};

TEST_F(SelectionTest, LinesAreAsTheMovementTablesAssume) {
  // "ef gh ij kl" would need 1100, so paragraph 2 breaks after "ij ", at 9, and again at 18. The
  // trailing space belongs to the range but not to the measure: nine characters, 800. The tables
  // below rely on these offsets.
  EXPECT_EQ(DumpLines(column),
            "col 0 para 0 [0,5) at (0,200)+0 measure 500 ls 0 last\n"
            "col 0 para 1 [0,0) at (0,520)+0 measure 0 ls 0 last\n"
            "col 0 para 2 [0,9) at (0,840)+0 measure 800 ls 0\n"
            "col 0 para 2 [9,18) at (0,1080)+0 measure 800 ls 0\n"
            "col 0 para 2 [18,20) at (0,1320)+0 measure 200 ls 0 last\n"
            "col 0 para 3 [0,1) at (0,1640)+0 measure 100 ls 0 last\n");
}

// One row of the movement table: the ends before the call, the code, and the ends expected after
// it. The extend flag picks the call, and in those rows the mark must stay where it was.
struct MoveCase {
  const char* name;
  bool extend;
  int32_t code;
  End mark, point, wantMark, wantPoint;
};

TEST_F(SelectionTest, MovementCodesAtTheEndsOfTextParagraphsAndLines) {
  // A move by a word or a whole line selects it: from {2,4}, code 4 takes "ef", [0,2). Vertical
  // moves keep the x: {2,12} is 300 into the line that starts at 9, and 300 on the line above is
  // offset 3. At the ends of the text nothing changes, and an unknown code is a success without
  // effect.
  const MoveCase cases[] = {
      {"left at the text's start", false, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
      {"left into the empty paragraph", false, 0, {2, 0}, {2, 0}, {1, 0}, {1, 0}},
      {"right at the text's end", false, 1, {3, 1}, {3, 1}, {3, 1}, {3, 1}},
      {"right over a paragraph end", false, 1, {0, 5}, {0, 5}, {1, 0}, {1, 0}},
      {"left within the paragraph", false, 2, {2, 0}, {2, 0}, {2, 0}, {2, 0}},
      {"right within the paragraph", false, 3, {0, 5}, {0, 5}, {0, 5}, {0, 5}},
      {"previous word", false, 4, {2, 4}, {2, 4}, {2, 0}, {2, 2}},
      {"previous word across paragraphs", false, 4, {2, 0}, {2, 0}, {0, 3}, {0, 5}},
      {"next word from a paragraph end", false, 5, {0, 5}, {0, 5}, {2, 0}, {2, 2}},
      {"next word of one character ending the text", false, 5, {2, 20}, {2, 20}, {3, 0}, {3, 1}},
      {"previous token", false, 6, {2, 6}, {2, 6}, {2, 3}, {2, 5}},
      {"next token from a caret", false, 7, {2, 3}, {2, 3}, {2, 3}, {2, 5}},
      {"word start", false, 8, {2, 4}, {2, 4}, {2, 3}, {2, 3}},
      {"word end at a paragraph end", false, 9, {0, 5}, {0, 5}, {0, 5}, {0, 5}},
      {"up from the first line", false, 10, {0, 2}, {0, 2}, {0, 2}, {0, 2}},
      {"up within a paragraph", false, 10, {2, 12}, {2, 12}, {2, 3}, {2, 3}},
      {"down within a paragraph", false, 11, {2, 3}, {2, 3}, {2, 12}, {2, 12}},
      {"down from the last line", false, 11, {3, 1}, {3, 1}, {3, 1}, {3, 1}},
      {"previous line whole", false, 12, {2, 12}, {2, 12}, {2, 0}, {2, 9}},
      {"line start", false, 14, {2, 12}, {2, 12}, {2, 9}, {2, 9}},
      {"line end", false, 15, {2, 3}, {2, 3}, {2, 9}, {2, 9}},
      {"previous paragraph whole", false, 16, {3, 0}, {3, 0}, {2, 0}, {2, 20}},
      {"paragraph end", false, 19, {2, 3}, {2, 3}, {2, 20}, {2, 20}},
      {"first paragraph", false, 20, {2, 3}, {2, 3}, {0, 0}, {0, 5}},
      {"last paragraph", false, 21, {2, 3}, {2, 3}, {3, 0}, {3, 1}},
      {"no column before", false, 22, {2, 3}, {2, 3}, {2, 3}, {2, 3}},
      {"column start", false, 24, {2, 3}, {2, 3}, {0, 0}, {0, 0}},
      {"column end", false, 25, {2, 3}, {2, 3}, {3, 1}, {3, 1}},
      {"stream end", false, 27, {0, 1}, {0, 1}, {3, 1}, {3, 1}},
      {"unknown code", false, 28, {0, 1}, {0, 2}, {0, 1}, {0, 2}},
      {"extend left over a paragraph start", true, 0, {2, 3}, {2, 0}, {2, 3}, {1, 0}},
      {"extend right at the text's end", true, 1, {0, 0}, {3, 1}, {0, 0}, {3, 1}},
      {"extend to before a word character", true, 4, {2, 9}, {2, 9}, {2, 9}, {2, 7}},
      {"extend past a word character", true, 5, {2, 0}, {2, 2}, {2, 0}, {2, 4}},
      {"extend to a word end at a paragraph end", true, 9, {0, 0}, {0, 5}, {0, 0}, {0, 5}},
      {"extend down a line", true, 11, {2, 3}, {2, 3}, {2, 3}, {2, 12}},
      {"extend to the next line's end", true, 13, {2, 3}, {2, 3}, {2, 3}, {2, 18}},
      {"extend to the next paragraph's end", true, 17, {0, 1}, {0, 1}, {0, 1}, {1, 0}},
      {"extend column code beeps", true, 22, {0, 1}, {0, 2}, {0, 1}, {0, 2}},
      {"extend to the stream start", true, 26, {2, 3}, {2, 3}, {2, 3}, {0, 0}},
  };
  for (const MoveCase& c : cases) {
    // Both ends are placed anew for each row, so no row depends on the one before it.
    Set(c.mark, c.point);
    status result = c.extend ? SCSelectionExtend(selection, c.code) : SCSelectionMove(selection, c.code);
    EXPECT_EQ(result, scSuccess) << c.name;
    EXPECT_EQ(Mark(), c.wantMark) << c.name;
    EXPECT_EQ(Point(), c.wantPoint) << c.name;
  }
}

TEST_F(SelectionTest, LineMovesKeepTheDesiredXAndLineEndsCarryTheFlag) {
  Set({2, 3}, {2, 3});
  ASSERT_EQ(SCSelectionMove(selection, 15), scSuccess);
  // Offset 9 is both the end of one line and the start of the next; the flag is what tells the two
  // places apart.
  EXPECT_EQ(selection->fPoint.fEndOfLine, 1u);
  EXPECT_EQ(selection->fPoint.fLineCount, 2);  // still the first line of the paragraph
  // Down from x 300 onto a two-character line lands at its end, and back
  // up returns to x 300.
  Set({2, 12}, {2, 12});
  ASSERT_EQ(SCSelectionMove(selection, 11), scSuccess);
  // x 300 lies beyond the line [18,20), which is only 200 wide.
  EXPECT_EQ(Point(), (End{2, 20}));
  ASSERT_EQ(SCSelectionMove(selection, 10), scSuccess);
  // The selection remembers 300 and not the 200 it was shown at, so the way back gives 9 + 3 = 12.
  EXPECT_EQ(Point(), (End{2, 12}));
}

TEST_F(SelectionTest, ExtendToTheColumnOfAnEndThatIsNotLaidOutFailsTheAssertion) {
  Set({0, 0}, {0, 0});
  selection->fPoint.fCol = nullptr;
  selection->fPoint.fTextline = nullptr;
  // Code 24 needs the point's column, and without one the call reports a failed assertion instead
  // of guessing a place.
  EXPECT_EQ(SCSelectionExtend(selection, 24), scERRassertFailed);
  EXPECT_EQ(SCSelectionMove(nullptr, 0), scERRinvalid);
}

struct HitCase {
  scPoint at;
  End want;
  uint32_t endOfLine;
};

TEST_F(SelectionTest, HitTestsFindTheNearestPosition) {
  // The nearer edge of a character wins: 260 is closer to 300, offset 3, and 240 to 200, offset 2.
  // A point far right of a wrapped line gives its end with the flag set, and one below the text
  // gives the last line.
  const HitCase cases[] = {
      {{0, 0}, {0, 0}, 0},
      {{260, 200}, {0, 3}, 0},
      {{240, 200}, {0, 2}, 0},
      {{1000, 200}, {0, 5}, 0},
      {{9000, 840}, {2, 9}, 1},
      {{0, 5000}, {3, 0}, 0},
  };
  for (const HitCase& c : cases) {
    scTextMarker end;
    ASSERT_TRUE(SELHitTest(column, c.at, end)) << c.at.x << "," << c.at.y;
    EXPECT_EQ((End{end.fPara->GetCount(), end.fOffset}), c.want) << c.at.x << "," << c.at.y;
    EXPECT_EQ(end.fEndOfLine, c.endOfLine) << c.at.x << "," << c.at.y;
  }
  double distance = 0;
  EXPECT_EQ(SCColumnPointDistance(column, {240, 200}, distance), scSuccess);
  // The distance comes back squared: the nearest position to 240 is at 200, which is 40 away.
  EXPECT_DOUBLE_EQ(distance, 40.0 * 40.0);

  scColumn* empty = nullptr;
  ASSERT_EQ(SCColumnNew(nullptr, empty, 500, 500), scSuccess);
  scSelection* out = nullptr;
  // A column without text answers each call in its own way: nothing at the point, no position to
  // start from, and a distance that still succeeds.
  EXPECT_EQ(SCColumnSelectAtPoint(empty, {0, 0}, 0, out), scERRnothingAtPoint);
  EXPECT_EQ(SCColumnStartSelect(empty, {0, 0}, Canvas::Invert, nullptr, out), scERRnoPosition);
  EXPECT_EQ(SCColumnPointDistance(empty, {0, 0}, distance), scSuccess);
  EXPECT_EQ(SCColumnDelete(empty, nullptr), scSuccess);
}

TEST_F(SelectionTest, SelectAtPointByMode) {
  // The point at x 410 is nearest to offset 4 in the first line of paragraph 2. Mode 0 leaves a
  // caret there; the others widen it to "gh", the paragraph, the line, and all of the text for
  // modes 4 and 5.
  const struct {
    int32_t mode;
    End mark, point;
  } cases[] = {
      {0, {2, 4}, {2, 4}}, {1, {2, 3}, {2, 5}}, {2, {2, 0}, {2, 20}},
      {3, {2, 0}, {2, 9}}, {4, {0, 0}, {3, 1}}, {5, {0, 0}, {3, 1}},
  };
  for (const auto& c : cases) {
    scSelection* out = nullptr;
    ASSERT_EQ(SCColumnSelectAtPoint(column, {410, 840}, c.mode, out), scSuccess) << c.mode;
    EXPECT_EQ(out, selection);
    EXPECT_EQ(Mark(), c.mark) << c.mode;
    EXPECT_EQ(Point(), c.point) << c.mode;
    if (c.mode != 5) {
      // The x remembered is that of the point given, 410, not the 400 of the character edge.
      EXPECT_EQ(selection->fMark.fSelMaxX, 410) << c.mode;
    }
  }
  scTextLocation mark, point;
  ASSERT_EQ(SCColumnSelectAtPoint(column, {410, 840}, 3, selection), scSuccess);
  ASSERT_EQ(SCSelectionGetLocations(selection, mark, point), scSuccess);
  EXPECT_EQ(point.endOfLine, 1u);
  // The line's end counts the trailing space: nine characters make 900, though the line's measure
  // is 800.
  EXPECT_EQ(point.x, 900);
  EXPECT_EQ(mark.lineBaseline, column->fFirstline->GetNext()->GetNext()->Baseline());
}

TEST_F(SelectionTest, LocationsRoundTripAndMissingEndsAreUnplaced) {
  // The mark is placed after the point in the text, so the ordered and the raw locations differ.
  Set({2, 12}, {0, 1});
  scTextLocation mark, point, rawMark, rawPoint;
  ASSERT_EQ(SCSelectionGetLocations(selection, mark, point), scSuccess);
  ASSERT_EQ(SCSelectionGetRawLocations(selection, rawMark, rawPoint), scSuccess);
  // The first call returns the ends in text order, the raw one as they were set.
  EXPECT_EQ(mark.paraNumber, 0);
  EXPECT_EQ(rawMark.paraNumber, 2);
  // Offset 12 is three characters into the line that starts at 9.
  EXPECT_EQ(rawMark.x, 300);

  scSelection* out = nullptr;
  point.paraNumber = 99;  // no such paragraph: the last one, at 0
  ASSERT_EQ(SCColumnSetSelection(stream, &mark, &point, out, 1), scSuccess);
  EXPECT_EQ(Mark(), (End{0, 1}));
  EXPECT_EQ(Point(), (End{3, 0}));
  ASSERT_EQ(SCColumnSetSelection(stream, nullptr, &point, out, 1), scSuccess);
  // An end given as null is left without a column and with the lowest x, so that it is not taken
  // for a real place.
  EXPECT_EQ(selection->fMark.fCol, nullptr);
  EXPECT_EQ(selection->fMark.fHLoc, scLongMin);

  scContUnit* loose = STRFromMemory(root, "x");
  // The stream belongs to no column, so there is no selection to set.
  EXPECT_EQ(SCColumnSetSelection(loose, &mark, &point, out, 1), scERRrelation);
  STRDelete(loose);
}

// One row of the key table: the ends before, the keys as a string of engine codes, the text and
// the caret after. Codes below 32 are editing keys, such as 6 for backspace and 5 for a paragraph
// break.
struct KeyCase {
  const char* name;
  End mark, point;
  std::u16string keys;
  const char* wantText;
  End wantCaret;
  uint32_t wantNoOp;  // of the last key
};

TEST_F(SelectionTest, KeyInsertionAndItsNoOpFlag) {
  // The flag is 1 where the key had nothing to do, such as a backspace at the start of the text or
  // a step up from the first line. In the last row only the move left is judged: "!" takes the
  // caret to 6 and the step brings it back to 5.
  const KeyCase cases[] = {
      {"typing", {0, 2}, {0, 2}, u"XY", "abXY cd||ef gh ij kl mn op qr|z", {0, 4}, 0},
      {"typing over a selection", {0, 1}, {0, 4}, u"Q", "aQd||ef gh ij kl mn op qr|z", {0, 2}, 0},
      {"backspace at the text's start", {0, 0}, {0, 0}, u"\x06", "ab cd||ef gh ij kl mn op qr|z", {0, 0}, 1},
      {"caret right at the text's end", {3, 1}, {3, 1}, u"\x02", "ab cd||ef gh ij kl mn op qr|z", {3, 1}, 1},
      {"caret up on the first line", {0, 1}, {0, 1}, u"\x03", "ab cd||ef gh ij kl mn op qr|z", {0, 1}, 1},
      {"caret down a line", {2, 3}, {2, 3}, u"\x04", "ab cd||ef gh ij kl mn op qr|z", {2, 12}, 0},
      {"paragraph break", {0, 2}, {0, 2}, u"\x05", "ab| cd||ef gh ij kl mn op qr|z", {1, 0}, 0},
      {"backspace joins", {2, 0}, {2, 0}, u"\x06", "ab cd|ef gh ij kl mn op qr|z", {1, 0}, 0},
      {"forward delete at the text's end", {3, 1}, {3, 1}, u"\x07", "ab cd||ef gh ij kl mn op qr|z", {3, 1}, 1},
      {"type then move left", {0, 5}, {0, 5}, u"!\x01", "ab cd!||ef gh ij kl mn op qr|z", {0, 5}, 0},
  };
  for (const KeyCase& c : cases) {
    SCZeroEnumeration();
    // A fresh text for every row.
    ASSERT_EQ(SCColumnRemoveStream(stream, nullptr), scSuccess);
    // The stream is freed only after the column has let go of it, and the ends are placed again
    // because their paragraphs went with it.
    STRDelete(stream);
    stream = Flow("ab cd\n\nef gh ij kl mn op qr\nz", root);
    Set(c.mark, c.point);
    std::vector<scKeyRecord> keys(c.keys.size());
    for (size_t i = 0; i < keys.size(); ++i) keys[i].keyCode = c.keys[i];
    scRedispList damage;
    ASSERT_EQ(SCSelectionInsertKeys(selection, static_cast<int32_t>(keys.size()), keys.data(), &damage), scSuccess)
        << c.name;
    EXPECT_EQ(Text(stream), c.wantText) << c.name;
    EXPECT_EQ(Mark(), c.wantCaret) << c.name;
    EXPECT_EQ(Point(), c.wantCaret) << c.name;
    EXPECT_EQ(keys.back().noOp, c.wantNoOp) << c.name;
    // After the edit the caret must already have a line, without a further refresh.
    EXPECT_TRUE(selection->fMark.LaidOut()) << c.name;
  }
}

TEST_F(SelectionTest, CaretKeysRecordTheirStartAndReplayFromIt) {
  Set({2, 3}, {2, 3});
  scKeyRecord key;
  key.keyCode = scCaretRight;
  ASSERT_EQ(SCSelectionInsertKeys(selection, 1, &key, nullptr), scSuccess);
  EXPECT_EQ(Point(), (End{2, 4}));
  EXPECT_EQ(key.forward, 1u);
  // The call writes back into the key where the caret stood, offset 3, so a record that has been
  // used is no longer a fresh key.
  EXPECT_EQ(key.location.offset, 3);
  // Applied again, a recorded key puts the caret back where it started.
  ASSERT_EQ(SCSelectionInsertKeys(selection, 1, &key, nullptr), scSuccess);
  EXPECT_EQ(Point(), (End{2, 3}));
}

TEST_F(SelectionTest, CaretKeysStepOverASoftLineBreakInTwoPlaces) {
  Set({2, 9}, {2, 9});
  // Lines count from 0 through the whole column, so 3 is the second line of paragraph 2.
  EXPECT_EQ(selection->fPoint.fLineCount, 3);
  scKeyRecord left[2];
  left[0].keyCode = left[1].keyCode = scCaretLeft;
  ASSERT_EQ(SCSelectionInsertKeys(selection, 1, &left[0], nullptr), scSuccess);
  EXPECT_EQ(Point(), (End{2, 9}));
  EXPECT_EQ(selection->fPoint.fEndOfLine, 1u);
  EXPECT_EQ(selection->fPoint.fLineCount, 2);
  ASSERT_EQ(SCSelectionInsertKeys(selection, 1, &left[1], nullptr), scSuccess);
  EXPECT_EQ(Point(), (End{2, 8}));
  // Fresh records are needed, as used ones would replay their start.
  scKeyRecord right[2];
  right[0].keyCode = right[1].keyCode = scCaretRight;
  ASSERT_EQ(SCSelectionInsertKeys(selection, 2, right, nullptr), scSuccess);
  EXPECT_EQ(Point(), (End{2, 9}));
  EXPECT_EQ(selection->fPoint.fEndOfLine, 0u);
  EXPECT_EQ(selection->fPoint.fLineCount, 3);
}

TEST_F(SelectionTest, ABreakThenAJoinReformatsFromTheSplitParagraph) {
  Set({2, 20}, {2, 20});
  std::vector<scKeyRecord> keys(2);
  keys[0].keyCode = scReturn;
  keys[1].keyCode = scForwardDelete;  // joins "z" onto the new empty paragraph
  ASSERT_EQ(SCSelectionInsertKeys(selection, 2, keys.data(), nullptr), scSuccess);
  // The break makes an empty paragraph 3 and pushes "z" to 4; the delete joins them, so the text
  // is as it was and the caret stays before "z".
  EXPECT_EQ(Text(stream), "ab cd||ef gh ij kl mn op qr|z");
  EXPECT_EQ(Point(), (End{3, 0}));
  // The six lines of the original layout are back, with no line left over from the paragraph that
  // came and went.
  EXPECT_EQ(Lines(column).size(), 6u) << DumpLines(column);
  EXPECT_EQ(Lines(column).back().para, 3);
}

TEST_F(SelectionTest, TypedTextReportsTheDamagedLines) {
  Set({2, 12}, {2, 12});
  scKeyRecord key;
  key.keyCode = 'W';
  scRedispList damage;
  ASSERT_EQ(SCSelectionInsertKeys(selection, 1, &key, &damage), scSuccess);
  int32_t index = damage.FindEntry(column);
  ASSERT_GE(index, 0);
  scRedispEntry entry = damage.GetEntry(index);
  EXPECT_EQ(entry.lineFlag, 1u);
  EXPECT_EQ(entry.lineDamage.first, 3);
  EXPECT_EQ(entry.lineDamage.last, 3);
}

// A key typed over a selection, within a paragraph or across paragraphs,
// lays the text out once.
TEST_F(SelectionTest, TypingOverASelectionReformatsOnce) {
  // Counts the layout passes and hands each one on, so the edit behaves as usual.
  struct Counting : scLayoutServices {
    int passes = 0;
    int32_t Reformat(scColumn* column, scContUnit* para, uint32_t ticks, scRedispList* damage) override {
      ++passes;
      return scLayoutServices::Reformat(column, para, ticks, damage);
    }
  } counting;
  struct Case {
    End mark, point;
    const char* wantText;
  } cases[] = {
      {{2, 3}, {2, 8}, "ab cd||ef W kl mn op qr|z"},
      {{0, 1}, {2, 3}, "aWgh ij kl mn op qr|z"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SCColumnRemoveStream(stream, nullptr), scSuccess);
    STRDelete(stream);
    stream = Flow("ab cd\n\nef gh ij kl mn op qr\nz", root);
    Set(c.mark, c.point);
    scKeyRecord key;
    key.keyCode = 'W';
    scRedispList damage;
    // The counter is installed for the one call only, so the layout done by Flow is not counted,
    // and it is taken out again before the local object goes away.
    SCSetLayoutServices(&counting);
    counting.passes = 0;
    ASSERT_EQ(SCSelectionInsertKeys(selection, 1, &key, &damage), scSuccess);
    SCSetLayoutServices(nullptr);
    // Deleting the selection and inserting the letter are two edits, which must share one pass.
    EXPECT_EQ(counting.passes, 1) << c.wantText;
    EXPECT_EQ(Text(stream), c.wantText);
    EXPECT_TRUE(selection->fMark.LaidOut()) << c.wantText;
  }
}

TEST_F(SelectionTest, DeleteCopyAndPasteRoundTrip) {
  const std::string original = Text(stream);
  Set({0, 3}, {2, 5});
  scContUnit* copy = nullptr;
  ASSERT_EQ(SCSelectionCopy(selection, copy), scSuccess);
  EXPECT_EQ(Text(copy), "cd||ef gh");
  ASSERT_EQ(SCSelectionDelete(selection, nullptr), scSuccess);
  // Joining what is left of paragraphs 0 and 2 leaves two spaces, one from each side of the cut.
  EXPECT_EQ(Text(stream), "ab  ij kl mn op qr|z");
  EXPECT_EQ(Mark(), (End{0, 3}));
  EXPECT_EQ(Point(), (End{0, 3}));

  ASSERT_EQ(SCSelectionPaste(selection, copy, RefCountPtr<stSpec>(), nullptr), scSuccess);
  EXPECT_EQ(Text(stream), original);
  // The pasted text stays selected, from where the caret was to its end in paragraph 2.
  EXPECT_EQ(Mark(), (End{0, 3}));
  EXPECT_EQ(Point(), (End{2, 5}));
  EXPECT_EQ(DumpLines(column).substr(0, 50), "col 0 para 0 [0,5) at (0,200)+0 measure 500 ls 0 l");
  // Pasting leaves the copied stream with the caller, who still has to delete it.
  STRDelete(copy);

  // A one-paragraph stream goes in without a new paragraph, selected.
  scContUnit* word = STRFromMemory(root, "XYZ");
  Set({0, 2}, {0, 2});
  ASSERT_EQ(SCSelectionPaste(selection, word, RefCountPtr<stSpec>(), nullptr), scSuccess);
  EXPECT_EQ(Text(stream), "abXYZ cd||ef gh ij kl mn op qr|z");
  EXPECT_EQ(Mark(), (End{0, 2}));
  EXPECT_EQ(Point(), (End{0, 5}));
  STRDelete(word);

  // Cut ending at a paragraph's end frees that paragraph.
  Set({0, 3}, {2, 20});
  scContUnit* cut = nullptr;
  ASSERT_EQ(SCSelectionCut(selection, cut, nullptr), scSuccess);
  // The selection runs from offset 3 to the end of paragraph 2, so "abX" is left alone before "z".
  EXPECT_EQ(Text(stream), "abX|z");
  EXPECT_EQ(Text(cut), "YZ cd||ef gh ij kl mn op qr");
  STRDelete(cut);
  EXPECT_EQ(SCSelectionPaste(selection, nullptr, RefCountPtr<stSpec>(), nullptr), scERRinvalid);
}

TEST_F(SelectionTest, ChangeCaseAndCharSpecCoverTheSelectedRange) {
  Set({0, 1}, {2, 2});
  ASSERT_EQ(SCSelectionChangeCase(selection, scUpperCaseMode, 0, nullptr), scSuccess);
  EXPECT_EQ(Text(stream), "aB CD||EF gh ij kl mn op qr|z");
  EXPECT_EQ(Point(), (End{2, 2}));

  RefCountPtr<stSpec> bold = Spec({stDelta(stId("gsiz"), stOpSet, 240)});
  ASSERT_EQ(SCSelectionSetCharSpec(selection, bold, nullptr), scSuccess);
  scSpecList runs(stream);
  ASSERT_EQ(SCSelectionGetCharSpecs(selection, runs), scSuccess);
  // The range has text in paragraphs 0 and 2, hence at least two runs.
  ASSERT_GE(runs.NumItems(), 2);
  for (int32_t i = 0; i < runs.NumItems(); ++i) EXPECT_EQ(runs[i].spec, bold) << i;
  // The range ends at offset 2, which is not part of it, so the space there keeps its spec.
  EXPECT_EQ(Para(2)->GetSpecRun().SpecAt(2), root);
  scSpecList paras(stream);
  ASSERT_EQ(SCSelectionGetParaSpecs(selection, paras), scSuccess);
  // The empty paragraph in the middle counts as selected too.
  EXPECT_EQ(paras.NumItems(), 3);
}

// Listed paragraphs take their specs, the others keep theirs; a list bound to no
// stream fails the assertion and changes nothing.
TEST_F(SelectionTest, ParagraphSpecsSetFromAListBoundToTheStream) {
  RefCountPtr<stSpec> wide = Spec({stDelta(stId("gsiz"), stOpSet, 480)});
  scSpecList list;
  scSpecListEntry entry;
  entry.paraNumber = 2;
  entry.spec = wide;
  list.Append(entry);
  EXPECT_EQ(SCStreamSetParaSpecs(stream, list, nullptr), scERRassertFailed);
  EXPECT_EQ(Para(2)->GetSpec(), root);
  list.SetStream(stream);
  ASSERT_EQ(SCStreamSetParaSpecs(stream, list, nullptr), scSuccess);
  EXPECT_EQ(Para(2)->GetSpec(), wide);
  EXPECT_EQ(Para(1)->GetSpec(), root);
}

TEST_F(SelectionTest, RedrawDifferenceEqualsWhatChanged) {
  // Each row gives a fixed mark with the point before and after the drag.
  const struct {
    End mark, oldPoint, newPoint;
  } cases[] = {
      {{2, 3}, {2, 12}, {2, 19}},  // grows forward by a line
      {{2, 3}, {2, 19}, {2, 5}},   // shrinks back across lines
      {{2, 19}, {2, 3}, {0, 2}},   // grows backward across paragraphs
      {{2, 19}, {0, 2}, {2, 12}},  // shrinks forward
      {{2, 3}, {2, 5}, {3, 1}},    // from a one-line selection
      {{2, 12}, {0, 1}, {3, 1}},   // crosses over the mark
      {{2, 3}, {2, 12}, {2, 12}},  // unchanged
  };
  for (const auto& c : cases) {
    // One canvas takes the old highlight and then the difference drawn by the drag; the other
    // takes the new highlight whole. Equal cells mean that the drag inverted just what changed.
    Canvas canvas, fresh;
    Set(c.mark, c.oldPoint);
    Canvas::current = &canvas;
    ASSERT_EQ(SCSelectionIterateRects(selection, Canvas::Invert), scSuccess);
    ASSERT_EQ(SCColumnExtendSelect(column, PointOf(c.newPoint), Canvas::Invert, nullptr, selection), scSuccess);
    ASSERT_EQ(Point(), c.newPoint);
    Canvas::current = &fresh;
    ASSERT_EQ(SCSelectionIterateRects(selection, Canvas::Invert), scSuccess);
    EXPECT_EQ(canvas.cells, fresh.cells) << c.mark.para << "," << c.mark.offset << " " << c.newPoint.para << ","
                                         << c.newPoint.offset;
    // Rules out a match between two canvases on which nothing was drawn.
    EXPECT_FALSE(fresh.cells.empty());
  }
  EXPECT_EQ(SCColumnExtendSelect(column, {0, 0}, Canvas::Invert, nullptr, nullptr), scERRinvalid);
}

TEST_F(SelectionTest, ACaretHighlightsAsOneZeroWidthRectangle) {
  // Static, because a lambda passed as a plain function pointer cannot capture locals; the count
  // is reset below since statics outlive the test.
  static int calls;
  static scRect last;
  static int32_t caretFlag;
  calls = 0;
  auto record = [](const scRect& r, HostDrawContextRef*, int32_t caret) {
    ++calls;
    last = r;
    caretFlag = caret;
  };
  Set({2, 12}, {2, 12});
  ASSERT_EQ(SCSelectionIterateRects(selection, record), scSuccess);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(caretFlag, 1);
  EXPECT_EQ(last.left, 300);
  EXPECT_EQ(last.right, 300);
  // The caret stands across the baseline at 1080, reaching above and below it.
  EXPECT_LT(last.top, 1080);
  EXPECT_GT(last.bottom, 1080);
}

TEST_F(SelectionTest, KeyAndDisplayCodes) {
  // Pairs of host code and engine code. 13 and 10 both become 5, the paragraph break, and 28 to 31
  // become the caret keys; codes without a mapping, such as 9 and a letter, pass through.
  const std::pair<uint16_t, uint16_t> keys[] = {{2, 1}, {4, 7}, {8, 6}, {13, 5}, {10, 5}, {31, 4},
                                                 {30, 3}, {28, 1}, {29, 2}, {9, 9}, {'a', 'a'}};
  for (auto [host, engine] : keys) EXPECT_EQ(SCKeyToChar(host), engine) << host;
  // 0, the tab and the no-break space are shown as a space, and 26 as a hyphen; other codes stay
  // as they are.
  const std::pair<uint16_t, uint16_t> display[] = {{0, 32}, {9, 32}, {26, 45}, {160, 32}, {12, 12}, {'x', 'x'}};
  for (auto [code, shown] : display) EXPECT_EQ(SCCharToDisplay(code), shown) << code;
}


TEST_F(SelectionTest, CachedLinesFollowARelayout) {
  Set({2, 12}, {2, 12});
  ASSERT_EQ(SCColumnSetSize(column, 500, 3000, nullptr), scSuccess);
  ASSERT_EQ(SCSelectionMove(selection, 14), scSuccess);  // line start in the narrower column
  // At a width of 500 the lines of paragraph 2 start at 0, 6, 12 and 18, so 12 is now a line start
  // and the caret stays. With the old lines it would have gone to 9.
  EXPECT_EQ(Point(), (End{2, 12}));
  ASSERT_EQ(SCSelectionMove(selection, 12), scSuccess);
  EXPECT_EQ(Mark(), (End{2, 6}));
  EXPECT_EQ(Point(), (End{2, 12}));
}

TEST_F(SelectionTest, FieldsAndWordTransformsAtTheSelection) {
  Set({0, 2}, {0, 2});
  ASSERT_EQ(SCSelectionInsertField(selection, 7, root, nullptr), scSuccess);
  // The field takes up one character in the text and keeps its number in the character record; the
  // caret goes past it.
  EXPECT_EQ(Para(0)->CharAt(2), scField);
  EXPECT_EQ(Para(0)->GetCharArray().Get(2).fieldId(), 7);
  EXPECT_EQ(Point(), (End{0, 3}));

  auto upper = [](const char16_t** replacement, const char16_t* word, int32_t) -> int32_t {
    // Static, because the caller reads the replacement through the pointer after the function has
    // returned.
    static std::u16string out;
    out = word;
    for (char16_t& ch : out) ch = static_cast<char16_t>(scToUpper(ch));
    *replacement = out.c_str();
    return 0;
  };
  Set({2, 0}, {2, 5});
  ASSERT_EQ(SCSelectionTransform(selection, upper, nullptr), scSuccess);
  // The field added one character to paragraph 0, so paragraph 2 starts at 8: six characters and
  // two bars come before it.
  EXPECT_EQ(Text(stream).substr(8, 9), "EF GH ij ");
  selection->fMark.fCol = nullptr;
  selection->fMark.fTextline = nullptr;
  EXPECT_EQ(SCSelectionTransform(selection, upper, nullptr), scERRnoPosition);
}

TEST_F(SelectionTest, ImportAndExportThroughTheCarrier) {
  stTextImportExport* carrier = nullptr;
  ASSERT_EQ(SCTextImportExportNew(carrier), scSuccess);
  Set({0, 3}, {2, 2});
  ASSERT_EQ(SCSelectionExport(selection, carrier), scSuccess);
  Set({3, 1}, {3, 1});
  ASSERT_EQ(SCSelectionPasteCopy(selection, carrier, nullptr), scSuccess);
  EXPECT_EQ(Text(stream), "ab cd||ef gh ij kl mn op qr|zcd||ef");
  // The first paragraph of the carrier joins the one pasted into and the rest follow as paragraphs
  // 4 and 5; all of it is selected.
  EXPECT_EQ(Mark(), (End{3, 1}));
  EXPECT_EQ(Point(), (End{5, 2}));

  // Importing into the column drops the empty paragraph at its end first.
  Set({0, 0}, {0, 0});
  scKeyRecord key;
  key.keyCode = scReturn;
  Set({5, 2}, {5, 2});
  ASSERT_EQ(SCSelectionInsertKeys(selection, 1, &key, nullptr), scSuccess);
  // The return leaves an empty paragraph 6 at the end, the one the import has to drop.
  EXPECT_EQ(Point(), (End{6, 0}));
  ASSERT_EQ(SCColumnImport(column, carrier, nullptr), scSuccess);
  EXPECT_EQ(Text(stream), "ab cd||ef gh ij kl mn op qr|zcd||ef|cd||ef");
  // The caret was in the dropped paragraph and moves to the end of the one before it. The imported
  // text starts a paragraph of its own, unlike the paste above.
  EXPECT_EQ(Point(), (End{5, 2}));
  EXPECT_EQ(SCColumnImport(column, nullptr, nullptr), scERRinvalid);
  ASSERT_EQ(SCTextImportExportDelete(carrier), scSuccess);
}

TEST_F(SelectionTest, WordMovesInTextWithoutWordsChangeNothing) {
  ASSERT_EQ(SCColumnRemoveStream(stream, nullptr), scSuccess);
  STRDelete(stream);
  stream = Flow("!! ?", root);
  Set({0, 4}, {0, 4});
  ASSERT_EQ(SCSelectionMove(selection, 4), scSuccess);
  // There is no word character in the text, so the search runs out and the caret stays where it
  // was.
  EXPECT_EQ(Point(), (End{0, 4}));
  Set({0, 0}, {0, 0});
  ASSERT_EQ(SCSelectionMove(selection, 5), scSuccess);
  EXPECT_EQ(Point(), (End{0, 0}));
}

TEST_F(LayoutTest, SelectionAcrossColumns) {
  scColumn* first = Chain(2, 1000, 800);  // two lines a column
  scContUnit* stream = Flow("aa\nbb\ncc\ndd", root);
  scSelection* s = first->GetSelection();
  ASSERT_EQ(DumpLines(first).substr(0, 5), "col 0");
  // Baselines 200 and 520 fit in a height of 800 and a third at 840 does not, so "cc" and "dd" go
  // to the second column.
  ASSERT_EQ(columns[1]->LineCount(), 2) << DumpLines(first);
  s->SetCaret(STRParaByNumber(stream, 1), 1);
  s->Refresh(true);
  ASSERT_EQ(SCSelectionMove(s, 11), scSuccess);  // down into the next column
  EXPECT_EQ(s->fPoint.fPara->GetCount(), 2);
  // The selection was obtained from the first column, but its ends carry their own column and can
  // lie in any one of the chain.
  EXPECT_EQ(s->fPoint.fCol, columns[1]);
  ASSERT_EQ(SCSelectionMove(s, 10), scSuccess);
  EXPECT_EQ(s->fPoint.fPara->GetCount(), 1);
  ASSERT_EQ(SCSelectionMove(s, 23), scSuccess);  // the next column's text
  EXPECT_EQ(s->fMark.fPara->GetCount(), 2);
  // Code 23 selects the whole text of the next column, paragraphs 2 and 3.
  EXPECT_EQ(s->fPoint.fPara->GetCount(), 3);
  ASSERT_EQ(SCSelectionMove(s, 22), scSuccess);  // and back
  EXPECT_EQ(s->fMark.fPara->GetCount(), 0);
  EXPECT_EQ(s->fPoint.fPara->GetCount(), 1);
  ASSERT_EQ(SCSelectionExtend(s, 27), scSuccess);
  static int calls;
  calls = 0;
  ASSERT_EQ(SCSelectionIterateRects(s, [](const scRect&, HostDrawContextRef*, int32_t) { ++calls; }), scSuccess);
  EXPECT_EQ(calls, 4);  // every line of both columns

  scSelection* init = nullptr;
  // A column that follows another cannot start the selection; only the first one of the chain can.
  EXPECT_EQ(SCColumnInitSelection(columns[1], root, init), scERRnoPosition);
  ASSERT_EQ(SCColumnInitSelection(first, root, init), scSuccess);
  EXPECT_EQ(init, s);
  EXPECT_EQ(s->fMark.fPara, stream);
  EXPECT_EQ(s->fMark.fOffset, 0);
  scSelection* cleared = s;
  ASSERT_EQ(SCSelectionClear(cleared), scSuccess);
  // Clearing nulls the caller's pointer and unplaces the ends, but the selection object stays with
  // the column, so s can still be read.
  EXPECT_EQ(cleared, nullptr);
  EXPECT_FALSE(s->fMark.Placed());
}

TEST_F(LayoutTest, InitSelectionGivesANewColumnItsFirstParagraph) {
  scColumn* first = Chain(1, 1000, 500);
  scSelection* s = nullptr;
  ASSERT_EQ(SCColumnInitSelection(first, root, s), scSuccess);
  // The column had no stream, so the call has to give it one before there is a paragraph to place
  // the caret in.
  ASSERT_NE(first->fStream, nullptr);
  EXPECT_EQ(s->fMark.fPara, first->fStream);
  EXPECT_TRUE(s->fMark.LaidOut());
}

}  // namespace
}  // namespace enginetest
