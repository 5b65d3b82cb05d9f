#include "ProjectCutGuides.h"

#include <gtest/gtest.h>

#include "RPanel.h"

namespace {

// Cards of 1000 x 600 with gaps of 200 across and 100 down, from (500, 400).
RIInfoArray Cards(int32_t columns, int32_t rows) {
  RIInfoArray items;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      RIInfo item;
      item.fRect = RIntRect(500 + c * 1200, 400 + r * 700, 1500 + c * 1200, 1000 + r * 700);
      items.InsertAtEnd(item);
    }
  return items;
}

int CountHorizontal(const std::vector<RCutGuide>& guides) {
  int count = 0;
  for (const RCutGuide& guide : guides) count += guide.fFrom.y == guide.fTo.y ? 1 : 0;
  return count;
}

}  // namespace

// One column: the gap across is the gap down; two guides between the rows, eight at
// the corners, none between columns.
TEST(ProjectCutGuidesTest, OneColumnOfTwoRowsHasRowAndCornerGuides) {
  const std::vector<RCutGuide> guides = ComputeCutGuides(Cards(1, 2), RIntSize(1, 2));
  ASSERT_EQ(guides.size(), 10u);
  EXPECT_EQ(CountHorizontal(guides), 6);
  // Between the rows, left of the grid (xl = 500 - 50) and right of it (xr = 1500 + 50).
  EXPECT_EQ(guides[0].fFrom, RRealPoint(450 - 90 - 22, 1050));
  EXPECT_EQ(guides[0].fTo, RRealPoint(450 - 22, 1050));
  EXPECT_EQ(guides[1].fFrom, RRealPoint(1550 + 22, 1050));
  // The top left corner: a vertical guide ending the gap above the grid's top.
  EXPECT_EQ(guides[2].fFrom, RRealPoint(450, 350 - 90 - 22));
  EXPECT_EQ(guides[2].fTo, RRealPoint(450, 350 - 22));
  EXPECT_EQ(guides[9].fFrom, RRealPoint(1550 + 22, 1750));
}

TEST(ProjectCutGuidesTest, TwoColumnsOfOneRowHaveColumnAndCornerGuides) {
  const std::vector<RCutGuide> guides = ComputeCutGuides(Cards(2, 1), RIntSize(2, 1));
  ASSERT_EQ(guides.size(), 10u);
  EXPECT_EQ(CountHorizontal(guides), 4);
  // gx = 200: the grid reaches 100 past the cards; the column guide sits mid-gap.
  EXPECT_EQ(guides[0].fFrom, RRealPoint(1600, 300 - 90 - 22));
  EXPECT_EQ(guides[1].fFrom, RRealPoint(1600, 1100 + 22));
  EXPECT_EQ(guides[2].fFrom, RRealPoint(400, 300 - 90 - 22));
}

TEST(ProjectCutGuidesTest, AGridOfTwoByThreeAndGridsWithoutGaps) {
  EXPECT_EQ(ComputeCutGuides(Cards(2, 3), RIntSize(2, 3)).size(), 2u * 2 + 2u * 1 + 8u);
  EXPECT_TRUE(ComputeCutGuides(Cards(1, 1), RIntSize(1, 1)).empty());
  EXPECT_TRUE(ComputeCutGuides(Cards(2, 1), RIntSize(2, 2)).empty()) << "fewer cards than the grid";
}
