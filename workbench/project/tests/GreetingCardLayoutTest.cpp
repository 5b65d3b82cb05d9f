#include "GreetingCardLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "RPanel.h"

namespace {

// Portrait Letter with 360 unprintable on every side, except where a case says.
const RIntRect kPaper(0, 0, 12240, 15840);
const RIntRect kQ0(0, 0, 6120, 7920), kQ1(6120, 0, 12240, 7920), kQ2(0, 7920, 6120, 15840),
    kQ3(6120, 7920, 12240, 15840);
const RIntRect kLeft(0, 0, 6120, 15840), kRight(6120, 0, 12240, 15840), kTop(0, 0, 12240, 7920),
    kBottom(0, 7920, 12240, 15840);

const std::map<std::string, RIntRect>& Named() {
  static const std::map<std::string, RIntRect> named = {{"Q0", kQ0}, {"Q1", kQ1},    {"Q2", kQ2},
                                                       {"Q3", kQ3}, {"L", kLeft},   {"R", kRight},
                                                       {"T", kTop}, {"B", kBottom}, {"W", kPaper}};
  return named;
}

struct Placement {
  RIntRect front, back, inside;
  int32_t frontInset, backInset, insideInset;
};

// Margins left 100, top 200, right 300, bottom 400: every maximum differs.
RFoldMargins UnevenMargins() { return MakeFoldMargins(RIntRect(100, 200, 12240 - 300, 15840 - 400), kPaper); }

Placement Lay(int32_t type, int32_t orientation) {
  RFoldMargins margins = UnevenMargins();
  RIntRectList rects(64);
  for (const RIntRect& quarter : {kQ0, kQ1, kQ2, kQ3}) rects.InsertAtEnd(quarter);
  ArrangeCardPanelRects(type, margins, rects);
  AdjustCardPanelRects(type, orientation, margins, rects);
  return {*rects.GetAt(0), *rects.GetAt(1), *rects.GetAt(2), margins.frontInset, margins.backInset,
          margins.insideInset};
}

}  // namespace

// The margin maxima of one printable area.
TEST(GreetingCardLayoutTest, FoldMargins) {
  const RFoldMargins m = UnevenMargins();
  EXPECT_EQ(m.verticalMargin, 400);
  EXPECT_EQ(m.horizontalMargin, 300);
  EXPECT_EQ(m.rightBottomMargin, 400);
  EXPECT_EQ(m.leftVerticalMargin, 400);
  EXPECT_EQ(m.topHorizontalMargin, 300);
  EXPECT_EQ(m.bottomHorizontalMargin, 400);
  EXPECT_EQ(m.largestMargin, 400);
  EXPECT_EQ(m.frontInset + m.backInset + m.insideInset, 0);
  const RFoldMargins apart = MakeFoldMargins(RIntRect(20000, 20000, 30000, 30000), kPaper);
  EXPECT_EQ(apart.largestMargin, 15840);
}

// Front, back and inside with their insets for every fold, on both paper orientations
// where the adjustment tells them apart. Margins: largest 400, top-horizontal 300,
// bottom-horizontal 400, left-vertical 400, right-bottom 400.
TEST(GreetingCardLayoutTest, ArrangeAndAdjustEveryFold) {
  struct Case {
    std::initializer_list<int32_t> types;
    int32_t orientation;
    const char *front, *back, *inside;
    int32_t frontInset, backInset, insideInset;
  } cases[] = {
      {{7, 107, 111, 128, 130}, 0, "R", "L", "R", 400, 400, 400},
      {{8}, 1, "R", "L", "W", 400, 400, 400},
      {{9, 108, 112, 129, 131}, 0, "B", "T", "B", 400, 400, 400},
      {{10}, 0, "B", "T", "W", 400, 400, 400},
      // Arranged the other way round, then exchanged.
      {{11, 140}, 0, "Q0", "Q1", "Q3", 300, 300, 400},
      {{12, 141}, 1, "Q0", "Q1", "B", 300, 300, 400},
      {{13, 142}, 0, "Q0", "Q2", "Q3", 400, 400, 400},
      {{14, 143}, 0, "Q0", "Q2", "R", 400, 400, 400},
      {{15, 109, 115}, 0, "Q1", "Q0", "Q0", 400, 400, 400},
      {{16, 136}, 0, "Q1", "Q0", "T", 400, 400, 400},
      {{78, 103}, 0, "Q1", "Q0", "T", 400, 400, 400},
      {{77, 102}, 0, "Q1", "Q0", "Q0", 400, 400, 400},
      {{77, 102}, 1, "Q1", "Q0", "Q3", 400, 400, 400},
      {{104}, 1, "Q0", "Q2", "Q3", 400, 400, 400},
      {{79}, 1, "Q0", "Q2", "Q2", 400, 400, 400},
      {{79, 104}, 0, "Q0", "Q2", "Q2", 400, 400, 400},
      {{17, 110, 116}, 0, "Q0", "Q2", "Q2", 400, 400, 400},
      {{17, 110, 116}, 1, "Q0", "Q2", "Q2", 400, 400, 400},
      {{18, 80, 105, 137}, 0, "Q0", "Q2", "L", 400, 400, 400},
      // A type of no fold keeps the quarters in order, without insets.
      {{0, 28, 200}, 0, "Q0", "Q1", "Q2", 0, 0, 0},
  };
  for (const Case& c : cases)
    for (int32_t type : c.types) {
      const Placement p = Lay(type, c.orientation);
      const std::string what = "type " + std::to_string(type) + " orientation " + std::to_string(c.orientation);
      EXPECT_EQ(p.front, Named().at(c.front)) << what;
      EXPECT_EQ(p.back, Named().at(c.back)) << what;
      EXPECT_EQ(p.inside, Named().at(c.inside)) << what;
      EXPECT_EQ(p.frontInset, c.frontInset) << what;
      EXPECT_EQ(p.backInset, c.backInset) << what;
      EXPECT_EQ(p.insideInset, c.insideInset) << what;
    }
}

// Types 15, 109 and 115 on wide paper put the back on the inside's quarter and give
// the front the back's left and right edges.
TEST(GreetingCardLayoutTest, WideStockCardMovesTheBackToTheInside) {
  for (int32_t type : {15, 109, 115}) {
    const Placement p = Lay(type, 1);
    EXPECT_EQ(p.back, kQ3) << type;
    EXPECT_EQ(p.inside, kQ3) << type;
    EXPECT_EQ(p.front, RIntRect(kQ3.left, kQ1.top, kQ3.right, kQ1.bottom)) << type;
  }
}

// Equalising takes the largest of the three insets, also when they differ.
TEST(GreetingCardLayoutTest, EqualisingTakesTheLargestInset) {
  RFoldMargins margins;
  margins.frontInset = 10;
  margins.backInset = 30;
  margins.insideInset = 20;
  RIntRectList rects(64);
  for (const RIntRect& quarter : {kQ0, kQ1, kQ2, kQ3}) rects.InsertAtEnd(quarter);
  AdjustCardPanelRects(102, 1, margins, rects);
  EXPECT_EQ(margins.frontInset, 30);
  EXPECT_EQ(margins.backInset, 30);
  EXPECT_EQ(margins.insideInset, 30);
}

// The twin of each type; 103 and 105 lead back to 77 and 79; a type without a twin
// has none (it is not turned into type 8).
TEST(GreetingCardLayoutTest, SpreadInsidePairs) {
  const int32_t pairs[][2] = {{7, 8},     {8, 7},     {9, 10},    {10, 9},    {11, 12},   {12, 11},  {13, 14},
                              {14, 13},   {15, 16},   {16, 15},   {17, 18},   {18, 17},   {77, 78},  {78, 77},
                              {79, 80},   {80, 79},   {102, 103}, {103, 77},  {104, 105}, {105, 79}, {115, 136},
                              {136, 115}, {116, 137}, {137, 116}, {140, 141}, {141, 140}, {142, 143}, {143, 142}};
  for (const auto& pair : pairs) EXPECT_EQ(GetSpreadInsidePair(pair[0]), pair[1]) << pair[0];
  for (int32_t unpaired : {0, 28, 107, 109, 111, 128, 200}) EXPECT_FALSE(GetSpreadInsidePair(unpaired)) << unpaired;
}
