// The yearly calendar's grid: twelve cells (3 × 4 or 4 × 3), cell i showing month
// i + 1 of the grid's year, drawn by an embedded month grid that uses this grid's
// fonts.
#pragma once

#include "RMonthGrid.h"

class RYearGrid : public RCalendarGrid {
 public:
  static constexpr int32_t kItemCount = 5;

  RYearGrid();
  RYearGrid(const RYearGrid& other);

  void Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform) override;
  // Heights come from the embedded month grid (at `size`), truncated; only the face
  // and colour are set besides.
  void CreateFontSpec(const RRealSize& size, int32_t item, YFont& font, const char* face, EColors color,
                      float factor) const override;
  void FitFonts(const RRealSize& size) override;
  void ReadGrid(RChunkStorage& storage) override;
  void WriteGrid(RChunkStorage& storage) const override;
  void Reset() override;
  RGridTextItem* GetTextItems(int32_t& count) override;
  const RGridTextItem* GetTextItems(int32_t& count) const override;
  RCalendarGrid* Clone() const override;

  void LayoutFonts(const RRealSize& size);
  // 4 columns × 3 rows when wider than high, else 3 × 4; fills, flags and line
  // colours stay.
  void SetLayoutFor(const RRealSize& size);
  RMonthGrid& GetMonthGrid() { return m_MonthGrid; }
  const RMonthGrid& GetMonthGrid() const { return m_MonthGrid; }

 private:
  void SetupMonthGrid();

  RGridTextItem m_Items[kItemCount];
  RMonthGrid m_MonthGrid;
};
