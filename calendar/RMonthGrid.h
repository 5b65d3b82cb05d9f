// The monthly calendar's grid: 7 columns and 6 rows of days, the first cell showing
// the first day of the week on or before the first of the month; optionally the
// previous and next months as small grids in cells 40 and 41.
#pragma once

#include "RCalendarGrid.h"

class RMonthGrid : public RCalendarGrid {
 public:
  enum ETextItem : int32_t {
    kTitleItem = 0,
    kSundayHeaderItem = 1,
    kHeaderItem = 2,
    kSundayNumberItem = 3,
    kNumberItem = 4,
    kSundayOtherNumberItem = 5,
    kOtherNumberItem = 6,
    kSmallTitleItem = 7,   // 7 to 11: the small months' items 0 to 4
    kSmallItemCount = 5,
    kItemCount = 12
  };
  static constexpr int32_t kPreviousMonthCell = 40;
  static constexpr int32_t kNextMonthCell = 41;

  RMonthGrid() { Reset(); }
  RMonthGrid(const RMonthGrid& other) = default;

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
  virtual float GetMargin() const { return m_Margin; }
  virtual void SetMargin(float margin) { m_Margin = margin; }

  // The document's settings after a reset: header of a quarter row, lines 22.5.
  void SetupMonthlyDocument();
  void LayoutFonts(const RRealSize& size);

  // The date cell `cell` shows (cells 40 and 41 included).
  RDate GetCellDate(int32_t cell) const;
  RDate GetFirstCellDate() const;
  // The cell of a day of the grid's month (1 to its length); -1 for another day.
  int32_t GetCellOfDay(int32_t day) const;
  bool IsInMonth(int32_t cell) const;

  bool GetShowOtherDays() const { return m_ShowOtherDays != 0; }
  void SetShowOtherDays(bool on) { m_ShowOtherDays = on ? 1 : 0; }
  bool GetShowOtherMonths() const { return m_ShowOtherMonths != 0; }
  void SetShowOtherMonths(bool on) { m_ShowOtherMonths = on ? 1 : 0; }
  bool GetBigDate() const { return m_BigDate != 0; }
  void SetBigDate(bool on) { m_BigDate = on ? 1 : 0; }
  // The three option bytes: other months, other days, big date.
  void GetOptions(uint8_t options[3]) const;
  void SetOptions(const uint8_t options[3]);
  int32_t GetWeekdayStyle() const { return m_WeekdayStyle; }
  void SetWeekdayStyle(int32_t style) { m_WeekdayStyle = style; }
  int32_t GetMonthStyle() const { return m_MonthStyle; }

  // Made ready to draw a month inside another grid's cell: title and header of a
  // row each, thin lines, margin 0.75, initials for the week days, no options, fonts
  // `firstItem` to `firstItem` + 4 of `owner` (in the owner's list) as items 0 to 4.
  void SetupAsSmallMonth(RCalendarGrid& owner, int32_t firstItem, float titleLine, float cellLines);

 private:
  void RenderNumbers(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform) const;
  void RenderSmallMonth(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform, int32_t cell,
                        int32_t monthOffset);

  float m_Margin = 0;
  int32_t m_WeekdayStyle = RDate::kInitial;
  int32_t m_MonthStyle = RDate::kFullName;
  RGridTextItem m_Items[kItemCount];
  uint8_t m_ShowOtherDays = 0;
  uint8_t m_ShowOtherMonths = 1;
  uint8_t m_BigDate = 0;
};
