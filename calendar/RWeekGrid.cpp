/*
 * Draws, measures and stores a week as one column of seven rows, each row a day counted on from
 * the grid's date. Render lets the base grid paint first and then writes the day's name and number
 * over each row label. The label texts use two text items, one for Sunday and one for the other
 * days; LayoutFonts describes their fonts and FitFonts fits them to the widest text.
 */
#include "RWeekGrid.h"

#include <algorithm>
#include <string>

#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RDrawingSurface.h"
#include "RFont.h"
#include "RowGridAreas.h"

namespace {

constexpr float kLineWidth = 22.5f;

// Only the position changes, not the height, so the result reaches below the original: a label
// from 0 to 100 moved by 0.6 spans 60 to 160.
RRealRect MovedDown(RRealRect rect, float fraction) {
  rect.Offset(RRealPoint(0, rect.Height() * fraction));
  return rect;
}

RMBCString DayNumber(const RDate& date) { return RMBCString(std::to_string(date.GetDay())); }

}  // namespace

RGridTextItem* RWeekGrid::GetTextItems(int32_t& count) {
  count = 2;
  return m_Items;
}

const RGridTextItem* RWeekGrid::GetTextItems(int32_t& count) const {
  count = 2;
  return m_Items;
}

RCalendarGrid* RWeekGrid::Clone() const { return new RWeekGrid(*this); }

void RWeekGrid::Reset() {
  SetDimensions(1, 7);
  ResetCommon();
  SetupDefaultColors();
  for (int32_t line : {kGridOuterFrame, kGridCellRows, kGridCellColumns, kGridLabelColumn, kGridLabelRows})
    SetLineWidth(line, kLineWidth);
  SetTitleHeight(0);
  SetHeaderHeight(0);
  SetLabelColumnWidth(0.3f);
  m_DayNameStyle = RDate::kShortName;
}

// The qualified call binds to RGrid's own version, whatever a derived class overrides.
RRealRect RWeekGrid::GetTextAreaRect(const RRealSize& size, int32_t cell) const {
  return calendar::RowTextArea(RGrid::GetItemRect(size, kGridCell, cell));
}

RRealRect RWeekGrid::GetIllustrationAreaRect(const RRealSize& size, int32_t cell) const {
  return calendar::RowIllustrationArea(RGrid::GetItemRect(size, kGridCell, cell));
}

RRealRect RWeekGrid::GetCellAreaRect(const RRealSize& size, int32_t cell) const {
  return calendar::RowCellWithLabel(*this, size, cell);
}

void RWeekGrid::LayoutFonts(const RRealSize& size) {
  const FontRow rows[] = {{kSundayItem, kGridRowLabel, kRed, 0.25f, nullptr},
                          {kWeekdayItem, kGridRowLabel, kBlack, 0.25f, nullptr}};
  LayoutFontRows(size, rows, 2);
}

void RWeekGrid::FitFonts(const RRealSize& size) {
  // Indexed by text item, so the two item constants must stay 0 and 1.
  int32_t widest[2] = {0, 0};
  for (int32_t row = 0; row < GetRows(); ++row) {
    const RDate date = GetRowDate(row);
    const int32_t item = date.GetDayOfWeek() == 1 ? kSundayItem : kWeekdayItem;
    RFont* font = GetItemRFont(item);
    // An item without a font has nothing to measure with; its width stays 0.
    if (font == nullptr) continue;
    const auto style = static_cast<RDate::ENameStyle>(m_DayNameStyle);
    widest[item] = std::max({widest[item], font->GetStringWidth(date.GetName(style).GetStdString()),
                             font->GetStringWidth(DayNumber(date).GetStdString())});
  }
  FitItemFont(size, kSundayItem, kGridRowLabel, widest[kSundayItem]);
  FitItemFont(size, kWeekdayItem, kGridRowLabel, widest[kWeekdayItem]);
}

void RWeekGrid::Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform) {
  RGrid::Render(surface, size, transform);
  for (int32_t row = 0; row < GetRows(); ++row) {
    const RRealRect label = RGrid::GetItemRect(size, kGridRowLabel, row);
    // Rows without a label area, or whose label lies outside the visible part of the surface, cost
    // no text drawing.
    if (label.IsEmpty() || !surface.IsVisible(RIntRect(label * transform))) continue;
    const RDate date = GetRowDate(row);
    const int32_t item = date.GetDayOfWeek() == 1 ? kSundayItem : kWeekdayItem;
    DrawItemText(surface, transform, item, date.GetName(static_cast<RDate::ENameStyle>(m_DayNameStyle)),
                 MovedDown(label, 0.2f));
    DrawItemText(surface, transform, item, DayNumber(date), MovedDown(label, 0.6f));
  }
}

// The style goes ahead of the common data, and ReadGrid must take both in the same order.
void RWeekGrid::WriteGrid(RChunkStorage& storage) const {
  storage << m_DayNameStyle;
  WriteCommon(storage);
}

void RWeekGrid::ReadGrid(RChunkStorage& storage) {
  uint16_t style = 0;
  storage >> style;
  // The number is later cast to ENameStyle, so a value above the last accepted style ends the read
  // here.
  if (style > RDate::kDistinctInitial) throw YException(kErrDamagedFile);
  ReadCommon(storage);
  // The style is assigned only after this check, so a refused file leaves the old one in place.
  if (GetColumns() != 1 || GetRows() != 7) throw YException(kErrDamagedFile);
  m_DayNameStyle = style;
}
