/*
 * Draws a year by moving one embedded month grid from cell to cell, with its date changed for each
 * month. The month grid draws with this grid's font list, so the link between the two is set again
 * wherever the month grid is copied, reset or read. Render also copies the font indexes of the
 * five text items to it before drawing. In storage the common data comes first, then the month
 * grid in a chunk of its own.
 */
#include "RYearGrid.h"

#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RDrawingSurface.h"
#include "RSelectedChunkScope.h"

namespace {

constexpr YChunkTag kMonthGridTag = MakeChunkTag("YMGT");
constexpr float kThinLine = 0.001f;

}  // namespace

RYearGrid::RYearGrid() { Reset(); }

// The copied month grid is pointed at this object's font list, so that it does not depend on the
// grid it was copied from.
RYearGrid::RYearGrid(const RYearGrid& other) : RCalendarGrid(other), m_MonthGrid(other.m_MonthGrid) {
  std::copy(std::begin(other.m_Items), std::end(other.m_Items), m_Items);
  m_MonthGrid.SetOutsideFontList(&GetOwnFontList());
}

RGridTextItem* RYearGrid::GetTextItems(int32_t& count) {
  count = kItemCount;
  return m_Items;
}

const RGridTextItem* RYearGrid::GetTextItems(int32_t& count) const {
  count = kItemCount;
  return m_Items;
}

RCalendarGrid* RYearGrid::Clone() const { return new RYearGrid(*this); }

void RYearGrid::SetupMonthGrid() {
  // Reset comes first so that it cannot undo the settings below.
  m_MonthGrid.Reset();
  m_MonthGrid.SetTitleHeight(1);
  m_MonthGrid.SetHeaderHeight(1);
  m_MonthGrid.SetLineWidth(kGridTitleLine, 22.5f);
  for (int32_t line : {kGridCellRows, kGridCellColumns, kGridHeaderLine}) m_MonthGrid.SetLineWidth(line, kThinLine);
  int32_t count = 0;
  RGridTextItem* items = m_MonthGrid.GetTextItems(count);
  items[RMonthGrid::kSundayNumberItem].flags = items[RMonthGrid::kNumberItem].flags = 15;
  m_MonthGrid.SetMargin(0.75f);
  m_MonthGrid.SetWeekdayStyle(RDate::kDistinctInitial);
  m_MonthGrid.SetShowOtherMonths(false);
  m_MonthGrid.SetOutsideFontList(&GetOwnFontList());
}

void RYearGrid::Reset() {
  SetDimensions(3, 4);
  ResetCommon();
  SetupDefaultColors();
  SetTitleHeight(0);
  SetHeaderHeight(0);
  SetLabelColumnWidth(0);
  // Every line starts at width 0; the three set afterwards are the ones with a width here.
  for (int32_t line = 0; line < kGridLineCount; ++line) SetLineWidth(line, 0);
  SetLineWidth(kGridOuterFrame, 22.5f);
  SetLineWidth(kGridCellRows, kThinLine);
  SetLineWidth(kGridCellColumns, kThinLine);
  SetupMonthGrid();
}

void RYearGrid::SetLayoutFor(const RRealSize& size) {
  // A square size counts as not wider and gets 3 columns. Twelve divides by 3 and by 4, so the
  // cell count stays 12.
  const int32_t columns = size.width > size.height ? 4 : 3;
  if (columns == GetColumns()) return;
  std::vector<RColor> fills;
  // Fills and flags are saved by cell number before the shape changes and put back by the same
  // number, so they stay with their month: cell 5 moves from row 1, column 2 of three columns to
  // row 1, column 1 of four.
  for (int32_t cell = 0; cell < GetCellCount(); ++cell) fills.push_back(GetItemFill(kGridCell, cell));
  const std::vector<uint32_t> flags = GetCellFlags();
  SetDimensions(columns, 12 / columns);
  // Cleared first, so that setting the saved bits leaves no others standing.
  ClearCellFlags();
  for (int32_t cell = 0; cell < GetCellCount(); ++cell) {
    SetItemFill(kGridCell, cell, fills[size_t(cell)]);
    SetCellFlag(cell, flags[size_t(cell)], true);
  }
}

void RYearGrid::CreateFontSpec(const RRealSize& size, int32_t item, YFont& font, const char* face, EColors color,
                               float factor) const {
  font = YFont();
  font.info.SetName(face);
  // Measured at the full size, not at that of a year cell, because Render draws each month at full
  // size and scales it down.
  font.info.height = static_cast<int32_t>(m_MonthGrid.GetItemDimensions(size, item, 0).height * factor);
  font.color = RSolidColor(color);
}

void RYearGrid::LayoutFonts(const RRealSize& size) {
  // The rows follow the month grid's items 0 to 4, from title to day numbers, because Render hands
  // the fonts over by position.
  const FontRow rows[] = {{0, kGridTitle, kBlue, 1.0f, nullptr},
                          {1, kGridHeader, kBlack, 0.85f, nullptr},
                          {2, kGridHeader, kBlack, 0.85f, nullptr},
                          {3, kGridCell, kRed, 0.85f, nullptr},
                          {4, kGridCell, kBlack, 0.85f, nullptr}};
  LayoutFontRows(size, rows, kItemCount);
}

void RYearGrid::FitFonts(const RRealSize&) {}

void RYearGrid::Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform) {
  RGrid::Render(surface, size, transform);
  // The scale below divides by both sides.
  if (size.width <= 0 || size.height <= 0) return;
  int32_t count = 0;
  RGridTextItem* monthItems = m_MonthGrid.GetTextItems(count);
  // Copied at each drawing, so a font changed in this grid since the last one reaches the months.
  // The indexes refer to this grid's list, which is why that list is set as well.
  for (int32_t i = 0; i < kItemCount; ++i) monthItems[i].fontIndex = m_Items[i].fontIndex;
  m_MonthGrid.SetOutsideFontList(&GetOwnFontList());
  const int32_t year = GetDateTime().GetDate().GetYear();
  for (int32_t month = 0; month < 12 && month < GetCellCount(); ++month) {
    const RRealRect cell = RGrid::GetItemRect(size, kGridCell, month);
    if (!surface.IsVisible(RIntRect(cell * transform))) continue;
    m_MonthGrid.SetDateTime(RDateTime(RDate(month + 1, 1, year), RTime()));
    R2dTransform placed = transform;
    // A point is scaled first and then moved to the cell's corner. With a grid 1200 wide and a
    // cell 400 wide the scale is 1/3, so the month's right edge at 1200 lands at cell.left + 400.
    placed.PreTranslate(cell.left, cell.top);
    placed.PreScale(cell.Width() / size.width, cell.Height() / size.height);
    m_MonthGrid.Render(surface, size, placed);
  }
}

void RYearGrid::WriteGrid(RChunkStorage& storage) const {
  WriteCommon(storage);
  const RSelectedChunkScope level(storage);
  storage.AddChunk(kMonthGridTag);
  m_MonthGrid.WriteGrid(storage);
}

void RYearGrid::ReadGrid(RChunkStorage& storage) {
  ReadCommon(storage);
  // Twelve cells alone are not enough: 6 by 2 would pass the count, but only the two shapes of
  // SetLayoutFor are accepted.
  if (GetCellCount() != 12 || (GetColumns() != 3 && GetColumns() != 4)) throw YException(kErrDamagedFile);
  {
    const RSelectedChunkScope level(storage);
    if (storage.Start(kMonthGridTag).AtEnd()) throw YException(kErrChunkNotFound);
    m_MonthGrid.SetOutsideFontList(&GetOwnFontList());
    m_MonthGrid.ReadGrid(storage);
  }
  // Drawing goes through this grid's list, so the month grid's own list is emptied after the read.
  m_MonthGrid.GetOwnFontList().ClearFontList();
  m_MonthGrid.SetOutsideFontList(&GetOwnFontList());
}
