/*
 * Places the days of one month in a grid of seven columns and six rows, draws it and stores it.
 * Dates are not kept per cell: each is counted from the first cell's date, which follows from the
 * grid's month and the first day of the week. Render draws lines, title, weekday names and
 * numbers, then the neighbouring months as small grids of this same class, which borrow the fonts
 * and line colours of the large one. LayoutFonts prepares fonts for both sizes, and FitFonts then
 * adjusts the large grid's fonts to the widths of its texts.
 */
#include "RMonthGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RDrawingSurface.h"
#include "RFont.h"

namespace {

constexpr float kLineWidth = 22.5f;
constexpr float kMaximumMargin = 10.0f;
constexpr YPenWidth kCirclePenWidth = 2;

// Turns a failed check on stored data into the damaged-file exception.
void Require(bool condition) {
  if (!condition) throw YException(kErrDamagedFile);
}

RMBCString Number(int32_t value) { return RMBCString(std::to_string(value)); }

RDate FirstOfMonth(const RDate& date) { return RDate(date.GetMonth(), 1, date.GetYear()); }

}  // namespace

RGridTextItem* RMonthGrid::GetTextItems(int32_t& count) {
  count = kItemCount;
  return m_Items;
}

const RGridTextItem* RMonthGrid::GetTextItems(int32_t& count) const {
  count = kItemCount;
  return m_Items;
}

RCalendarGrid* RMonthGrid::Clone() const { return new RMonthGrid(*this); }

void RMonthGrid::Reset() {
  // Seven columns and six rows make 42 cells, enough for 31 days behind six leading ones, which
  // need 37.
  SetDimensions(7, 6);
  ResetCommon();
  SetupDefaultColors();
  for (int32_t item = kSundayNumberItem; item <= kOtherNumberItem; ++item) m_Items[item].flags = 5;
  SetTitleHeight(0);
  SetHeaderHeight(0);
  SetLabelColumnWidth(0);
  // Lines and header start with no size, so a grid that is to show them must set them after Reset,
  // as SetupMonthlyDocument and SetupAsSmallMonth do.
  for (int32_t line = 0; line < kGridLineCount; ++line) SetLineWidth(line, 0);
  m_Margin = 0;
  m_ShowOtherMonths = 1;
  m_ShowOtherDays = 0;
  m_BigDate = 0;
  m_WeekdayStyle = RDate::kInitial;
  m_MonthStyle = RDate::kFullName;
}

void RMonthGrid::SetupMonthlyDocument() {
  // Moves the grid to today's month and keeps its time of day.
  SetDateTime(RDateTime(RDate::CurrentDate(), GetDateTime().GetTime()));
  SetHeaderHeight(0.25f);
  for (int32_t line : {kGridOuterFrame, kGridCellRows, kGridCellColumns, kGridHeaderLine}) SetLineWidth(line, kLineWidth);
}

// The order is other months, other days, big date. SetOptions reads it the same way, but the
// stored form in WriteGrid puts other days first.
void RMonthGrid::GetOptions(uint8_t options[3]) const {
  options[0] = m_ShowOtherMonths;
  options[1] = m_ShowOtherDays;
  options[2] = m_BigDate;
}

void RMonthGrid::SetOptions(const uint8_t options[3]) {
  // Any nonzero value becomes 1, which keeps the fields within the 0 to 1 that ReadGrid accepts.
  m_ShowOtherMonths = options[0] != 0;
  m_ShowOtherDays = options[1] != 0;
  m_BigDate = options[2] != 0;
}

RDate RMonthGrid::GetFirstCellDate() const {
  const RDate first = FirstOfMonth(GetDateTime().GetDate());
  // If the 1st falls on a Wednesday and weeks begin on Sunday, there are three leading days, and
  // cell 0 shows the date three days before the 1st.
  return first - LeadingDays(first, RDate::GetFirstDayOfWeek());
}

RDate RMonthGrid::GetCellDate(int32_t cell) const { return GetFirstCellDate() + cell; }

int32_t RMonthGrid::GetCellOfDay(int32_t day) const {
  const RDate date = GetDateTime().GetDate();
  if (day < 1 || day > RDate::GetDaysInMonth(date.GetMonth(), date.GetYear())) return -1;
  // With three leading days, day 1 is in cell 3 and day 31 in cell 33. A day the month does not
  // have gives -1 above.
  return LeadingDays(FirstOfMonth(date), RDate::GetFirstDayOfWeek()) + day - 1;
}

bool RMonthGrid::IsInMonth(int32_t cell) const {
  // The month number alone is enough, as the grid's six weeks cannot reach the same month of
  // another year.
  return GetCellDate(cell).GetMonth() == GetDateTime().GetDate().GetMonth();
}

RRealRect RMonthGrid::GetTextAreaRect(const RRealSize& size, int32_t cell) const {
  const RRealRect rect = RGrid::GetItemRect(size, kGridCell, cell);
  if (rect.IsEmpty()) return RRealRect();
  // In a cell of 100 by 100 the text runs from 5 to 95 across and from 34 to 95 down, which leaves
  // the top third to the day number.
  return RRealRect(rect.left + 0.05f * rect.Width(), rect.top + 0.34f * rect.Height(), rect.right - 0.05f * rect.Width(),
                   rect.bottom - 0.05f * rect.Height());
}

RRealRect RMonthGrid::GetIllustrationAreaRect(const RRealSize& size, int32_t cell) const {
  const RRealRect rect = RGrid::GetItemRect(size, kGridCell, cell);
  if (rect.IsEmpty()) return RRealRect();
  // The picture is a square, centred across and set near the bottom. A cell 200 wide and 100 high
  // gives a side of 75, from 62.5 to 137.5 across and from 22.5 to 97.5 down.
  const float side = 0.75f * std::min(rect.Width(), rect.Height());
  const float bottom = rect.bottom - 0.025f * rect.Height();
  const float left = rect.left + (rect.Width() - side) / 2;
  return RRealRect(left, bottom - side, left + side, bottom);
}

RRealRect RMonthGrid::GetCellAreaRect(const RRealSize& size, int32_t cell) const {
  return RGrid::GetItemRect(size, kGridCell, cell);
}

void RMonthGrid::LayoutFonts(const RRealSize& size) {
  // Small months are rendered at the full size with a title and a header of height 1 and are then
  // shrunk by a transform. Their fonts, items 7 to 11, are therefore measured on a copy with those
  // heights, while this grid keeps its own.
  RMonthGrid measure(*this);
  measure.SetTitleHeight(1);
  measure.SetHeaderHeight(1);
  const float d = m_BigDate ? 0.7f : 0.3f;
  const FontRow rows[] = {
      {kSundayHeaderItem, kGridHeader, kBlack, 0.8f, nullptr}, {kHeaderItem, kGridHeader, kBlack, 0.8f, nullptr},
      {kSundayNumberItem, kGridCell, kRed, d, nullptr},        {kNumberItem, kGridCell, kBlack, d, nullptr},
      {kSundayOtherNumberItem, kGridCell, kRed, d, nullptr},   {kOtherNumberItem, kGridCell, kBlack, d, nullptr},
      {7, kGridTitle, kBlack, 0.8f, &measure},                 {8, kGridHeader, kBlack, 0.7f, &measure},
      {9, kGridHeader, kBlack, 0.7f, &measure},                {10, kGridCell, kRed, 0.5f, &measure},
      {11, kGridCell, kBlack, 0.5f, &measure}};
  LayoutFontRows(size, rows, static_cast<int32_t>(std::size(rows)));
}

void RMonthGrid::FitFonts(const RRealSize& size) {
  auto width = [this](int32_t item, const RMBCString& text) {
    RFont* font = GetItemRFont(item);
    // An item without a font counts as having no width.
    return font != nullptr ? font->GetStringWidth(text.GetStdString()) : 0;
  };
  const RDate date = GetDateTime().GetDate();
  // Title and header are fitted only when they have a height and so appear at all.
  if (GetTitleHeight() > 0)
    FitItemFont(size, kTitleItem, kGridTitle,
                width(kTitleItem, RDate::GetMonthName(date.GetMonth(), static_cast<RDate::ENameStyle>(m_MonthStyle))));
  if (GetHeaderHeight() > 0) {
    int32_t sunday = 0, others = 0;
    for (int32_t day = 1; day <= 7; ++day) {
      const RMBCString name = RDate::GetDayName(day, static_cast<RDate::ENameStyle>(m_WeekdayStyle));
      // Sunday has a text item of its own and is fitted to its own name; the other six share an
      // item, so the widest of their names decides.
      if (day == 1) sunday = width(kSundayHeaderItem, name);
      else others = std::max(others, width(kHeaderItem, name));
    }
    FitItemFont(size, kSundayHeaderItem, kGridHeader, sunday);
    FitItemFont(size, kHeaderItem, kGridHeader, others);
  }
  // A fixed two-digit text stands for the day numbers, so the fitted size does not depend on the
  // month shown.
  for (int32_t item : {int32_t(kSundayNumberItem), int32_t(kNumberItem)}) FitItemFont(size, item, kGridCell, width(item, "22"));
  if (m_ShowOtherDays)
    for (int32_t item : {int32_t(kSundayOtherNumberItem), int32_t(kOtherNumberItem)})
      FitItemFont(size, item, kGridCell, width(item, "22"));
}

void RMonthGrid::Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform) {
  // Heights are counted in rows: six rows with a header of 0.25 make 6.25.
  const float rows = float(GetRows()) + GetTitleHeight() + GetHeaderHeight();
  R2dTransform scaled = transform;
  // The margin is counted in cells on each side. With 0.75, seven columns shrink to 7 / 8.5, about
  // 0.82 of the width, around the centre; with 0 the scale is 1 and nothing changes.
  scaled.PreScaleAboutPoint(size.width / 2, size.height / 2, float(GetColumns()) / (float(GetColumns()) + 2 * m_Margin),
                            rows / (rows + 2 * m_Margin));
  RGrid::Render(surface, size, scaled);

  const RDate date = GetDateTime().GetDate();
  const RRealRect title = RGrid::GetItemRect(size, kGridTitle, 0);
  const RMBCString name = RDate::GetMonthName(date.GetMonth(), static_cast<RDate::ENameStyle>(m_MonthStyle));
  if (!title.IsEmpty() && !name.IsEmpty() && GetItemRFont(kTitleItem) != nullptr) {
    const float inset = m_Items[kTitleItem].margin;
    DrawItemText(surface, scaled, kTitleItem, name,
                 RRealRect(title.left + inset * title.Width(), title.top + inset * title.Height(),
                           title.right - inset * title.Width(), title.bottom - inset * title.Height()));
  }
  if (GetHeaderHeight() > 0) {
    const int32_t first = RDate::GetFirstDayOfWeek();
    for (int32_t column = 0; column < GetColumns(); ++column) {
      // Days run from 1, Sunday, to 7. If weeks begin on Monday, day 2, column 0 gives 1 % 7 + 1 =
      // 2 and column 6 gives 7 % 7 + 1 = 1, which is Sunday.
      const int32_t day = (first + column - 1) % 7 + 1;
      const int32_t item = day == 1 ? kSundayHeaderItem : kHeaderItem;
      RRealRect rect = RGrid::GetItemRect(size, kGridHeader, column);
      const float inset = m_Items[item].margin * rect.Width();
      // A negative amount narrows the rectangle on both sides.
      rect.Inflate(RRealSize(-inset, 0));
      DrawItemText(surface, scaled, item, RDate::GetDayName(day, static_cast<RDate::ENameStyle>(m_WeekdayStyle)), rect);
    }
  }
  RenderNumbers(surface, size, scaled);
  if (m_ShowOtherMonths) {
    RenderSmallMonth(surface, size, scaled, kPreviousMonthCell, -1);
    RenderSmallMonth(surface, size, scaled, kNextMonthCell, 1);
  }
}

void RMonthGrid::RenderNumbers(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform) const {
  const int32_t month = GetDateTime().GetDate().GetMonth();
  const RDate first = GetFirstCellDate();
  // When small months are shown, the numbers stop before the first cell given to them, so the two
  // do not overlap.
  const int32_t days = m_ShowOtherMonths ? kPreviousMonthCell : GetCellCount();
  for (int32_t cell = 0; cell < days; ++cell) {
    const RDate date = first + cell;
    const bool inMonth = date.GetMonth() == month;
    // Days outside the month leave their cells blank unless the option for them is on.
    if (!inMonth && !m_ShowOtherDays) continue;
    const bool sunday = date.GetDayOfWeek() == 1;
    const int32_t item = inMonth ? (sunday ? kSundayNumberItem : kNumberItem)
                                 : (sunday ? kSundayOtherNumberItem : kOtherNumberItem);
    const RRealRect rect = RGrid::GetItemRect(size, kGridCell, cell);
    if (!surface.IsVisible(RIntRect(rect * transform))) continue;
    const float insetX = m_Items[item].margin * rect.Width(), insetY = m_Items[item].margin * rect.Height();
    const RRealRect drawn = DrawItemText(surface, transform, item, Number(date.GetDay()),
                                         RRealRect(rect.left + insetX, rect.top + insetY, rect.right - insetX,
                                                   rect.bottom - insetY));
    // The circle is built around the rectangle the number really took up, so without a drawn
    // number there is none.
    if (drawn.IsEmpty() || !TestCellFlag(cell, kCellCircled)) continue;
    surface.SetPenColor(RColor(kRed));
    surface.SetPenWidth(kCirclePenWidth);
    surface.SetPenStyle(kSolidPen);
    // Half an inset is added left and right, which makes the ellipse wider than the number.
    surface.FrameEllipse(RRealRect(drawn.left - insetX / 2, drawn.top, drawn.right + insetX / 2, drawn.bottom), transform);
  }
}

void RMonthGrid::SetupAsSmallMonth(RCalendarGrid& owner, int32_t firstItem, float titleLine, float cellLines) {
  // Reset must come first, since it clears the heights, line widths and options set below.
  Reset();
  SetTitleHeight(1);
  SetHeaderHeight(1);
  SetLineWidth(kGridTitleLine, titleLine);
  SetLineWidth(kGridCellRows, cellLines);
  SetLineWidth(kGridCellColumns, cellLines);
  SetLineWidth(kGridHeaderLine, cellLines);
  for (int32_t line = 0; line < kGridLineCount; ++line) SetLineColor(line, owner.GetLineColor(line));
  m_Margin = 0.75f;
  m_WeekdayStyle = RDate::kDistinctInitial;
  // Switching off the other months also ends the recursion: a small month does not draw small
  // months of its own.
  m_ShowOtherMonths = m_ShowOtherDays = m_BigDate = 0;
  m_Items[kSundayNumberItem].flags = m_Items[kNumberItem].flags = 15;
  // The font indexes copied below have meaning only in the owner's font list, so the small grid
  // uses that list and must not outlive the owner.
  SetOutsideFontList(&owner.GetFontList());
  int32_t count = 0;
  const RGridTextItem* items = owner.GetTextItems(count);
  // Item i takes the font of the owner's item firstItem + i; with firstItem 7, item 3 uses the
  // font of item 10. The second test stops the loop at the end of the owner's items.
  for (int32_t i = 0; i < kSmallItemCount && firstItem + i < count; ++i)
    m_Items[i].fontIndex = items[firstItem + i].fontIndex;
}

void RMonthGrid::RenderSmallMonth(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                                  int32_t cell, int32_t monthOffset) {
  const RRealRect rect = RGrid::GetItemRect(size, kGridCell, cell);
  // Besides skipping cells that cannot be seen, this keeps a zero size out of the divisions below.
  if (rect.IsEmpty() || size.width <= 0 || size.height <= 0 || !surface.IsVisible(RIntRect(rect * transform))) return;
  RMonthGrid small;
  small.SetupAsSmallMonth(*this, kSmallTitleItem, 20.0f, 1.0f);
  const RDate date = GetDateTime().GetDate();
  // In January the previous month is passed as 0 and in December the next as 13, with the year
  // unchanged, so this relies on RDate to carry into the neighbouring year. Day 1 exists in each
  // month.
  small.SetDateTime(RDateTime(RDate(date.GetMonth() + monthOffset, 1, date.GetYear()), RTime()));
  R2dTransform placed = transform;
  // The scale is added last but acts first: the small month is shrunk from the full size to the
  // size of its cell and then moved to the cell's corner.
  placed.PreTranslate(rect.left, rect.top);
  placed.PreScale(rect.Width() / size.width, rect.Height() / size.height);
  small.Render(surface, size, placed);
}

void RMonthGrid::WriteGrid(RChunkStorage& storage) const {
  // ReadGrid takes the fields in this same order and with these widths, so both must change
  // together.
  storage << m_ShowOtherDays << m_ShowOtherMonths << m_BigDate << m_Margin << static_cast<uint16_t>(m_WeekdayStyle)
          << static_cast<uint16_t>(m_MonthStyle);
  WriteCommon(storage);
}

void RMonthGrid::ReadGrid(RChunkStorage& storage) {
  // The values go into locals first, so a file rejected by a check leaves this class's own fields
  // as they were.
  uint8_t otherDays = 0, otherMonths = 0, bigDate = 0;
  float margin = 0;
  uint16_t weekdayStyle = 0, monthStyle = 0;
  storage >> otherDays >> otherMonths >> bigDate >> margin >> weekdayStyle >> monthStyle;
  Require(otherDays <= 1 && otherMonths <= 1 && bigDate <= 1);
  // The finite test also turns away NaN. A negative margin could bring the divisor in Render to
  // zero, as -3.5 does with 7 + 2 × -3.5.
  Require(std::isfinite(margin) && margin >= 0 && margin <= kMaximumMargin);
  // Both numbers are later cast to RDate::ENameStyle, so values beyond the last accepted style are
  // refused here.
  Require(weekdayStyle <= RDate::kDistinctInitial && monthStyle <= RDate::kDistinctInitial);
  ReadCommon(storage);
  // The date arithmetic and the weekday header count on weeks of seven columns, so a stored grid
  // of another shape is refused once the common part has revealed it.
  Require(GetColumns() == 7 && GetRows() == 6);
  m_ShowOtherDays = otherDays;
  m_ShowOtherMonths = otherMonths;
  m_BigDate = bigDate;
  m_Margin = margin;
  m_WeekdayStyle = weekdayStyle;
  m_MonthStyle = monthStyle;
}
