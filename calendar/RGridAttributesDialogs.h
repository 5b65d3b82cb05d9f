// The grid style dialog of each calendar kind: which text items it edits and its
// options.
#pragma once

#include "RDayGrid.h"
#include "RGridAttributesGenericDialog.h"
#include "RMonthGrid.h"
#include "RWeekGrid.h"
#include "RYearGrid.h"

// The daily grid has a single text item, so the three item queries all answer with it.
// GetSundayPairs keeps its empty default, which makes the base dialog leave the Sunday box alone.
class RGridAttributesDailyDialog : public RGridAttributesGenericDialog {
 public:
  // The two hour ids must stay next to each other and in this order, because the message map
  // handles them as a range.
  static constexpr UINT kTemplateId = 1530, k12Hour = 1008, k24Hour = 1009;
  RGridAttributesDailyDialog(RDayGrid& grid, const RRealSize& referenceSize)
      : RGridAttributesGenericDialog(kTemplateId, grid, referenceSize), m_DayGrid(grid) {}

 protected:
  int32_t GetReferenceItem() const override { return RDayGrid::kHourItem; }
  std::vector<int32_t> GetStyledItems() const override { return {RDayGrid::kHourItem}; }
  std::vector<int32_t> GetTextColorItems() const override { return {RDayGrid::kHourItem}; }
  void InitOptions() override;
  afx_msg void OnHours(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  // The same object the base class edits, kept under its own type to reach the clock option
  // without a cast. Being a reference, it must outlive the dialog.
  RDayGrid& m_DayGrid;
};

class RGridAttributesYearlyDialog : public RGridAttributesGenericDialog {
 public:
  static constexpr UINT kTemplateId = 1531;
  RGridAttributesYearlyDialog(RYearGrid& grid, const RRealSize& referenceSize)
      : RGridAttributesGenericDialog(kTemplateId, grid, referenceSize) {}

 protected:
  int32_t GetReferenceItem() const override { return 0; }
  std::vector<int32_t> GetStyledItems() const override { return {0, 1, 2, 3, 4}; }
  // Item 3 is missing because it is the Sunday half of the pair below; it receives a new text
  // colour only while the Sunday box is unchecked.
  std::vector<int32_t> GetTextColorItems() const override { return {0, 1, 2, 4}; }
  // Item 3 turns red when the box is checked and takes the colour of item 4 when it is unchecked.
  std::vector<std::pair<int32_t, int32_t>> GetSundayPairs() const override { return {{3, 4}}; }
};

class RGridAttributesMonthlyDialog : public RGridAttributesGenericDialog {
 public:
  static constexpr UINT kTemplateId = 1532, kOtherMonths = 1011, kOtherDays = 1012, kBigDate = 1013;
  RGridAttributesMonthlyDialog(RMonthGrid& grid, const RRealSize& referenceSize)
      : RGridAttributesGenericDialog(kTemplateId, grid, referenceSize), m_MonthGrid(grid) {}

 protected:
  int32_t GetReferenceItem() const override { return RMonthGrid::kNumberItem; }
  std::vector<int32_t> GetStyledItems() const override { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; }
  // The Sunday items 3, 5 and 10 are left out. An item added to GetSundayPairs as a first member
  // should not be listed here, or it would lose its red while the Sunday box is checked.
  std::vector<int32_t> GetTextColorItems() const override { return {1, 2, 4, 6, 7, 8, 9, 11}; }
  // The first pair also decides whether the Sunday box starts checked, so its order matters: item
  // 3 is the one tested for red.
  std::vector<std::pair<int32_t, int32_t>> GetSundayPairs() const override { return {{3, 4}, {5, 6}, {10, 11}}; }
  void InitOptions() override;
  afx_msg void OnOtherMonths();
  afx_msg void OnOtherDays();
  afx_msg void OnBigDate();
  DECLARE_MESSAGE_MAP()

 private:
  RMonthGrid& m_MonthGrid;
};

// The weekly kind has no options of its own, so it needs neither InitOptions nor a message map and
// only names its items.
class RGridAttributesWeeklyDialog : public RGridAttributesGenericDialog {
 public:
  static constexpr UINT kTemplateId = 1533;
  RGridAttributesWeeklyDialog(RWeekGrid& grid, const RRealSize& referenceSize)
      : RGridAttributesGenericDialog(kTemplateId, grid, referenceSize) {}

 protected:
  int32_t GetReferenceItem() const override { return RWeekGrid::kWeekdayItem; }
  std::vector<int32_t> GetStyledItems() const override { return {RWeekGrid::kSundayItem, RWeekGrid::kWeekdayItem}; }
  std::vector<int32_t> GetTextColorItems() const override { return {RWeekGrid::kWeekdayItem}; }
  std::vector<std::pair<int32_t, int32_t>> GetSundayPairs() const override {
    return {{RWeekGrid::kSundayItem, RWeekGrid::kWeekdayItem}};
  }
};
