// The weekly calendar's grid: seven rows, the days from the grid's date on, with
// their names and numbers in a label column.
#pragma once

#include "RCalendarGrid.h"

// The dates of the rows are not stored but worked out from the grid's date, so a change of that
// date moves all seven labels at once.
class RWeekGrid : public RCalendarGrid {
 public:
  // These index m_Items, and the array of widths in FitFonts too.
  static constexpr int32_t kSundayItem = 0;
  static constexpr int32_t kWeekdayItem = 1;

  RWeekGrid() { Reset(); }
  RWeekGrid(const RWeekGrid& other) = default;

  void Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform) override;
  RRealRect GetTextAreaRect(const RRealSize& size, int32_t cell) const override;
  RRealRect GetIllustrationAreaRect(const RRealSize& size, int32_t cell) const override;
  RRealRect GetCellAreaRect(const RRealSize& size, int32_t cell) const override;
  void FitFonts(const RRealSize& size) override;
  void ReadGrid(RChunkStorage& storage) override;
  void WriteGrid(RChunkStorage& storage) const override;
  void Reset() override;
  RGridTextItem* GetTextItems(int32_t& count) override;
  const RGridTextItem* GetTextItems(int32_t& count) const override;
  RCalendarGrid* Clone() const override;

  void LayoutFonts(const RRealSize& size);
  // Row 0 is the grid's date itself, whatever its weekday: from a Wednesday on, row 4 is the
  // Sunday.
  RDate GetRowDate(int32_t row) const { return GetDateTime().GetDate() + row; }
  int32_t GetDayNameStyle() const { return m_DayNameStyle; }

 private:
  // Sixteen bits wide, as WriteGrid stores it and ReadGrid reads it.
  uint16_t m_DayNameStyle = RDate::kShortName;
  RGridTextItem m_Items[2];
};
