// The inside question of a greeting card (template 1575): the whole inside or the
// half the card type gives, each a picture button of the card standing or lying.
#pragma once

#include "mfc/CDialog.h"
#include "mfc/CGdiObject.h"

class RSpreadDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 1575;
  static constexpr int kWholeInsideButton = 1149;
  static constexpr int kHalfInsideButton = 1150;

  // DoModal gives the button clicked, or IDCANCEL.
  RSpreadDialog(bool wholeInside, bool tall);

  // Makes the dialog the greeting cards' inside question.
  static void RegisterAsInsideQuestion();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  bool m_fWholeInside;
  bool m_fTall;
  CBitmap m_WholePicture;
  CBitmap m_HalfPicture;
};
