// The picker's decisions as plain functions of the pages' choices: which page follows
// which, and what a finished blank project is made of.
#pragma once

#include <cstdint>
#include <vector>

#include "RProjInfo.h"

namespace picker {

// The step codes of the picker's step message.
enum Step : int {
  kStepCancelOrBack = 0,
  kStepGroups = 1,
  kStepCalendarType = 2,
  kStepConstruction = 3,
  kStepFormat = 4,
  kStepTheme = 5,
  kStepPhotoTheme = 6,
  kStepCustomize = 7,
  kStepFinish = 8,
  kStepClose = 9,
};

// The construction page's choices.
constexpr int kBlank = 1;
constexpr int kReadyMade = 2;

// What the pages chose, as the finish reads it.
struct PickerChoices {
  int group = 0;
  int construction = kReadyMade;
  // The format page's chosen format, 1 to 6, -1 for none.
  int format = -1;
  // The format page's paper-size code.
  int formatPaperSize = 0;
  // The format page's sticker list selection, -1 for none.
  int stickerIndex = -1;
  // The calendar type page: 1 yearly, 2 monthly; 1 vertical, 2 horizontal.
  int calendarType = 1;
  int calendarOrientation = 1;
  uint32_t paperRegion = 1;
};

// The record a finished blank project is built from.
struct BlankProject {
  EProjType type = 0;
  int32_t orientation = 0;
  int32_t paperSize = 0;
};

// The step the project-group page sends for group `group`.
int StepAfterGroup(int group);
int ConstructionBackground(int group);
int DefaultFormat(int group);
// A4 (2) unless bit 0 of the region is set, then Letter (0).
int DefaultPaperSize(uint32_t paperRegion);
// The paper size the format page answers: `comboIndex` is its paper combo's selection.
int FormatPaperSize(int group, int comboIndex, uint32_t paperRegion);
EProjType StickerType(int stockIndex, uint32_t paperRegion);
// The construction choice the finish counts with.
int FinishConstruction(const PickerChoices& choices);
// The step the picker's Back leads to from `currentStep`; kStepClose closes the picker.
int BackStep(int currentStep, int group);
// The project a blank finish makes, starting from the picker's orientation and paper
// size.
BlankProject FinishBlank(const PickerChoices& choices, int32_t orientation, int32_t paperSize);
// The step the construction page's OK sends for `choice`; -1 sends nothing.
int ConstructionOkStep(int choice, int group);
// The step the format page's OK sends.
int FormatOkStep(int construction, int group);
// The theme value that lets a ready-made search take every theme.
constexpr int16_t kAnyTheme = -1;

// The paper size the theme page answers: `comboIndex` is its paper combo's selection.
int ThemePaperSize(int comboIndex, uint32_t paperRegion);

// What the customize page searches among: `types` when it has any, else `type`.
struct ReadyMadeSearch {
  EProjType type = 0;
  std::vector<EProjType> types;
};
// `photoTheme` is the photo theme page's theme value.
ReadyMadeSearch ReadyMadeSearchFor(const PickerChoices& choices, int photoTheme);
// The paper-size code the picker hands the customize page; `current` is the picker's.
int CustomizePaperSize(const PickerChoices& choices, int current, int themePaperSize);
// The theme the customize page searches with; `themeValue` is the theme page's.
int16_t CustomizeTheme(int group, int16_t themeValue);

struct StepRequest {
  int step;
  int argument;
};
// Where the customize page's Back leads.
StepRequest CustomizeBackStep(int group);
// Where the customize page sends the picker when its search finds nothing.
StepRequest NothingFoundStep(int group);

// Every type a blank finish of `group` can give, the usual one first: the fallback when
// the chosen one is hidden.
std::vector<EProjType> GroupBlankTypes(int group, uint32_t paperRegion);

}  // namespace picker
