#include "RPhotoProject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProjectKindFixtures.h"
#include "ProjectTestSupport.h"

namespace {

const RIntRect kLetter(0, 0, 12240, 15840);

std::vector<RIntPoint> Positions(const RPhotoLayout& layout, const RIntRect& area, int32_t orientation) {
  RArray<RIntPoint> positions(64);
  ComputePhotoPositions(layout, area, orientation, positions);
  return std::vector<RIntPoint>(positions.begin(), positions.end());
}

}  // namespace

// The photo layouts: type 119 on portrait Letter spaces its four rows evenly with half
// a gap above the first and below the last; on landscape the rows run across; an
// empty group still counts its rows; prints wider than the sheet overlap, with
// truncating divisions.
TEST(PhotoLayoutTest, Positions) {
  struct Case {
    const char* what;
    RPhotoLayout layout;
    int32_t orientation;
    std::vector<RIntPoint> expected;
  } cases[] = {
      {"119 portrait",
       FindPhotoLayout(119),
       0,
       {{1800, 495},
        {630, 7245},
        {6750, 7245},
        {450, 11475},
        {3510, 11475},
        {6570, 11475},
        {9630, 11475},
        {450, 13905},
        {3510, 13905},
        {6570, 13905},
        {9630, 13905}}},
      {"121 with rows across",
       FindPhotoLayout(121),
       1,
       // Along x: rows 1 + 2, used 5760 + 2 x 3240 = 12240, no gap; across y the
       // column gaps are 7200 and 3060.
       {{0, 3600}, {5760, 1530}, {5760, 9450}, {9000, 1530}, {9000, 9450}}},
      {"empty group counts its rows",
       {0, false, {{0, 2, 1000, 1000, 0}, {1, 1, 1000, 1000, 0}, {}}},
       0,
       // rows 3, used 2 x 1000 + 1000, gap 12840 / 3 = 4280, first at 2140.
       {{5620, 2140}}},
      {"overlapping prints",
       {0, false, {{3, 1, 5000, 1000, 0}, {}, {}}},
       0,
       // spare -2760, column gap -920, first at -460.
       {{-460, 7420}, {3620, 7420}, {7700, 7420}}},
      {"no rows at all", {0, false, {{}, {}, {}}}, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Positions(c.layout, kLetter, c.orientation), c.expected) << c.what;
  }
}

// Every listed photo type has its row; any other type gets a free layout.
TEST(PhotoLayoutTest, TypesWithoutARowAreFree) {
  for (int32_t type : {117, 123, 124, 125, 126, 127, 0, 116, 128, 500}) EXPECT_TRUE(FindPhotoLayout(type).freeLayout) << type;
  for (int32_t type = 118; type <= 122; ++type) EXPECT_FALSE(FindPhotoLayout(type).freeLayout) << type;
  const RPhotoLayout& layout = FindPhotoLayout(120);
  EXPECT_EQ(FindPhotoGroup(layout, 1), &layout.groups[0]);
  EXPECT_EQ(FindPhotoGroup(layout, 2), &layout.groups[1]);
  EXPECT_EQ(FindPhotoGroup(layout, 3), nullptr);
}

// A photo project lays its prints out from the table; each item's rectangle has its
// group's size, exchanged on landscape paper.
TEST(RPhotoProjectTest, ItemsFollowTheTable) {
  project_test::UseResourceLibrary();
  project_test::RKindTestDocument document;
  RProject& project = document.CreateProject(119, 0, 0);
  auto* panel = dynamic_cast<RPhotoPanel*>(project.GetPanel(0));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetItemPositions().Count(), 11);
  const bool wide = project.GetOrientation() == 1;
  EXPECT_EQ(panel->GetItemRect(0).Width(), wide ? 5760 : 8640);
  EXPECT_EQ(panel->GetItemRect(10).Height(), wide ? 2160 : 1440);
  EXPECT_EQ(panel->GetItemRect(11), RIntRect());
}
