/*
 * Connects the option controls of the daily and monthly style dialogs to the grid being edited.
 * InitOptions sets the controls from the grid when the dialog opens; after that each click handler
 * writes its option into the grid and redraws the preview.
 */
#include "RGridAttributesDialogs.h"

BEGIN_MESSAGE_MAP(RGridAttributesDailyDialog, RGridAttributesGenericDialog)
  ON_CONTROL_RANGE(BN_CLICKED, k12Hour, k24Hour, &RGridAttributesDailyDialog::OnHours)
END_MESSAGE_MAP()

void RGridAttributesDailyDialog::InitOptions() {
  SetChecked(k12Hour, !m_DayGrid.Is24Hour());
  SetChecked(k24Hour, m_DayGrid.Is24Hour());
}

// Serves both buttons: the id of the one clicked decides both check marks and the clock.
void RGridAttributesDailyDialog::OnHours(UINT id) {
  SetChecked(k12Hour, id == k12Hour);
  SetChecked(k24Hour, id == k24Hour);
  m_DayGrid.Set24Hour(id == k24Hour);
  UpdatePreview();
}

BEGIN_MESSAGE_MAP(RGridAttributesMonthlyDialog, RGridAttributesGenericDialog)
  ON_BN_CLICKED(kOtherMonths, &RGridAttributesMonthlyDialog::OnOtherMonths)
  ON_BN_CLICKED(kOtherDays, &RGridAttributesMonthlyDialog::OnOtherDays)
  ON_BN_CLICKED(kBigDate, &RGridAttributesMonthlyDialog::OnBigDate)
END_MESSAGE_MAP()

void RGridAttributesMonthlyDialog::InitOptions() {
  SetChecked(kOtherMonths, m_MonthGrid.GetShowOtherMonths());
  SetChecked(kOtherDays, m_MonthGrid.GetShowOtherDays());
  SetChecked(kBigDate, m_MonthGrid.GetBigDate());
}

void RGridAttributesMonthlyDialog::OnOtherMonths() {
  m_MonthGrid.SetShowOtherMonths(IsChecked(kOtherMonths));
  UpdatePreview();
}

void RGridAttributesMonthlyDialog::OnOtherDays() {
  m_MonthGrid.SetShowOtherDays(IsChecked(kOtherDays));
  UpdatePreview();
}

void RGridAttributesMonthlyDialog::OnBigDate() {
  const bool on = IsChecked(kBigDate);
  const float cellHeight = m_MonthGrid.GetItemRect(GetReferenceSize(), kGridCell, 0).Height();
  // The factors match those RMonthGrid::LayoutFonts uses for day numbers. A cell 1000 high gives a
  // font height of 700 with big dates and 300 without, cut to a whole number.
  const auto height = static_cast<int32_t>(cellHeight * (on ? 0.7f : 0.3f));
  for (int32_t item : {3, 4, 5, 6, 10, 11}) {
    YFont font;
    // Items without a font are passed over, so this option does not create one for them.
    if (m_MonthGrid.GetItemFont(item, font) < 0) continue;
    font.info.height = height;
    m_MonthGrid.SetItemFont(item, &font);
  }
  m_MonthGrid.SetBigDate(on);
  UpdatePreview();
}
