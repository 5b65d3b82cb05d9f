// The daily calendar's grid: one column of time slots with the hours in a label
// column; row i starts at the grid's time + i × the interval.
#pragma once

#include "RCalendarGrid.h"

class RDayGrid : public RCalendarGrid {
 public:
  static constexpr int32_t kHourItem = 0;

  RDayGrid() { Reset(); }
  RDayGrid(const RDayGrid& other) = default;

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
  int32_t GetInterval() const { return m_Interval; }
  void SetInterval(uint16_t minutes) { m_Interval = minutes; }
  bool Is24Hour() const { return GetDateTime().GetTime().Is24Hour(); }
  void Set24Hour(bool on);
  // The time row `row` starts at.
  RTime GetRowTime(int32_t row) const;

 private:
  uint16_t m_Interval = 60;
  RGridTextItem m_Items[1];
};
