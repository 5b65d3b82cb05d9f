// Splitting the text into lines, and fitting the lines by their scales.
#include <cmath>
#include <string>
#include <vector>

#include "HeadlineFixture.h"

namespace {

using headline_test::HeadlineTest;

// Text is split into lines, and the lines are fitted to the layout size, each step checked through
// the graphic's getters. The splitting tests call SplitLines directly and read the result back as
// strings, with no font or layout needed. The fitting tests go through LayOut and look at line
// transforms, line bounds and glyph positions. Distortion, orientation and a follow path change
// how the text is split, so they are set before the call.
std::vector<std::string> Lines(const RHeadlineGraphic& g) {
  std::vector<std::string> lines;
  for (int i = 0; i < g.GetLineCount(); ++i) lines.push_back(g.GetLine(i).GetBuffer());
  return lines;
}

TEST_F(HeadlineTest, SplitLinesCases) {
  struct Case {
    const char* name;
    std::string text;
    bool distort;
    int orientation;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one break", "Buon\r\nGiorno", false, 0, {"Buon", "Giorno"}},
      {"empty line kept", "Buon\r\n\r\nGiorno", false, 0, {"Buon", " ", "Giorno"}},
      {"empty line dropped with distort", "Buon\r\n\r\nGiorno", true, 0, {"Buon", "Giorno"}},
      {"line feed then return is one break", "A\n\rB", false, 0, {"A", "B"}},
      {"tab dropped, code 200 kept", "A\tB\xC8", false, 0, {"AB\xC8"}},
      {"reversed", "abc\r\nde", false, 2, {"cba", "ed"}},
      {"trailing break", "abc\r\n", false, 0, {"abc"}},
  };
  // Each case has its own graphic, since distortion and orientation would otherwise stay on for
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RHeadlineGraphic g;
    if (c.distort) g.SetDistort(true);
    // Orientation 2 reverses the characters within each line but keeps the order of the lines:
    // "abc", "de" becomes "cba", "ed".
    g.SetOrientation(c.orientation);
    g.SplitLines(RMBCString(c.text.c_str()));
    EXPECT_EQ(Lines(g), c.lines);
  }
}

TEST_F(HeadlineTest, SplitLinesLimits) {
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "riga" + std::to_string(i) + "\r\n";
  graphic.SplitLines(RMBCString(forty.c_str()));
  // Of 40 lines the first 31 are kept, riga0 to riga30. The other nine are dropped and not joined
  // to the last line.
  ASSERT_EQ(graphic.GetLineCount(), 31);
  EXPECT_EQ(std::string(graphic.GetLine(30).GetBuffer()), "riga30");

  const std::string long2000(2000, 'x');
  graphic.SplitLines(RMBCString(long2000.c_str()));
  ASSERT_EQ(graphic.GetLineCount(), 1);
  // A line holds at most 1023 characters; the excess is cut off and does not start a second line.
  EXPECT_EQ(graphic.GetLine(0).GetStringLength(), 1023u);

  // A stored text longer than the scratch buffer is read only as far as it holds.
  const std::string huge(200000, 'y');
  graphic.SplitLines(RMBCString(huge.c_str()));
  EXPECT_EQ(graphic.GetLine(0).GetStringLength(), 1023u);
}

TEST_F(HeadlineTest, FollowPathMakesOneLine) {
  ASSERT_TRUE(graphic.SetFollowPathShape(4, 0.9f));
  // A path carries one line, so the two breaks in a row become one space, and the space and break
  // at the end disappear.
  graphic.SplitLines(RMBCString("Buon\r\n\r\nGiorno \r\n"));
  EXPECT_EQ(Lines(graphic), std::vector<std::string>{"Buon Giorno"});
}

TEST_F(HeadlineTest, LineScalesShareTheBand) {
  graphic.SetLineScales(2, 1, 1);
  LayOut("AAAA\r\nAAAA\r\nAAAA");
  ASSERT_TRUE(graphic.IsLaidOut());
  const std::vector<R2dTransform>& t = graphic.GetLineTransforms();
  // Three lines give four transforms, so the size of this vector is not the line count.
  ASSERT_EQ(t.size(), 4u);
  // Relative scales 1, 0.5, 0.5: the later lines are half the first.
  EXPECT_NEAR(t[1].m3 / t[0].m3, 0.5, 1e-4);
  EXPECT_NEAR(t[2].m3 / t[0].m3, 0.5, 1e-4);
  // The first line has the band 2 / 4 of the inner height (2800 less the margins).
  const RIntRect& first = graphic.GetLineBounds()[0];
  // The absolute value is taken because y may grow upwards, which puts top above bottom in value.
  const float before = std::fabs(float(first.top - first.bottom));
  // Half of 2800 is an upper bound, as the margins make the real band smaller. The 1 allows for
  // rounding.
  EXPECT_LE(before * graphic.GetFontScale(), 2800.0f / 2 + 1);
}

TEST_F(HeadlineTest, ScalesThatLeaveNothingFailTheFit) {
  // The scales are shares of their sum, and here the sum is -1; three zeros below give 0. Neither
  // can be divided into bands.
  graphic.SetLineScales(0, -1, 0);
  LayOut("A\r\nB\r\nC");
  EXPECT_FALSE(graphic.IsLaidOut());
  graphic.SetLineScales(0, 0, 0);
  LayOut("A\r\nB");
  EXPECT_FALSE(graphic.IsLaidOut());
  // A failed fit must not leave infinities or NaNs from a division by zero in the points.
  for (const RRealPoint& p : graphic.fPoints) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(HeadlineTest, CompressionNarrowsTheLineByTheAmountPerCharacter) {
  YFontInfo info = font->GetInfo();
  info.attributes |= kFontItalic;
  RFont italic(info);
  // Without an amount above zero the widths below would be equal and prove nothing.
  ASSERT_GT(italic.GetCompensationAmount(), 0);
  graphic.SetFont(&italic);
  LayOut("AAAAA");
  ASSERT_TRUE(graphic.IsLaidOut());
  // Copied as a number, because the next layout replaces the bounds.
  const int32_t plain = graphic.GetLineBounds()[0].Width();
  graphic.SetCompensation(1);
  graphic.Layout(RRealSize(7200, 2880));
  ASSERT_TRUE(graphic.IsLaidOut());
  EXPECT_EQ(graphic.GetLineBounds()[0].Width(), plain - 5 * graphic.GetCompensationAmount());
  // Kerning off: every advance is the same width less the amount, through the fit.
  const std::vector<RIntPoint>& at = graphic.GetGlyphPositions();
  // The loop reads up to at[4], comparing the second, third and fourth advances with the first.
  ASSERT_GE(at.size(), 5u);
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(at[i + 1].x - at[i].x, at[1].x - at[0].x, 1);
}

TEST_F(HeadlineTest, VerticalColumnsRunDownwards) {
  graphic.SetOrientation(4);
  LayOut("ABC", RRealSize(2880, 7200));
  ASSERT_TRUE(graphic.IsLaidOut());
  const std::vector<RIntPoint>& at = graphic.GetGlyphPositions();
  ASSERT_GE(at.size(), 3u);
  // Larger y is higher up, so falling values mean that A stands above B and B above C.
  EXPECT_GT(at[0].y, at[1].y);
  EXPECT_GT(at[1].y, at[2].y);
}

}  // namespace
