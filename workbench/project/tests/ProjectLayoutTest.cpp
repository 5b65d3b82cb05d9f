/*
 * Checks layout arithmetic against literal numbers, without a document or resources. The panel
 * tests go through Divide, which copies the rectangles into a vector so that they can be counted
 * and indexed. The ranks are compared with a small table, and the type and paper adjustment runs
 * once for each row of the list at the end.
 */
#include "ProjectLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<RIntRect> Divide(const RIntRect& sheet, int32_t count, bool across) {
  RArray<RIntRect> out(8);
  DividePanelRects(sheet, count, across, out);
  std::vector<RIntRect> rects;
  for (int32_t i = 0; i < out.Count(); ++i) rects.push_back(*out.GetAt(i));
  return rects;
}

}  // namespace

// Three panels across a tall Letter sheet: left, middle and right thirds; the last
// ends at the sheet's edge although the width does not divide evenly.
TEST(ProjectLayoutTest, ThreePanelsAcrossAreThirds) {
  // 12241 / 3 is 4080 in whole units. The last panel starts at 12241 - 4080 = 8161, which leaves
  // one unit between it and the middle panel.
  const auto rects = Divide(RIntRect(0, 0, 12241, 15840), 3, true);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0], RIntRect(0, 0, 4080, 15840));
  EXPECT_EQ(rects[1], RIntRect(4080, 0, 8160, 15840));
  EXPECT_EQ(rects[2], RIntRect(8161, 0, 12241, 15840));
}

// A wide sheet split down: top, middle and bottom.
TEST(ProjectLayoutTest, ThreePanelsDownAreBands) {
  const auto rects = Divide(RIntRect(0, 0, 15840, 12240), 3, false);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0], RIntRect(0, 0, 15840, 4080));
  EXPECT_EQ(rects[1], RIntRect(0, 4080, 15840, 8160));
  EXPECT_EQ(rects[2], RIntRect(0, 8160, 15840, 12240));
}

TEST(ProjectLayoutTest, TwoAndFourPanels) {
  // The sheet is 1001 wide, so each half gets 500: 10 to 510 and 511 to 1011. The origin away from
  // zero shows that the sheet's offset is kept.
  const auto two = Divide(RIntRect(10, 20, 1011, 2021), 2, true);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], RIntRect(10, 20, 510, 2021));
  EXPECT_EQ(two[1], RIntRect(511, 20, 1011, 2021));
  const auto four = Divide(RIntRect(0, 0, 100, 200), 4, false);
  ASSERT_EQ(four.size(), 4u);
  // Four panels form a two by two grid in row order: index 1 is top right, 2 bottom left.
  EXPECT_EQ(four[1], RIntRect(50, 0, 100, 100));
  EXPECT_EQ(four[2], RIntRect(0, 100, 50, 200));
  EXPECT_EQ(four[3], RIntRect(50, 100, 100, 200));
}

TEST(ProjectLayoutTest, OtherCountsAppendNothing) {
  for (int32_t count : {0, 5, -1, 36}) EXPECT_TRUE(Divide(RIntRect(0, 0, 100, 100), count, true).empty()) << count;
}

TEST(ProjectLayoutTest, PaperSizeRanks) {
  // Indexed by paper size 0 to 5; sizes outside that range rank 0, below all of these.
  const int32_t ranks[] = {2, 4, 3, 1, 6, 5};
  for (int32_t size = 0; size < 6; ++size) EXPECT_EQ(GetPaperSizeRank(size), ranks[size]);
  EXPECT_EQ(GetPaperSizeRank(6), 0);
  EXPECT_EQ(GetPaperSizeRank(-1), 0);
}

struct TypeAndPaperCase {
  int32_t type, paper, expectedType, expectedPaper;
};

class ValidateTypeAndPaperSizeTest : public ::testing::TestWithParam<TypeAndPaperCase> {};

TEST_P(ValidateTypeAndPaperSizeTest, Adjusts) {
  // Local copies, because the call changes both values in place.
  int32_t type = GetParam().type, paper = GetParam().paper;
  ValidateProjectTypeAndPaperSize(type, paper);
  EXPECT_EQ(type, GetParam().expectedType);
  EXPECT_EQ(paper, GetParam().expectedPaper);
}

// Some rows change both values, and 77 with 2 and 102 with 0 turn into each other. Others change
// one, as 35 with 0 gets paper 4, or neither, as 148 with 3.
INSTANTIATE_TEST_SUITE_P(Cases, ValidateTypeAndPaperSizeTest,
                         ::testing::Values(TypeAndPaperCase{77, 2, 102, 0}, TypeAndPaperCase{102, 0, 77, 2},
                                           TypeAndPaperCase{78, 2, 103, 0}, TypeAndPaperCase{20, 2, 81, 2},
                                           TypeAndPaperCase{81, 0, 20, 2}, TypeAndPaperCase{106, 0, 20, 2},
                                           TypeAndPaperCase{35, 0, 35, 4}, TypeAndPaperCase{35, 5, 35, 4},
                                           TypeAndPaperCase{99, 0, 99, 5}, TypeAndPaperCase{148, 3, 148, 3},
                                           TypeAndPaperCase{170, 1, 170, 1}, TypeAndPaperCase{43, 2, 43, 0},
                                           TypeAndPaperCase{60, 0, 60, 2}, TypeAndPaperCase{0, 3, 0, 3}));
