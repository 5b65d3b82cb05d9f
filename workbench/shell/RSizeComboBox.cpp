/*
 * Keeps a combo box of point sizes in step with a view. SetView takes the limits and the list from
 * the view's table, ShowValue displays the size of the current settings, and ApplyValue sends a
 * chosen or typed size back to the view. The box works in points while the settings and the view
 * use 1440 units to the inch, so both directions convert.
 */
#include "RSizeComboBox.h"

#include <algorithm>
#include <cctype>

#include "ErrorCodes.h"
#include "RAlert.h"
#include "RFontSizeInfo.h"
#include "RSettingsInterface.h"
#include "RShellViewTarget.h"
#include "mfc/CString.h"

namespace {

// The leading decimal digits; 0 when the text holds no number.
int32_t LeadingNumber(const char* text) {
  int64_t value = 0;
  // The bound is tested before each digit is added, so the value ends at 999999 at most and fits
  // the 32-bit result however long the text is.
  for (const char* p = text; std::isdigit(static_cast<unsigned char>(*p)) && value < 100000; ++p)
    value = value * 10 + (*p - '0');
  return static_cast<int32_t>(value);
}

}  // namespace

bool RSizeComboBox::Initialize() {
  if (!RCalimorComboBox::Initialize()) return false;
  // Reserves room for 20 entries of 3 bytes each in advance; a refusal makes the initialization
  // fail.
  return SendMessage(CB_INITSTORAGE, 20, 3) != CB_ERR;
}

void RSizeComboBox::UpdateFromSelection() { RCalimorComboBox::UpdateFromSelection(); }

void RSizeComboBox::SetView(RShellViewTarget* view) {
  RCalimorComboBox::SetView(view);
  if (!view) return;
  const RFontSizeInfo* table = view->GetFontSizeInfo();
  if (!table) return;
  m_MinSize = table->GetMinFontSize();
  m_MaxSize = table->GetMaxFontSize();
  // ResetContent drops the selection, so its index is kept here. The index is restored, not the
  // text: in a different list the same position may hold another size.
  const int selected = GetCurSel();
  ResetContent();
  bool filled = true;
  int index = 0;
  const RArray<int32_t> sizes = table->GetFontSizes();
  for (auto it = sizes.Start(); it != sizes.End(); ++it) {
    CString text;
    text.Format("%d", static_cast<int>(*it));
    const int result = InsertString(index++, text);
    if (result == CB_ERR || result == CB_ERRSPACE) {
      filled = false;
      ReportException(kErrMemory);
      break;
    }
  }
  if (filled && selected != CB_ERR) SetCurSel(selected);
}

void RSizeComboBox::ShowValue(RInterface* settings) {
  auto* character = dynamic_cast<RCharacterSettingsInterface*>(settings);
  if (!character) {
    SetCurSel(-1);
    EnableWindow(FALSE);
    return;
  }
  EnableWindow(TRUE);
  int size = 0;
  CString text;
  // 240 units become 240 * 72 / 1440 = 12 points. The division drops fractions, so 250 units also
  // show as 12. Without a size the text stays empty.
  if (character->GetFontSize(size)) text.Format("%d", size * 72 / 1440);
  const int found = FindStringExact(-1, text);
  if (found != CB_ERR)
    SetCurSel(found);
  else
    SetWindowText(text);
}

void RSizeComboBox::ApplyValue(uint32_t flags) {
  const CString text = GetValueText(flags);
  if (text.IsEmpty()) return;
  int32_t points = LeadingNumber(text);
  // Text without leading digits counts as 0 and is judged by the same limits.
  if (points < m_MinSize || points > m_MaxSize) {
    CString message;
    CString format;
    format.LoadString(kSizeOutOfRangeString);
    message.Format(format, static_cast<int>(m_MinSize), static_cast<int>(m_MaxSize));
    RAlert().InformUser(RMBCString(static_cast<const char*>(message)));
    // std::clamp needs a lower bound no greater than the upper one; the inner max guarantees that
    // even when the table's limits are reversed.
    points = std::clamp(points, m_MinSize, std::max(m_MinSize, m_MaxSize));
    CString clamped;
    clamped.Format("%d", static_cast<int>(points));
    SetWindowText(clamped);
  }
  // Multiplying before dividing keeps the result exact: 12 points give 17280 / 72 = 240 units.
  if (RShellViewTarget* view = GetTargetView()) view->ApplyFontSize(points * 1440 / 72);
}
