/*
 * Lays out, draws and stores a one-column grid whose label column shows the time at which each row
 * begins. Row times are not stored: they are worked out from the grid's date-time and the
 * interval, and the 12/24-hour choice travels inside that same time. Render lets the base class
 * draw the grid first and then writes the labels over it. WriteGrid and ReadGrid must keep the
 * same field order, with the interval ahead of the common part.
 */
#include "RDayGrid.h"

#include <algorithm>

#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RDrawingSurface.h"
#include "RFont.h"
#include "RowGridAreas.h"

namespace {

constexpr float kLineWidth = 22.5f;
constexpr uint16_t kMaximumInterval = 1440;

// Shifts by a share of the height and keeps the size: a label 100 high moved by 0.2 starts 20
// lower.
RRealRect MovedDown(RRealRect rect, float fraction) {
  rect.Offset(RRealPoint(0, rect.Height() * fraction));
  return rect;
}

}  // namespace

RGridTextItem* RDayGrid::GetTextItems(int32_t& count) {
  count = 1;
  return m_Items;
}

const RGridTextItem* RDayGrid::GetTextItems(int32_t& count) const {
  count = 1;
  return m_Items;
}

RCalendarGrid* RDayGrid::Clone() const { return new RDayGrid(*this); }

void RDayGrid::Reset() {
  // One column and nine rows; with the 8:00 start and 60 minutes set below, the rows begin at 8:00
  // through 16:00.
  SetDimensions(1, 9);
  ResetCommon();
  SetupDefaultColors();
  for (int32_t line : {kGridOuterFrame, kGridCellRows, kGridCellColumns, kGridLabelColumn, kGridLabelRows})
    SetLineWidth(line, kLineWidth);
  SetTitleHeight(0);
  SetHeaderHeight(0);
  SetLabelColumnWidth(0.2f);
  // The date is kept; only the time is replaced, and its last argument puts the grid on the
  // 12-hour clock.
  SetDateTime(RDateTime(GetDateTime().GetDate(), RTime(8, 0, 0, false)));
  m_Interval = 60;
}

void RDayGrid::Set24Hour(bool on) {
  // The clock choice is part of the time value, so a copy is changed and written back with the
  // same date.
  RTime time = GetDateTime().GetTime();
  time.Set24Hour(on);
  SetDateTime(RDateTime(GetDateTime().GetDate(), time));
}

// With a start of 8:00 and an interval of 30, row 3 begins 90 minutes later, at 9:30.
RTime RDayGrid::GetRowTime(int32_t row) const { return GetDateTime().GetTime() + row * m_Interval; }

RRealRect RDayGrid::GetTextAreaRect(const RRealSize& size, int32_t cell) const {
  return calendar::RowTextArea(RGrid::GetItemRect(size, kGridCell, cell));
}

RRealRect RDayGrid::GetIllustrationAreaRect(const RRealSize& size, int32_t cell) const {
  return calendar::RowIllustrationArea(RGrid::GetItemRect(size, kGridCell, cell));
}

RRealRect RDayGrid::GetCellAreaRect(const RRealSize& size, int32_t cell) const {
  return calendar::RowCellWithLabel(*this, size, cell);
}

void RDayGrid::LayoutFonts(const RRealSize& size) {
  const FontRow rows[] = {{kHourItem, kGridRowLabel, kBlack, 0.25f, nullptr}};
  LayoutFontRows(size, rows, 1);
}

void RDayGrid::FitFonts(const RRealSize& size) {
  RFont* font = GetItemRFont(kHourItem);
  if (font == nullptr) return;
  RMBCString ampm;
  // One sample time stands for the labels of the rows. The wider of its hour text and its am/pm
  // text sets the width, since both are drawn with the same font.
  const RMBCString hour = RTime(12, 55, 0, Is24Hour()).Format(Is24Hour(), &ampm);
  const int32_t width = std::max(font->GetStringWidth(hour.GetStdString()), font->GetStringWidth(ampm.GetStdString()));
  FitItemFont(size, kHourItem, kGridRowLabel, width);
}

void RDayGrid::Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform) {
  RGrid::Render(surface, size, transform);
  for (int32_t row = 0; row < GetRows(); ++row) {
    const RRealRect label = RGrid::GetItemRect(size, kGridRowLabel, row);
    if (label.IsEmpty()) continue;
    RMBCString ampm;
    const RMBCString hour = GetRowTime(row).Format(Is24Hour(), &ampm);
    DrawItemText(surface, transform, kHourItem, hour, MovedDown(label, 0.2f));
    // The am/pm text goes on a second line, 0.4 of the label height below the hour; the 24-hour
    // clock leaves it out.
    if (!Is24Hour()) DrawItemText(surface, transform, kHourItem, ampm, MovedDown(label, 0.6f));
  }
}

void RDayGrid::WriteGrid(RChunkStorage& storage) const {
  storage << m_Interval;
  WriteCommon(storage);
}

void RDayGrid::ReadGrid(RChunkStorage& storage) {
  uint16_t interval = 0;
  storage >> interval;
  // An interval of 0 would give each row the same time, and 1440 minutes is a full day. The value
  // waits in a local until the checks have passed, so a rejected file does not change m_Interval.
  if (interval < 1 || interval > kMaximumInterval) throw YException(kErrDamagedFile);
  ReadCommon(storage);
  // The column count is known only once the common part has been read, hence this later check.
  if (GetColumns() != 1) throw YException(kErrDamagedFile);
  m_Interval = interval;
}
