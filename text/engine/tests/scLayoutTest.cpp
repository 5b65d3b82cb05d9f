// Line breaking, justification, hyphenation, drop capitals, tabs, keep
// rules, vertical alignment and damage, over the fixed-metrics host.
#include <gtest/gtest.h>

#include <algorithm>

#include "CT/SCBREAK.h"
#include "CT/SCREFDAT.h"
#include "LayoutFixture.h"

using namespace enginetest;

namespace {

// Short texts flow into one or more linked columns with metrics plain enough to work out by hand:
// at the 200 size a character is 100 wide and lines of a paragraph are 240 apart. A typical test
// builds columns with Chain, pours text in with Flow and reads the lines back. Tests of damage
// take snapshots of the lines, edit paragraphs directly, call Reformat and compare the damage list
// with what moved. Tests that loop over cases tear their columns down between passes.
TEST_F(LayoutTest, BreaksBetweenWordsAndStacksBaselinesByLeading) {
  scColumn* col = Chain(1, 1000, 5000);
  Flow("aaaa bbbb cccc dddd\nee", root);
  auto lines = Lines(col);
  ASSERT_EQ(lines.size(), 3u) << DumpLines(col);
  EXPECT_EQ(lines[0].end, 10);  // "aaaa bbbb " keeps its trailing space
  EXPECT_EQ(lines[1].start, 10);
  // The paragraph has 19 characters, four words of 4 and three spaces; a third word on the first
  // line would have needed 1400.
  EXPECT_EQ(lines[1].end, 19);
  EXPECT_EQ(lines[0].y, 200);  // the point size below the top
  EXPECT_EQ(lines[1].y, 440);  // + size + lled
  EXPECT_EQ(lines[2].y, 440 + 34 + 166 + 120);  // descent + next ascent + space above
}

TEST_F(LayoutTest, JustifiedLinesFillTheMeasureExceptTheLast) {
  scColumn* col = Chain(1, 1100, 5000);
  scContUnit* stream = Flow("aaaa bbbb cccc dddd", Spec({stDelta(stId("paln"), stOpSet, 3)}));
  scTextline* first = col->fFirstline;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->fMeasure, 1100) << DumpLines(col);
  // Eight letters take 800 of the 1100, which leaves 300 for the space between the words; the
  // trailing space gets no share.
  EXPECT_EQ(stream->GetCharArray().Get(4).width, 300);  // the one space takes the room
  EXPECT_EQ(first->GetNext()->fMeasure, 900);  // the last line is flush left

  scColumn* second = nullptr;
  ASSERT_EQ(SCColumnNew(nullptr, second, 1100, 5000), scSuccess);
  columns.push_back(second);
  second->SetPrev(nullptr);
  // Justify the last line too.
  scContUnit* other = STRFromMemory(Spec({stDelta(stId("paln"), stOpSet, 0x13)}), "aaaa bbbb cccc dddd");
  ASSERT_EQ(SCColumnEnableRecompose(second, 1), scSuccess);
  ASSERT_EQ(SCColumnAppendStream(second, other, nullptr), scSuccess);
  // Text and width are as before and only the 0x10 bit is new, so the last line's growth from 900
  // to 1100 comes from that bit.
  EXPECT_EQ(second->fFirstline->GetNext()->fMeasure, 1100) << DumpLines(second);
  // The pointer leaves the fixture's list before the column is deleted, so the list never holds a
  // freed column.
  columns.pop_back();
  SCColumnDelete(second, nullptr);
}

TEST_F(LayoutTest, AlignmentOffsetsTheLineStart) {
  // The text is 400 wide in a measure of 1000, so 600 is left over: none of it, all of it or half
  // of it goes before the line.
  struct Case {
    int32_t paln, x;
  } cases[] = {{1, 0}, {2, 1000 - 400}, {0, (1000 - 400) / 2}};
  for (const Case& c : cases) {
    scColumn* col = Chain(1, 1000, 5000);
    Flow("abcd", Spec({stDelta(stId("paln"), stOpSet, c.paln)}));
    EXPECT_EQ(col->fFirstline->fOrigin.x, c.x) << "paln " << c.paln;
    // gtest calls TearDown only once, after the whole test, so each pass ends its own setup here
    // and empties the list for the next Chain.
    TearDown();
    columns.clear();
  }
}

TEST_F(LayoutTest, DiscretionaryHyphenIsTheOnlyPointAndNeedsRoomOnBothSides) {
  RefCountPtr<stSpec> spec = Spec({stDelta(stId("hyph"), stOpSet, 1)});
  scColumn* col = Chain(1, 900, 5000);
  scContUnit* stream = STRFromMemory(spec, "aaa bbbbbbbb");
  // The hyphen flag is set through the stream's own array before the append, so the first layout
  // already sees it.
  scCharArray& chars = const_cast<scCharArray&>(stream->GetCharArray());
  CharRecord r = chars.Get(7);
  r.set(CharRecord::kDiscHyphen, true);
  // The record is edited as a local copy and takes effect only when it is put back.
  chars.Put(7, r);
  ASSERT_EQ(SCColumnAppendStream(col, stream, nullptr), scSuccess);
  auto lines = Lines(col);
  ASSERT_EQ(lines.size(), 2u) << DumpLines(col);
  // "aaa bbbb" is 800 and the hyphen adds 100, which fills the 900 exactly; the break falls after
  // character 7, the flagged one.
  EXPECT_EQ(lines[0].end, 8);
  EXPECT_TRUE(col->fFirstline->fHyphenated);

  // A point with fewer than hpos letters after it is not used.
  TearDown();
  columns.clear();
  col = Chain(1, 1100, 5000);
  stream = STRFromMemory(spec, "aaa bbbbbbbb");
  scCharArray& late = const_cast<scCharArray&>(stream->GetCharArray());
  r = late.Get(10);
  r.set(CharRecord::kDiscHyphen, true);
  late.Put(10, r);
  ASSERT_EQ(SCColumnAppendStream(col, stream, nullptr), scSuccess);
  // The line ends just past the space at offset 3, so the whole word of 800 moves to the next
  // line.
  EXPECT_EQ(Lines(col)[0].end, 4) << DumpLines(col);
}

TEST_F(LayoutTest, AWordWiderThanTheLineIsBrokenWhereItFits) {
  scColumn* col = Chain(1, 500, 5000);
  Flow("abcdefghijkl", root);
  auto lines = Lines(col);
  // The twelve letters split as 4, 4 and 4; the last piece needs no hyphen.
  ASSERT_EQ(lines.size(), 3u) << DumpLines(col);
  EXPECT_EQ(lines[0].end, 4);  // four letters and the hyphen make 500
  EXPECT_EQ(lines[1].end, 8);
}

TEST_F(LayoutTest, HardHyphenOffersABreakAfterIt) {
  scColumn* col = Chain(1, 700, 5000);
  Flow("abc-defgh", root);
  // The whole text needs 900, but "abc-" takes 400 and the break comes after the hyphen at offset
  // 3.
  EXPECT_EQ(Lines(col)[0].end, 4) << DumpLines(col);
}

TEST_F(LayoutTest, DropCapitalIndentsTheLinesBesideIt) {
  RefCountPtr<stSpec> spec = Spec({stDelta(stId("dcap"), stOpSet, 1), stDelta(stId("dlin"), stOpSet, 2)});
  scColumn* col = Chain(1, 2000, 5000);
  Flow("Xaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo pppp qqqq rrrr", spec);
  scTextline* first = col->fFirstline;
  // Both the line and its drop capital are required here, since the checks below read through the
  // pointer.
  ASSERT_TRUE(first && first->fDropCap.present) << DumpLines(col);
  EXPECT_EQ(first->fDropCap.size, 552);  // 2.3 x (200 + 40)
  // Text edge: the glyph's right (half an em of 552) plus a fifth of the size.
  const int32_t edge = 276 + 110;
  auto lines = Lines(col);
  // Four lines are needed before index 3 is read: three beside the capital and the first one clear
  // of it, at baseline 920.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].x, edge);
  EXPECT_EQ(lines[1].x, edge);
  EXPECT_EQ(lines[2].x, edge);  // baseline 680, above the lower edge 774
  EXPECT_EQ(lines[3].x, 0);
}

TEST(scLeaderLayoutTest, LeadersSitOnMultiplesOfTheirWidth) {
  // The gap runs from a to b, and leaders start and stop on multiples of w. For 130 to 400 with
  // 60, the first multiple is 180 and the last 360: 50 before, (360 - 180) / 60 = 3 leaders, 40
  // after. For 110 to 170 both multiples are 120, so the call succeeds with a count of 0.
  struct Case {
    int32_t a, b, w;
    bool leaders;
    int32_t before, count, after;
  } cases[] = {
      {130, 400, 60, true, 50, 3, 40},
      {0, 90, 9, true, 0, 10, 0},  // 9 units wide is a leader like any other
      {200, 1000, 9, true, 7, 88, 1},
      {100, 150, 60, false, 0, 0, 0},  // wider than the gap
      {110, 170, 60, true, 10, 0, 50},  // spaces alone fill the gap
  };
  for (const Case& c : cases) {
    // The outputs start at -1, a value no row expects, so an output left unwritten fails the
    // comparison.
    int32_t before = -1, count = -1, after = -1;
    EXPECT_EQ(scLeaderLayout(c.a, c.b, c.w, before, count, after), c.leaders) << c.a << " " << c.b << " " << c.w;
    if (!c.leaders) continue;
    EXPECT_EQ(before, c.before);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(after, c.after);
  }
}

// Records the glyph runs a column draws.
class DrawHost : public FixedHost {
 public:
  using FixedHost::FixedHost;
  int32_t GetRawCharWidth(const scFontRender*, char16_t ch) override { return ch == '.' ? leaderWidth : 100; }
  void DrawGlyphs(HostDrawContextRef*, const scGlyphRun& run) override {
    // Glyphs are kept in drawing order and read back as characters, which relies on the host using
    // the character code as the glyph number.
    for (int32_t i = 0; i < run.count; ++i) glyphs.push_back(run.glyphs[i].glyph);
  }
  int32_t leaderWidth = 9;
  std::u16string glyphs;
};

TEST(scTabLeaderTest, TabToAStopIsFilledWithLeaders) {
  std::unique_ptr<stSpecMgr> manager{stSpecMgr::create()};
  DrawHost host{manager.get()};
  RefCountPtr<stSpec> spec = Derived(manager->GetRoot(), {stDelta(stTabId(1, 'p', 'o'), stOpSet, 1000),
                                                          stDelta(stTabId(1, 'a', 'l'), stOpSet, 1),
                                                          stDelta(stTabId(1, 'l', 'e'), stOpSet, '.')});
  scColumn* col = nullptr;
  ASSERT_EQ(SCColumnNew(nullptr, col, 3000, 3000), scSuccess);
  SCColumnEnableRecompose(col, 1);
  ASSERT_EQ(SCColumnAppendStream(col, STRFromMemory(spec, "ab\tc"), nullptr), scSuccess);
  // "ab" ends at 200 and the stop is at 1000, so the tab takes the 800 between them.
  EXPECT_EQ(col->fStream->GetCharArray().Get(2).width, 800);
  ASSERT_EQ(SCColumnDraw(col, scRect(-10000, -10000, 10000, 10000), nullptr), scSuccess);
  // This is the 200 to 1000 row of the leader table with a width of 9: from 207 to 999 there is
  // room for 88 dots.
  EXPECT_EQ(std::count(host.glyphs.begin(), host.glyphs.end(), u'.'), 88) << std::string(host.glyphs.begin(), host.glyphs.end());
  // The character after the tab is drawn last, after the leaders.
  EXPECT_EQ(host.glyphs.back(), u'c');
  SCColumnDelete(col, nullptr);
}

TEST_F(LayoutTest, OrphanMinimumMovesTheParagraphWhole) {
  RefCountPtr<stSpec> orphans = Spec({stDelta(stId("plbb"), stOpSet, 2)});
  for (bool keep : {false, true}) {
    scColumn* col = Chain(2, 500, 800);
    scContUnit* stream = Flow("aaaa bbbb", root);
    scContUnit* second = STRFromMemory(keep ? orphans : root, "cccc dddd eeee");
    COLAppendStream(col, second, nullptr);
    (void)stream;
    auto inFirst = Lines(col);
    // Paragraph 0 takes baselines 200 and 440; one line of paragraph 1 fits at 760.
    EXPECT_EQ(inFirst.size(), keep ? 2u : 3u) << DumpLines(col);
    // The second column starts at the top in both passes, with "dddd" when there is no minimum and
    // with "cccc" when the paragraph moves whole.
    EXPECT_EQ(Lines(columns[1]).front().y, 200);
    TearDown();
    columns.clear();
  }
}

TEST_F(LayoutTest, WidowMinimumTakesALineAlong) {
  RefCountPtr<stSpec> widows = Spec({stDelta(stId("plab"), stOpSet, 2)});
  scColumn* col = Chain(2, 500, 800);
  Flow("aaaa", root);
  COLAppendStream(col, STRFromMemory(widows, "bbbb cccc dddd"), nullptr);
  // The baselines would be 200, 520 and 760, which leaves only "dddd" at 1000 for the next column.
  // The minimum of two sends "cccc" along with it.
  EXPECT_EQ(Lines(col).size(), 2u) << DumpLines(col);
  EXPECT_EQ(Lines(columns[1]).size(), 2u) << DumpLines(col);
}

TEST_F(LayoutTest, KeepTogetherMovesAParagraphThatDoesNotFit) {
  RefCountPtr<stSpec> together = Spec({stDelta(stId("pnob"), stOpSet, 1)});
  scColumn* col = Chain(2, 500, 800);
  Flow("aaaa", root);
  COLAppendStream(col, STRFromMemory(together, "bbbb cccc dddd"), nullptr);
  // Two of the paragraph's three lines would fit below "aaaa", at 520 and 760, yet all three move.
  EXPECT_EQ(Lines(col).size(), 1u) << DumpLines(col);
  EXPECT_EQ(Lines(columns[1]).size(), 3u) << DumpLines(col);
}

TEST_F(LayoutTest, VerticalAlignmentCodes) {
  // The baselines are 200 and 520 in a height of 2000. Code 3 puts the last one on the bottom
  // edge, 1480 lower. Code 1 evens out the free space: 200 - 166 = 34 above the first ascent and
  // 1480 below, so the text moves by (1480 - 34) / 2 = 723. Code 5 adds 480 - 120 = 360 to the
  // paragraph gap.
  struct Case {
    int32_t code;
    int32_t offsetOfLast;
  } cases[] = {
      {0, 0},
      {3, 2000 - 520},
      {1, (2000 - 520 + 166 - 200) / 2},
      {4, 0},  // full justification needs a following column
      {5, 360},  // the paragraph gap stretches to its limit (120 to 480)
  };
  for (const Case& c : cases) {
    scColumn* col = Chain(1, 1000, 2000);
    // The code is set before the text goes in, so the first layout already applies it.
    SCColumnSetVertJust(col, c.code);
    Flow("aaaa\nbbbb", root);
    EXPECT_EQ(col->GetLastline()->fVJOffset, c.offsetOfLast) << "code " << c.code << "\n" << DumpLines(col);
    TearDown();
    columns.clear();
  }
}

TEST_F(LayoutTest, ColumnBreakSendsTheRestToTheNextColumn) {
  // The column is tall enough for both lines, so only the break character can send "bb" onward.
  scColumn* col = Chain(2, 1000, 5000);
  Flow("aa\vbb", root);
  EXPECT_EQ(Lines(col).size(), 1u) << DumpLines(col);
  EXPECT_EQ(Lines(columns[1]).size(), 1u);
}

TEST_F(LayoutTest, OverflowIsReportedAndGrowingTheColumnTakesTheText) {
  scColumn* col = Chain(1, 500, 500);
  Flow("aaaa bbbb cccc dddd", root);
  int32_t more = 0;
  SCColumnHasMoreText(col, more);
  // Baselines 200 and 440 fit in a height of 500 and 680 does not, so two words are left over.
  EXPECT_EQ(more, 1) << DumpLines(col);
  ASSERT_EQ(SCColumnSetSize(col, 500, 2000, nullptr), scSuccess);
  SCColumnHasMoreText(col, more);
  EXPECT_EQ(more, 0) << DumpLines(col);
  // At a height of 2000 the fourth baseline, 920, fits as well.
  EXPECT_EQ(Lines(col).size(), 4u);
}

TEST_F(LayoutTest, VerticalFlexGrowsToItsLastBaseline) {
  scColumn* col = Chain(1, 500, 0);
  ASSERT_EQ(SCColumnSetVertFlex(col, nullptr), scSuccess);
  Flow("aaaa bbbb cccc", root);
  // Three lines put the last baseline at 200 + 2 x 240 = 680, although the column was created with
  // no height.
  EXPECT_EQ(col->fHeight, 680) << DumpLines(col);
  scPoint size;
  SCColumnGetSize(col, size);
  // The size call reports the flexible height as unlimited; the height really reached is only in
  // fHeight.
  EXPECT_EQ(size.y, scLongMax);
}

// The damage entry's repaint area against the lines that really changed.
TEST_F(LayoutTest, DamageIsExactlyTheLinesThatMoved) {
  scColumn* col = Chain(1, 1000, 20000);
  scContUnit* stream = Flow("aaaa bbbb\naaaa bbbb\naaaa bbbb\naaaa bbbb\naaaa bbbb\naaaa bbbb", root);
  std::vector<scLineSnapshot> before;
  // Snapshots are copies, because the relayout changes the line objects themselves.
  for (scTextline* l = col->fFirstline; l; l = l->GetNext()) before.push_back(scSnapshotOf(*l));

  scContUnit* para = STRParaByNumber(stream, 2);
  for (char16_t ch : std::u16string(u" cccc")) {
    CharRecord r;
    r.setCharacter(ch);
    // The content size is read again for each character, so every insertion lands at the current
    // end.
    para->InsertCharacter(r, para->GetSpec(), para->GetContentSize());
  }
  scRedispList damage;
  // The largest time limit in use here lets the pass run to its end.
  ASSERT_EQ(SCLayout().Reformat(nullptr, para, 2147483647u, &damage), 1);

  scRect expected;
  size_t i = 0;
  scTextline* l = col->fFirstline;
  for (; l; l = l->GetNext(), ++i) {
    // A line counts as unmoved only if paragraph, origin and range all agree. The edited paragraph
    // wraps to a second line, so each line below it sits 240 lower.
    bool same = i < before.size() && before[i].para == l->fPara && before[i].origin == l->fOrigin &&
                before[i].start == l->fStartOffset && before[i].end == l->fEndOffset;
    if (same) continue;
    // Both the old ink, to be erased, and the new extents, to be drawn, belong in the area; a line
    // past the old count has only the new ones.
    if (i < before.size()) expected.Union(before[i].ink);
    expected.Union(l->QueryExtents());
  }
  ASSERT_EQ(damage.GetNumItems(), 1) << DumpDamage(damage);
  scRedispEntry entry = damage.GetEntry(0);
  EXPECT_EQ(DumpRect(entry.repaintArea), DumpRect(expected)) << DumpLines(col);
  // The first two paragraphs did not move.
  EXPECT_GT(entry.repaintArea.top, before[1].ink.bottom);
}

TEST_F(LayoutTest, ChangingTheAlignmentDamagesOnlyLinesThatMove) {
  scColumn* col = Chain(1, 1000, 2000);
  Flow("aaaa", root);
  scRedispList damage;
  SCColumnSetVertJust(col, 0);
  ASSERT_EQ(SCColumnUpdate(col, &damage), scSuccess);
  // Setting the code the column already works with may leave an entry in the list, but none that
  // asks for a repaint.
  EXPECT_EQ(damage.GetNumItems() == 0 || !damage.GetEntry(0).repaintFlag, true) << DumpDamage(damage);
  SCColumnSetVertJust(col, 3);
  ASSERT_EQ(SCColumnUpdate(col, &damage), scSuccess);
  // Code 3 takes the line from the top to the bottom of the column, so this time the entry must
  // ask for a repaint.
  ASSERT_EQ(damage.GetNumItems(), 1);
  EXPECT_TRUE(damage.GetEntry(0).repaintFlag);
}

TEST_F(LayoutTest, DeletingTheLastParagraphsEmptiesLaterColumns) {
  scColumn* col = Chain(2, 500, 700);
  scContUnit* stream = Flow("aaaa\nbbbb\ncccc\ndddd", root);
  ASSERT_FALSE(Lines(columns[1]).empty()) << DumpLines(col);
  scContUnit* third = STRParaByNumber(stream, 2);
  // The lines of both paragraphs are released while the two are still linked into the stream,
  // before the text they refer to is freed.
  PARAReleaseLines(third, true);
  PARAReleaseLines(third->GetNext(), true);
  third->GetPrev()->SetNext(nullptr);
  third->SetPrev(nullptr);
  // With both links cut, the third paragraph heads a chain of its own with the fourth behind it,
  // and the first two stay in the stream.
  STRDelete(third);
  stream->Renumber();
  scRedispList damage;
  // Layout restarts at the last paragraph left, since the deleted ones can no longer serve as a
  // starting point.
  ASSERT_EQ(SCLayout().Reformat(nullptr, STRParaByNumber(stream, 1), 2147483647u, &damage), 1);
  EXPECT_TRUE(Lines(columns[1]).empty()) << DumpLines(col);
  // The second column held "cccc" and "dddd"; it must be reported although it now has no lines to
  // draw.
  EXPECT_GE(damage.FindEntry(columns[1]), 0) << DumpDamage(damage);
}

TEST_F(LayoutTest, RecomposeOffOnlyMarks) {
  scColumn* col = Chain(1, 1000, 1000);
  SCColumnEnableRecompose(col, 0);
  Flow("aaaa", root);
  // The append leaves only the mark on the column; the lines come with the explicit update below.
  EXPECT_EQ(col->fFirstline, nullptr);
  EXPECT_TRUE(col->Marked(scREWIDTH));
  ASSERT_EQ(SCColumnUpdate(col, nullptr), scSuccess);
  EXPECT_EQ(Lines(col).size(), 1u);
}

TEST_F(LayoutTest, TimedUpdateStopsAtAParagraphBoundary) {
  struct Clock : FixedHost {
    using FixedHost::FixedHost;
    // Time advances by 700 with each question, so the outcome depends on the number of calls and
    // not on the machine.
    uint32_t TickCount() override { return now += 700; }
    uint32_t now = 0;
  };
  scColumn* col = Chain(1, 1000, 100000);
  // Recompose is off so that Flow leaves all eight paragraphs to the timed pass.
  SCColumnEnableRecompose(col, 0);
  Flow("a\nb\nc\nd\ne\nf\ng\nh", root);
  {
    SCSetHostCallbacks(nullptr);
    Clock clock{manager.get()};
    ASSERT_EQ(SCColumnUpdateTimed(col, 0, nullptr), scSuccess);
    // 700 ms per tick against 1000 ms per finished paragraph: the pass ends early.
    EXPECT_LT(Lines(col).size(), 8u) << DumpLines(col);
    // Even a time limit of 0 must finish one paragraph, or repeated timed updates would get
    // nowhere.
    EXPECT_GE(Lines(col).size(), 1u);
  }
  // The clock host ended with its block, so the fixture's host is put back before the next layout
  // asks for metrics.
  SCSetHostCallbacks(&host);
  DebugCapture debug;
  ASSERT_EQ(SCColumnUpdate(col, nullptr), scSuccess) << DebugCapture::Text();
  EXPECT_EQ(Lines(col).size(), 8u) << DumpLines(col);
}

TEST_F(LayoutTest, LinkingAFollowingColumnTwiceIsRefused) {
  Chain(2, 500, 500);
  scColumn* third = nullptr;
  ASSERT_EQ(SCColumnNew(nullptr, third, 500, 500), scSuccess);
  // The second column already follows the first, and a column can have only one before it.
  EXPECT_EQ(SCColumnLink(third, columns[1], nullptr), scERRrelation);
  EXPECT_EQ(SCColumnNew(nullptr, third, -1, 10), scERRinvalid);
  // The address of something that is not a column is recognised and refused with its own status.
  EXPECT_EQ(SCColumnDelete(reinterpret_cast<scColumn*>(&host), nullptr), scERRwrongKind);
}

}  // namespace

// Relayout after an edit keeps the breaks of the paragraphs after it and
// only moves their lines: the result must equal a fresh layout of the edited
// text, and the damage must cover every line that moved, in every column.
TEST_F(LayoutTest, RelayoutAfterAnEditEqualsAFreshLayout) {
  const std::string kParagraphs[] = {
      "alpha beta gamma delta epsilon", "zeta eta theta iota kappa lambda mu", "nu xi omicron pi rho sigma",
      "tau upsilon phi chi psi omega alpha beta", "gamma delta\vepsilon zeta eta", "theta iota kappa",
      "lambda mu nu xi omicron pi rho sigma tau", "upsilon phi", "chi psi omega alpha beta gamma delta epsilon",
      "zeta eta theta iota kappa lambda", "mu nu xi omicron"};
  // The trailing space keeps the inserted words apart from the paragraph they are put in front of.
  const std::string kInsert = "inserted words that take some lines in this column and one more column ";
  struct Case {
    const char* name;
    int columns;
    int32_t height;
    std::initializer_list<stDelta> deltas;
  } cases[] = {
      {"one tall column", 1, 100000, {}},
      {"linked columns", 8, 1500, {}},
      {"linked columns, orphans and widows",
       8,
       1500,
       {stDelta(stId("plbb"), stOpSet, 2), stDelta(stId("plab"), stOpSet, 2)}},
      {"linked columns, keep together", 8, 1500, {stDelta(stId("pnob"), stOpSet, 1)}},
  };
  // One column has no room after a column break: a space stands in for it.
  auto text = [&](bool inserted, int columnCount) {
    std::string all;
    for (size_t i = 0; i < std::size(kParagraphs); ++i) {
      if (i) all += '\n';
      all += i == 2 && inserted ? kInsert + kParagraphs[i] : kParagraphs[i];
    }
    if (columnCount == 1) std::replace(all.begin(), all.end(), '\v', ' ');
    return all;
  };
  for (const Case& c : cases) {
    RefCountPtr<stSpec> spec = Spec(c.deltas);
    // Indexed by the inserted flag: the dump of the plain text at 0 and of the text with the
    // insertion at 1.
    std::string fresh[2];
    for (bool inserted : {false, true}) {
      Chain(c.columns, 2000, c.height);
      Flow(text(inserted, c.columns).c_str(), spec);
      fresh[inserted] = DumpLines(columns[0]);
      TearDown();
      columns.clear();
    }
    Chain(c.columns, 2000, c.height);
    scContUnit* para = STRParaByNumber(Flow(text(false, c.columns).c_str(), spec), 2);
    // Inserting, deleting and inserting again makes the later relayouts start from the result of
    // an earlier one and not from a fresh layout.
    for (bool inserted : {true, false, true}) {
      std::vector<std::vector<scLineSnapshot>> before;
      for (scColumn* col : columns) {
        before.emplace_back();
        for (scTextline* l = col->fFirstline; l; l = l->GetNext()) before.back().push_back(scSnapshotOf(*l));
      }
      std::u16string insert(kInsert.begin(), kInsert.end());
      // To insert, the empty range [0, 0) is replaced by the words; to delete, the range they
      // occupy is replaced by nothing.
      int32_t end = inserted ? 0 : static_cast<int32_t>(insert.size());
      para->ReplaceRange(stUnivString{insert.data(), inserted ? static_cast<int32_t>(insert.size()) : 0}, 0, end);
      scRedispList damage;
      ASSERT_EQ(SCLayout().Reformat(nullptr, para, 2147483647u, &damage), 1) << c.name;
      EXPECT_EQ(DumpLines(columns[0]), fresh[inserted]) << c.name << (inserted ? ", inserted" : ", deleted");
      for (size_t k = 0; k < columns.size(); ++k) {
        scRect moved;
        size_t i = 0;
        for (scTextline* l = columns[k]->fFirstline; l; l = l->GetNext(), ++i) {
          if (i < before[k].size() && before[k][i].Same(*l)) continue;
          if (i < before[k].size()) moved.Union(before[k][i].ink);
          moved.Union(l->QueryExtents());
        }
        // Lines the column no longer has are damage too: their old ink must be erased.
        for (; i < before[k].size(); ++i) moved.Union(before[k][i].ink);
        // A column where nothing moved needs no entry in the list.
        if (moved.IsEmpty()) continue;
        int32_t index = damage.FindEntry(columns[k]);
        ASSERT_GE(index, 0) << c.name << ", column " << k << "\n" << DumpDamage(damage);
        scRect repainted = damage.GetEntry(index).repaintArea;
        scRect both = repainted;
        both.Union(moved);
        // The union equals the repaint area only if the moved lines lie inside it. The area may be
        // larger than needed here, but not smaller.
        EXPECT_EQ(DumpRect(both), DumpRect(repainted)) << c.name << ", column " << k;
      }
    }
    TearDown();
    columns.clear();
  }
}

// Catches the widths of a line summed past int32 (a stored style of a huge size on a
// huge column): the line breaks without a sanitizer report.
TEST_F(LayoutTest, WidthsPastInt32BreakTheLineWithoutOverflow) {
  // A character is half its size wide, so each is 500,000,000 here: four fill the column, a fifth
  // passes the int32 limit of 2,147,483,647, and all ten need 5,000,000,000.
  scColumn* col = Chain(1, 2000000000, 2000000000);
  Flow("aaaaaaaaaa", Spec({stDelta(stId("gsiz"), stOpSet, 1000000000)}));
  EXPECT_FALSE(Lines(col).empty()) << DumpLines(col);
}
