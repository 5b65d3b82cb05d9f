// Runs the character settings dialog on a copy of a character settings record.
#pragma once

#include "RCharacterSettingsDlg.h"
#include "RTextSettings.h"

class RFontSizeInfo;

class REditTextSettingsDlg {
 public:
  REditTextSettingsDlg(const RCharacterSettings& settings, const RFontSizeInfo* sizes)
      : m_Settings(settings), m_pSizes(sizes) {}

  // True when the user chose OK; the edited values are then held.
  bool DoModal();
  void GetSettings(RCharacterSettings& settings) const { settings = m_Settings; }

 private:
  RCharacterSettingsDlg m_Dialog;
  RCharacterSettings m_Settings;
  const RFontSizeInfo* m_pSizes;
};
