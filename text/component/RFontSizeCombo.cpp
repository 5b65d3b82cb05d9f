/*
 * Checks the typed size as the box loses the focus, with the limits and the permission to complain
 * supplied by the parent dialog. Under any other kind of parent the check does nothing.
 */
#include "RFontSizeCombo.h"

#include <cstdlib>
#include <string>

#include "RAlert.h"
#include "RCharacterSettingsDlg.h"
#include "RResourceManager.h"
#include "StringIds.h"

namespace {

constexpr uint32_t kInvalidSizeStringId = kStrInvalidSize;

// The message's two "%d" filled with the limits, in order; nothing else in the text
// is taken as a format.
RMBCString SizeMessage(int minimum, int maximum) {
  std::string text = RResourceManager::GetResourceManager().GetResourceString(kInvalidSizeStringId).GetBuffer();
  const int values[] = {minimum, maximum};
  size_t at = 0;
  for (int value : values) {
    at = text.find("%d", at);
    if (at == std::string::npos) break;
    const std::string number = std::to_string(value);
    text.replace(at, 2, number);
    // Searching resumes behind the inserted number, so the second limit fills the second
    // placeholder.
    at += number.size();
  }
  return RMBCString(text.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(RFontSizeCombo, CComboBox)
  ON_CONTROL_REFLECT(CBN_KILLFOCUS, &RFontSizeCombo::OnKillFocus)
END_MESSAGE_MAP()

void RFontSizeCombo::OnKillFocus() {
  auto* dialog = dynamic_cast<RCharacterSettingsDlg*>(GetParent());
  if (!dialog) return;
  const HWND focus = ::GetFocus();
  // GetFocus gives null when the focus went to a window of another thread, such as another
  // application.
  if (!focus || focus == ::GetDlgItem(dialog->GetSafeHwnd(), IDCANCEL)) return;
  CString text;
  GetWindowText(text);
  // Text that does not start with a number gives 0, which is then tested against the range like a
  // typed size.
  const int size = std::atoi(text);
  const bool outside = size < dialog->GetMinimumSize() || size > dialog->GetMaximumSize();
  if (!outside || (text.IsEmpty() && !dialog->IsSizeKnown()) || !dialog->MayComplain()) return;
  RAlert().InformUser(SizeMessage(dialog->GetMinimumSize(), dialog->GetMaximumSize()));
  SetWindowText(m_LastValidText);
  SetFocus();
}
