/*
 * Turns a component's type name into a table row, and the row into the smallest, default and
 * largest size on a panel. The shorter side of the panel sets the minimum and default, and the
 * row's aspect gives the other dimension; the default is then checked against the minimum. The
 * Compute functions work on plain sizes, while the Get functions take the panel size or category
 * from a project and pass it on. Sizes are in local units, 1440 to the inch.
 */
#include "ComponentSizing.h"

#include <algorithm>

#include "GeometryUnits.h"
#include "RPanel.h"
#include "RProject.h"
#include "RView.h"

namespace {

constexpr int32_t kRowCount = 31;
// This and the two row numbers below are positions in kTable, as are those in kRows; inserting a
// row in the middle shifts them all.
constexpr int32_t kOtherRow = 28;
constexpr int32_t kBackdropRow = 3;
constexpr int32_t kBorderRow = 17;
constexpr int32_t kBannerCategory = 11;
// Below three quarters of an inch the minimum fraction counts twice.
constexpr float kSmallPanel = 1080.0f;

// The aspect is width divided by height. Default and minimum values are fractions of the panel's
// side, and the two maxima are in inches.
struct SizingRow {
  float aspect, defaultWidth, minWidth, maxInches, defaultHeight, minHeight, largeMaxInches;
};

constexpr SizingRow kRowA = {1, 0.25f, 0.25f, 30, 0.25f, 0.25f, 416};
constexpr SizingRow kRowB = {1, 0.31f, 0.03f, 30, 0.31f, 0.025f, 416};

// Rows 20 to 24 are kRowA and rows 25 to 30 are kRowB. With the length fixed, a row left out would
// become zeros at the end, and the sizing divides by the aspect.
constexpr SizingRow kTable[kRowCount] = {
    {1, 0.49f, 0.03f, 30, 0.49f, 0.025f, 416},
    {6, 0.83f, 0.26f, 30, 0.14f, 0.03f, 416},
    {0.16666667f, 0.14f, 0.04f, 30, 0.83f, 0.19f, 416},
    {0.73333335f, 1, 1, 30, 1, 1, 416},
    {4, 0.96f, 0.05f, 30, 0.24f, 0.04f, 416},
    {4, 0.96f, 0.05f, 30, 0.24f, 0.04f, 10000},
    {0.25f, 0.24f, 0.05f, 30, 0.83f, 0.04f, 416},
    {0.25f, 0.24f, 0.05f, 30, 0.83f, 0.04f, 10000},
    {2, 0.62f, 0.05f, 30, 0.31f, 0.04f, 416},
    {2, 0.62f, 0.05f, 30, 0.31f, 0.04f, 416},
    {10, 0.52f, 0.13f, 30, 0.05f, 0.02f, 416},
    {0.1f, 0.05f, 0.02f, 30, 0.52f, 0.13f, 416},
    {1, 0.31f, 0.03f, 30, 0.31f, 0.025f, 416},
    {4, 0.28f, 0.06f, 30, 0.07f, 0.01f, 416},
    {4, 0.55f, 0.12f, 30, 0.14f, 0.02f, 416},
    {4, 0.83f, 0.18f, 30, 0.21f, 0.03f, 416},
    {4, 0.83f, 0.24f, 30, 0.21f, 0.04f, 416},
    {1, 0.43f, 0.14f, 30, 0.31f, 0.06f, 416},
    {1, 0.43f, 0.14f, 30, 0.31f, 0.06f, 416},
    {0.73333335f, 1, 1, 30, 1, 1, 416},
    kRowA, kRowA, kRowA, kRowA, kRowA,
    kRowB, kRowB, kRowB, kRowB, kRowB, kRowB,
};

struct NamedRow {
  const char* type;
  int32_t row;
};

// Several types may share a row, as SquareGraphic and Image do; the first matching name wins.
constexpr NamedRow kRows[] = {
    {"SquareGraphic", 0}, {"RowGraphic", 1},         {"ColumnGraphic", 2},   {"Headline", 4},
    {"SpecialHeadline", 5}, {"VerticalHeadline", 6}, {"VerticalSpecialHeadline", 7}, {"Text", 8},
    {"Return Address", 9}, {"Backdrop", 3},          {"Border", 17},         {"MiniBorder", 18},
    {"Image", 0},          {"HorizontalLine", 10},   {"VerticalLine", 11},   {"Group", 30},
    {"Timepiece", 25},     {"Signature", 13},
};

// Any out-of-range number, negative ones included, falls back to row 28, so the getters accept
// every int32_t.
const SizingRow& Row(int32_t row) { return kTable[row >= 0 && row < kRowCount ? row : kOtherRow]; }

// The current panel takes precedence; the view is only consulted when there is none.
RRealSize PanelSizeOf(const RProject& project, const RView* activeView) {
  if (RPanel* panel = project.GetCurrentPanel()) {
    const RIntRect rect = panel->GetScaledPanelRect();
    return RRealSize(static_cast<float>(rect.Width()), static_cast<float>(rect.Height()));
  }
  return activeView != nullptr ? activeView->GetSize() : RRealSize(0, 0);
}

}  // namespace

int32_t GetComponentSizingRow(const RMBCString& componentType) {
  for (const NamedRow& named : kRows)
    if (componentType == named.type) return named.row;
  return kOtherRow;
}

float GetComponentAspectRatio(int32_t row) { return Row(row).aspect; }
float GetComponentDefaultWidthFraction(int32_t row) { return Row(row).defaultWidth; }
float GetComponentMinWidthFraction(int32_t row) { return Row(row).minWidth; }
// The limit does not depend on the panel: 30 inches is 43200 units.
int32_t GetComponentMaxSize(int32_t row) { return InchesToLocalUnitsRounded(Row(row).maxInches); }
float GetComponentDefaultHeightFraction(int32_t row) { return Row(row).defaultHeight; }
float GetComponentMinHeightFraction(int32_t row) { return Row(row).minHeight; }
int32_t GetComponentLargeMaxSize(int32_t row) { return InchesToLocalUnitsRounded(Row(row).largeMaxInches); }

RRealSize ComputeMinObjectSize(const RMBCString& componentType, const RRealSize& panelSize, bool keepAspect) {
  const int32_t row = GetComponentSizingRow(componentType);
  const float aspect = GetComponentAspectRatio(row);
  const float w = panelSize.width, h = panelSize.height;
  float minWidth, minHeight;
  // Headline (aspect 4, minimum fraction 0.05) on a 5760 by 7200 panel starts at 288 wide and 72
  // high.
  if (w <= h) {
    minWidth = GetComponentMinWidthFraction(row) * w;
    // The doubling is strict: a width of 720 counts twice, one of exactly 1080 does not.
    if (w < kSmallPanel) minWidth *= 2;
    minHeight = minWidth / aspect;
  } else {
    minHeight = GetComponentMinHeightFraction(row) * h;
    if (h < kSmallPanel) minHeight *= 2;
    minWidth = minHeight * aspect;
  }
  // 0.07 inch is 100.8 units, so 101 once rounded.
  const float floor = static_cast<float>(InchesToLocalUnitsRounded(0.07f));
  // A panel of no size: the floor, never the aspect's scaling of nothing.
  if (!(minWidth > 0.0f) || !(minHeight > 0.0f)) return RRealSize(floor, floor);
  // Raises the smaller dimension to the floor. With keepAspect the other grows by the same factor,
  // so it clears the floor too: the 288 by 72 Headline becomes 404 by 101. Without it, only what
  // falls short is raised, giving 288 by 101.
  if (minWidth < floor || minHeight < floor) {
    if (minHeight <= minWidth) {
      if (keepAspect) {
        minWidth = (floor / minHeight) * minWidth;
        minHeight = floor;
      } else {
        minHeight = floor;
        minWidth = std::max(minWidth, floor);
      }
    } else if (keepAspect) {
      minHeight = (floor / minWidth) * minHeight;
      minWidth = floor;
    } else {
      minWidth = floor;
      minHeight = std::max(minHeight, floor);
    }
  }
  return RRealSize(minWidth, minHeight);
}

RRealSize ComputeDefaultObjectSize(const RMBCString& componentType, const RRealSize& panelSize) {
  const int32_t row = GetComponentSizingRow(componentType);
  // These two cover the whole panel, so neither fractions nor the minimum apply, and a panel of no
  // size gives a zero size.
  if (row == kBackdropRow || row == kBorderRow) return panelSize;
  const float aspect = GetComponentAspectRatio(row);
  RRealSize size;
  // Headline on a 5760 by 7200 panel gets 0.96 of the width, about 5530, and a quarter of that,
  // about 1382, as height.
  if (panelSize.width <= panelSize.height) {
    size.width = GetComponentDefaultWidthFraction(row) * panelSize.width;
    size.height = size.width / aspect;
  } else {
    size.height = GetComponentDefaultHeightFraction(row) * panelSize.height;
    size.width = size.height * aspect;
  }
  const RRealSize minimum = ComputeMinObjectSize(componentType, panelSize, true);
  // If either dimension is too small the whole minimum is used; raising just one would break the
  // aspect. The maximum is not applied here.
  return minimum.width <= size.width && minimum.height <= size.height ? size : minimum;
}

RRealSize ComputeMaxObjectSize(const RMBCString& componentType, bool bannerProject) {
  const int32_t row = GetComponentSizingRow(componentType);
  // One limit serves both dimensions, whatever the aspect. For Headline it is 30 inches, or 416 in
  // a banner project.
  const float size = static_cast<float>(bannerProject ? GetComponentLargeMaxSize(row) : GetComponentMaxSize(row));
  return RRealSize(size, size);
}

RRealSize GetMinObjectSize(const RProject& project, const RView* activeView, const RMBCString& componentType,
                           bool keepAspect) {
  return ComputeMinObjectSize(componentType, PanelSizeOf(project, activeView), keepAspect);
}

RRealSize GetDefaultObjectSize(const RProject& project, const RView* activeView, const RMBCString& componentType) {
  return ComputeDefaultObjectSize(componentType, PanelSizeOf(project, activeView));
}

// Needs no view, since only the category, not the panel size, affects the maximum.
RRealSize GetMaxObjectSize(const RProject& project, const RMBCString& componentType) {
  return ComputeMaxObjectSize(componentType, project.GetCategory() == kBannerCategory);
}
