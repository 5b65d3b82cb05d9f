/*
 * Holds the picker's decisions as plain functions of the group, the choices made so far and the
 * paper region: which step comes next or before, which project types to look for, and which paper
 * size and orientation apply. No state is kept here; the caller passes its choices in and carries
 * out the answer. The blank path ends in FinishBlank, while the ready-made path takes its types
 * from ReadyMadeSearchFor. The forward and backward tables describe the same routes, so a change
 * to one needs the matching change in the other.
 */
#include "PickerRules.h"

namespace picker {

// Groups 3, 5, 11 and 15 pass over the construction step; FinishConstruction settles blank or
// ready-made for these same four.
int StepAfterGroup(int group) {
  switch (group) {
    case 15: return kStepFormat;
    case 5: return kStepPhotoTheme;
    case 3: return kStepCustomize;
    case 11: return kStepTheme;
    default: return kStepConstruction;
  }
}

int ConstructionBackground(int group) {
  switch (group) {
    case 2: return 25308;
    case 4: return 25075;
    case 6: return 25309;
    case 7: return 25310;
    case 8: return 25302;
    case 9: return 25078;
    case 10: return 25305;
    case 12: return 25304;
    case 13: return 25079;
    case 14: return 25307;
    default: return 25303;
  }
}

int DefaultFormat(int group) {
  switch (group) {
    case 4: case 7: case 9: case 10: case 13: return 2;
    default: return 1;
  }
}

// Only the lowest bit counts: odd regions give 0, even ones 2.
int DefaultPaperSize(uint32_t paperRegion) { return (paperRegion & 1) ? 0 : 2; }

int FormatPaperSize(int group, int comboIndex, uint32_t paperRegion) {
  if (group == 10 && comboIndex == 1) return (paperRegion & 1) ? 4 : 5;
  return DefaultPaperSize(paperRegion);
}

// The lowest bit is tested first, then the exact region 6, then the rest. Index 4 gives 51 in
// region 1, 159 in region 6 and 153 in region 2. An index outside 0 to 5 falls back to the first
// entry of the region's table.
EProjType StickerType(int stockIndex, uint32_t paperRegion) {
  static constexpr EProjType kUs[6] = {144, 145, 146, 147, 51, 52};
  static constexpr EProjType kRegion6[6] = {157, 158, 150, 156, 159, 160};
  static constexpr EProjType kOther[6] = {88, 152, 150, 151, 153, 154};
  const bool inRange = stockIndex >= 0 && stockIndex < 6;
  if (paperRegion & 1) return inRange ? kUs[stockIndex] : 144;
  if (paperRegion == 6) return inRange ? kRegion6[stockIndex] : kRegion6[0];
  return inRange ? kOther[stockIndex] : 88;
}

// The four groups that skip the construction step ignore choices.construction, which may hold a
// value from another group.
int FinishConstruction(const PickerChoices& choices) {
  if (choices.group == 15) return kBlank;
  if (choices.group == 3 || choices.group == 5 || choices.group == 11) return kReadyMade;
  return choices.construction;
}

// Retraces the route the group took. Group 11 went straight from the groups to the themes, so Back
// from the themes returns to the groups, while other groups return to the construction step. A
// step without a case, the groups step among them, closes the picker.
int BackStep(int currentStep, int group) {
  switch (currentStep) {
    case kStepCalendarType: return kStepConstruction;
    case kStepConstruction: return kStepGroups;
    case kStepFormat: return group == 15 ? kStepGroups : kStepConstruction;
    case kStepTheme: return group == 11 ? kStepGroups : kStepConstruction;
    case kStepPhotoTheme: return kStepGroups;
    case kStepCustomize:
      switch (group) {
        case 8: case 14: return kStepFormat;
        case 9: return kStepCalendarType;
        case 5: return kStepPhotoTheme;
        case 12: return kStepConstruction;
        case 3: return kStepGroups;
        default: return kStepTheme;
      }
    default: return kStepClose;
  }
}

// Gives -1 when the choice is neither blank nor ready-made, so the caller must test for it before
// using the result as a step.
int ConstructionOkStep(int choice, int group) {
  if (choice == kBlank) {
    if (group == 12) return kStepFinish;
    return group == 9 ? kStepCalendarType : kStepFormat;
  }
  if (choice != kReadyMade) return -1;
  switch (group) {
    case 8: case 14: return kStepFormat;
    case 9: return kStepCalendarType;
    case 12: return kStepCustomize;
    default: return kStepTheme;
  }
}

int FormatOkStep(int construction, int group) {
  // Group 15 never chose a construction, so it is made blank here and always finishes.
  if (group == 15) construction = kBlank;
  return construction != kBlank && (group == 8 || group == 14) ? kStepCustomize : kStepFinish;
}

// Index 1 is the size that is not the region's default: for an odd region, 0 gives 0 and 1 gives
// 2; for an even one, 0 gives 2 and 1 gives 0.
int ThemePaperSize(int comboIndex, uint32_t paperRegion) {
  const bool us = (paperRegion & 1) != 0;
  if (comboIndex == 1) return us ? 2 : 0;
  return us ? 0 : 2;
}

// The first value is a single type. Where a list follows, it begins with that same type and adds
// its companions; an empty list goes with groups that have just the one.
ReadyMadeSearch ReadyMadeSearchFor(const PickerChoices& c, int photoTheme) {
  const bool us = (c.paperRegion & 1) != 0;
  // Both ends are included: range(140, 143) gives four types.
  auto range = [](EProjType first, EProjType last) {
    std::vector<EProjType> types;
    for (EProjType t = first; t <= last; ++t) types.push_back(t);
    return types;
  };
  switch (c.group) {
    case 1: return {11, {11, 12, 13, 14, 140, 141, 142, 143}};
    case 3: return {140, range(140, 143)};
    case 4: return {21, {}};
    case 5:
      switch (photoTheme) {
        case 2: return {125, {}};
        case 3: return {126, {}};
        case 4: return {127, {}};
        default: return {117, range(117, 124)};
      }
    case 6: return {2, {2, 19}};
    case 7: return {us ? EProjType(22) : EProjType(83), {}};
    case 8: return {c.format == 1 ? EProjType(23) : EProjType(27), {}};
    case 9: return {c.calendarType == 2 ? EProjType(4) : EProjType(3), {}};
    case 10: return us ? ReadyMadeSearch{76, {76, 20}} : ReadyMadeSearch{82, {82, 81}};
    case 11: return {148, {148, 149}};
    case 12: return {74, {}};
    case 13: return {1, {}};
    case 14: return {StickerType(c.stickerIndex, c.paperRegion), {}};
    default: return {0, {}};
  }
}

// Groups 3, 11, 12 and 14 keep the current size, and so does group 8 in format 1; its other
// formats take the size from the format step.
int CustomizePaperSize(const PickerChoices& c, int current, int themePaperSize) {
  switch (c.group) {
    case 3: case 11: case 12: case 14: return current;
    case 5: case 9: return DefaultPaperSize(c.paperRegion);
    case 8: return c.format != 1 ? c.formatPaperSize : current;
    default: return themePaperSize;
  }
}

// The six groups listed are those that reach the customize step without passing the themes, so a
// theme value left from elsewhere must not narrow them.
int16_t CustomizeTheme(int group, int16_t themeValue) {
  switch (group) {
    case 3: case 5: case 8: case 9: case 12: case 14: return kAnyTheme;
    default: return themeValue;
  }
}

// Must name the same steps as the kStepCustomize case of BackStep. The second value is 0 only on
// the way to the themes.
StepRequest CustomizeBackStep(int group) {
  switch (group) {
    case 9: return {kStepCalendarType, 1};
    case 8: case 14: return {kStepFormat, 1};
    case 5: return {kStepPhotoTheme, 1};
    case 12: return {kStepConstruction, 1};
    case 3: return {kStepGroups, 1};
    default: return {kStepTheme, 0};
  }
}

StepRequest NothingFoundStep(int group) {
  // These groups have no construction step to return to.
  if (group == 3 || group == 5 || group == 11) return {kStepGroups, 0};
  return {kStepConstruction, 0};
}

namespace {

// Takes f as the format counted from 0. The orientation is written only for group 1, where it
// follows from the format; for other groups the caller's value stays.
EProjType BlankType(const PickerChoices& c, int f, int32_t& orientation) {
  switch (c.group) {
    case 1:
      orientation = f == 1 ? 1 : 0;
      return f == 1 ? 13 : 11;
    case 4: return 21;
    case 6: return f > 0 ? 19 : 2;
    case 7: return c.paperRegion == 1 ? 22 : 83;
    case 8: return f > 0 ? 27 : 23;
    case 9: return c.calendarType == 2 ? 4 : 3;
    case 10: return (c.paperRegion & 1) ? 76 : 82;
    case 12: return 74;
    case 13: return 1;
    case 14: return StickerType(c.stickerIndex, c.paperRegion);
    default: return 0;
  }
}

int32_t FinishOrientation(const PickerChoices& c, int32_t orientation) {
  // A choice of 0 gives -1, which matches no test below and ends as orientation 0. In group 10,
  // formats 2 and 4 become 1 and 3 and give orientation 1.
  const int g = (c.group == 9 ? c.calendarOrientation : c.format) - 1;
  switch (c.group) {
    // Group 1 already has its orientation from BlankType, and group 14 keeps the one the caller
    // passed.
    case 1: case 14: return orientation;
    case 8: case 12: return 1;
    case 10: return (g == 1 || g == 3) ? 1 : 0;
    default: return g == 1 ? 1 : 0;
  }
}

}  // namespace

BlankProject FinishBlank(const PickerChoices& choices, int32_t orientation, int32_t paperSize) {
  BlankProject project;
  // Formats 0 and 1 both count as the first, so f is 0 for them and 1 for format 2.
  const int f = choices.format - 1 < 0 ? 0 : choices.format - 1;
  project.orientation = orientation;
  // Has to run before FinishOrientation, which passes on what is set here: group 1 with format 2
  // gives type 13 and orientation 1, and both stay.
  project.type = BlankType(choices, f, project.orientation);
  project.paperSize = paperSize;
  // Group 12 alone keeps the paper size given by the caller.
  if (choices.group != 12)
    project.paperSize = choices.group == 9 ? DefaultPaperSize(choices.paperRegion) : choices.formatPaperSize;
  // These two types have a fixed size, so the tests come after the general rule and override it.
  if (project.type == 76) project.paperSize = 0;
  if (project.type == 82) project.paperSize = 2;
  project.orientation = FinishOrientation(choices, project.orientation);
  return project;
}

// Lists the blank types of a group over its formats; in groups 7 and 10 the region decides which
// comes first, so the order matters. An unknown group gives type 0, as in BlankType.
std::vector<EProjType> GroupBlankTypes(int group, uint32_t paperRegion) {
  switch (group) {
    case 1: return {11, 13};
    case 4: return {21};
    case 6: return {2, 19};
    case 7: return paperRegion == 1 ? std::vector<EProjType>{22, 83} : std::vector<EProjType>{83, 22};
    case 8: return {23, 27};
    case 9: return {3, 4};
    case 10: return (paperRegion & 1) ? std::vector<EProjType>{76, 82} : std::vector<EProjType>{82, 76};
    case 12: return {74};
    case 13: return {1};
    case 14: {
      std::vector<EProjType> types;
      for (int i = 0; i < 6; ++i) types.push_back(StickerType(i, paperRegion));
      return types;
    }
    default: return {0};
  }
}

}  // namespace picker
