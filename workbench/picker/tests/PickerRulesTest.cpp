// The picker's decisions over the choices of its pages, as tables.
#include "PickerRules.h"

#include <gtest/gtest.h>

#include <string>

using namespace picker;

namespace {

// One row of the blank-finish table: the choices first, then the paper region, then the three
// expected results. The rows are filled by position, so a field that moves here must move in them
// as well.
struct BlankCase {
  int group, format, stickerIndex, calendarType, calendarOrientation, comboPaperSize;
  uint32_t region;
  EProjType type;
  int32_t orientation, paperSize;
};

// Catches a wrong type, orientation or paper size for any group's blank finish.
TEST(PickerRules, BlankFinishByGroupAndChoice) {
  // The row {9, -1, -1, 2, 2, 5, 1, 4, 1, 0} reads: group 9, no format or sticker, calendar type
  // 2, orientation 2, combo paper 5, region 1; it expects type 4, orientation 1 and paper 0. The
  // two rows of group 7 differ in the region alone, which moves the type from 22 to 83.
  const BlankCase cases[] = {
      {1, 1, -1, 1, 1, 0, 1, 11, 0, 0},   {1, 2, -1, 1, 1, 0, 1, 13, 1, 0},
      {2, 1, -1, 1, 1, 2, 0, 0, 0, 2},    {2, 2, -1, 1, 1, 0, 1, 0, 1, 0},
      {4, 2, -1, 1, 1, 0, 1, 21, 1, 0},   {6, 1, -1, 1, 1, 0, 1, 2, 0, 0},
      {6, 2, -1, 1, 1, 0, 1, 19, 1, 0},   {7, 1, -1, 1, 1, 0, 1, 22, 0, 0},
      {7, 1, -1, 1, 1, 0, 3, 83, 0, 0},   {8, 1, -1, 1, 1, 0, 1, 23, 1, 0},
      {8, 2, -1, 1, 1, 0, 1, 27, 1, 0},   {9, -1, -1, 1, 1, 5, 0, 3, 0, 2},
      {9, -1, -1, 2, 2, 5, 1, 4, 1, 0},   {10, 2, -1, 1, 1, 4, 1, 76, 1, 0},
      {10, 1, -1, 1, 1, 5, 0, 82, 0, 2},  {12, -1, -1, 1, 1, 3, 1, 74, 1, 6},
      {13, 2, -1, 1, 1, 0, 1, 1, 1, 0},   {14, -1, 3, 1, 1, 2, 6, 156, 0, 2},
      {14, -1, 0, 1, 1, 0, 1, 144, 0, 0}, {14, -1, 4, 1, 1, 2, 0, 153, 0, 2},
      {15, 2, -1, 1, 1, 0, 1, 0, 1, 0},
  };
  for (const BlankCase& c : cases) {
    PickerChoices choices;
    choices.group = c.group;
    choices.construction = kBlank;
    choices.format = c.format;
    choices.stickerIndex = c.stickerIndex;
    choices.calendarType = c.calendarType;
    choices.calendarOrientation = c.calendarOrientation;
    choices.formatPaperSize = c.comboPaperSize;
    choices.paperRegion = c.region;
    // The 6 passed here comes back as the paper size in the group 12 row and in no other, even
    // though that row's combo paper is 3.
    const BlankProject project = FinishBlank(choices, 0, 6);
    SCOPED_TRACE(testing::Message() << "group " << c.group << " format " << c.format << " region " << c.region);
    EXPECT_EQ(project.type, c.type);
    EXPECT_EQ(project.orientation, c.orientation);
    EXPECT_EQ(project.paperSize, c.paperSize);
  }
}

// Catches pages that lead to the wrong page forwards or backwards.
TEST(PickerRules, PageSequences) {
  EXPECT_EQ(StepAfterGroup(15), kStepFormat);
  EXPECT_EQ(StepAfterGroup(5), kStepPhotoTheme);
  EXPECT_EQ(StepAfterGroup(3), kStepCustomize);
  EXPECT_EQ(StepAfterGroup(11), kStepTheme);
  EXPECT_EQ(StepAfterGroup(1), kStepConstruction);
  EXPECT_EQ(ConstructionOkStep(kBlank, 12), kStepFinish);
  EXPECT_EQ(ConstructionOkStep(kBlank, 9), kStepCalendarType);
  EXPECT_EQ(ConstructionOkStep(kBlank, 1), kStepFormat);
  EXPECT_EQ(ConstructionOkStep(kReadyMade, 14), kStepFormat);
  EXPECT_EQ(ConstructionOkStep(kReadyMade, 12), kStepCustomize);
  EXPECT_EQ(ConstructionOkStep(kReadyMade, 1), kStepTheme);
  // With no construction chosen there is no next step, and -1 says so.
  EXPECT_EQ(ConstructionOkStep(-1, 1), -1);
  EXPECT_EQ(FormatOkStep(kReadyMade, 8), kStepCustomize);
  EXPECT_EQ(FormatOkStep(kReadyMade, 15), kStepFinish);
  EXPECT_EQ(FormatOkStep(kBlank, 14), kStepFinish);

  // The way back depends on the group as well as the step, because groups reach the same page by
  // different routes. Customize goes back to the format page for group 8 but to the groups page
  // for group 3, which StepAfterGroup sends straight to customize.
  const struct { int step, group, back; } backs[] = {
      {kStepCalendarType, 9, kStepConstruction}, {kStepConstruction, 1, kStepGroups},
      {kStepFormat, 15, kStepGroups},            {kStepFormat, 1, kStepConstruction},
      {kStepTheme, 11, kStepGroups},             {kStepTheme, 1, kStepConstruction},
      {kStepPhotoTheme, 5, kStepGroups},         {kStepCustomize, 8, kStepFormat},
      {kStepCustomize, 9, kStepCalendarType},    {kStepCustomize, 5, kStepPhotoTheme},
      {kStepCustomize, 12, kStepConstruction},   {kStepCustomize, 3, kStepGroups},
      {kStepCustomize, 1, kStepTheme},           {kStepGroups, 1, kStepClose},
  };
  for (const auto& b : backs) EXPECT_EQ(BackStep(b.step, b.group), b.back) << b.step << " " << b.group;
}

// Catches a ready-made group finishing as a blank project.
TEST(PickerRules, FinishConstructionOverrides) {
  PickerChoices choices;
  choices.construction = kReadyMade;
  for (int group : {3, 5, 11}) {
    choices.group = group;
    EXPECT_EQ(FinishConstruction(choices), kReadyMade);
  }
  // Group 15 turns a ready-made choice into a blank one, while group 1 below keeps what was
  // chosen.
  choices.group = 15;
  EXPECT_EQ(FinishConstruction(choices), kBlank);
  choices.group = 1;
  EXPECT_EQ(FinishConstruction(choices), kReadyMade);
}

// Catches an index of -1 left without a type: it expects 144, the type the blank table gives for
// index 0 in the same region.
TEST(PickerRules, StickerTypeOutsideTheStocks) {
  EXPECT_EQ(StickerType(-1, 1), 144);
  EXPECT_EQ(StickerType(6, 0), 88);
  EXPECT_EQ(StickerType(5, 6), 160);
}

}  // namespace

namespace {

// One row of the search table: the choices, the photo theme, then the expected type and list of
// types. An empty list means that the search must return an empty list too, with its type still
// set.
struct SearchCase {
  int group, format, calendarType, stickerIndex;
  uint32_t region;
  int photoTheme;
  EProjType type;
  std::vector<EProjType> types;
};

// Catches a customize search over the wrong project types for any group.
TEST(PickerRules, ReadyMadeSearchByGroup) {
  // Group 5 searches these eight types for photo themes 1 and -1 alike; themes 2, 3 and 4 expect
  // the single types 125, 126 and 127.
  const std::vector<EProjType> photos = {117, 118, 119, 120, 121, 122, 123, 124};
  const SearchCase cases[] = {
      {1, 1, 1, -1, 1, 0, 11, {11, 12, 13, 14, 140, 141, 142, 143}},
      {2, 1, 1, -1, 1, 0, 0, {}},
      {3, -1, 1, -1, 1, 0, 140, {140, 141, 142, 143}},
      {4, 2, 1, -1, 1, 0, 21, {}},
      {5, 1, 1, -1, 1, 1, 117, photos},
      {5, 1, 1, -1, 1, -1, 117, photos},
      {5, 1, 1, -1, 1, 2, 125, {}},
      {5, 1, 1, -1, 1, 3, 126, {}},
      {5, 1, 1, -1, 1, 4, 127, {}},
      {6, 1, 1, -1, 1, 0, 2, {2, 19}},
      {7, 2, 1, -1, 1, 0, 22, {}},
      {7, 2, 1, -1, 0, 0, 83, {}},
      {8, 1, 1, -1, 1, 0, 23, {}},
      {8, 2, 1, -1, 1, 0, 27, {}},
      {9, 2, 1, -1, 1, 0, 3, {}},
      {9, 2, 2, -1, 1, 0, 4, {}},
      {10, 2, 1, -1, 1, 0, 76, {76, 20}},
      {10, 2, 1, -1, 6, 0, 82, {82, 81}},
      {11, 1, 1, -1, 1, 0, 148, {148, 149}},
      {12, 1, 1, -1, 1, 0, 74, {}},
      {13, 2, 1, -1, 1, 0, 1, {}},
      {14, -1, 1, 3, 6, 0, 156, {}},
      {15, 1, 1, -1, 1, 0, 0, {}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.group) + " photo theme " + std::to_string(c.photoTheme));
    PickerChoices choices;
    choices.group = c.group;
    choices.format = c.format;
    choices.calendarType = c.calendarType;
    choices.stickerIndex = c.stickerIndex;
    choices.paperRegion = c.region;
    const ReadyMadeSearch search = ReadyMadeSearchFor(choices, c.photoTheme);
    EXPECT_EQ(search.type, c.type);
    // Compares the order too. Where a row has a list, its first type is also the row's single
    // type, as in 82 with {82, 81}.
    EXPECT_EQ(search.types, c.types);
  }
}

// Catches the customize page opening a ready-made on the wrong paper, or searching a
// theme where the group has none.
TEST(PickerRules, CustomizePaperAndTheme) {
  // The sources of the paper size carry different numbers, so a result shows where it came from: 4
  // is the format page's size, 7 and 9 are the two arguments of the call. Group 8 takes 4 with
  // format 2 but 7 with format 1. Group 5 uses none of them and follows the region: 2 for region
  // 0, 0 for region 1.
  struct Case {
    int group, format, formatPaper;
    uint32_t region;
    int expected;
  } cases[] = {
      {3, 1, 4, 0, 7},  {11, 1, 4, 0, 7}, {12, 1, 4, 0, 7}, {14, 1, 4, 0, 7}, {5, 1, 4, 0, 2},
      {5, 1, 4, 1, 0},  {9, 1, 4, 0, 2},  {8, 2, 4, 0, 4},  {8, 1, 4, 0, 7},  {1, 1, 4, 0, 9},
      {10, 1, 4, 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.group));
    PickerChoices choices;
    choices.group = c.group;
    choices.format = c.format;
    choices.formatPaperSize = c.formatPaper;
    choices.paperRegion = c.region;
    EXPECT_EQ(CustomizePaperSize(choices, 7, 9), c.expected);
  }
  // The theme passed in is 4, so a 4 coming back means that the group keeps the chosen theme.
  for (int group : {3, 5, 8, 9, 12, 14}) EXPECT_EQ(CustomizeTheme(group, 4), kAnyTheme) << group;
  for (int group : {1, 2, 4, 6, 7, 10, 11, 13}) EXPECT_EQ(CustomizeTheme(group, 4), 4) << group;
  // The theme page's post-card paper: the second item is the other size of the region.
  EXPECT_EQ(ThemePaperSize(1, 1), 2);
  // Region 6 swaps the two sizes: items 0 and 1 give 2 and 0 there, against 0 and 2 in region 1.
  EXPECT_EQ(ThemePaperSize(1, 6), 0);
  EXPECT_EQ(ThemePaperSize(0, 1), 0);
  EXPECT_EQ(ThemePaperSize(0, 6), 2);
}

}  // namespace
