/*
 * Asks one question with two picture buttons and returns the answer as the control id of the
 * button clicked. The greeting card project reaches it through a registered callback, which builds
 * a dialog for each question and runs it modally.
 */
#include "RSpreadDialog.h"

#include "RGreetingCardProject.h"
#include "win/controls.h"

namespace {

// In both tables the first entry is the picture for the whole inside and the second the one for
// the half.
constexpr UINT kTallPictures[] = {17102, 17103};
constexpr UINT kWidePictures[] = {17104, 17105};

}  // namespace

RSpreadDialog::RSpreadDialog(bool wholeInside, bool tall)
    : CDialog(kTemplateId, nullptr), m_fWholeInside(wholeInside), m_fTall(tall) {}

void RSpreadDialog::RegisterAsInsideQuestion() {
  RGreetingCardProject::SetInsideQuestion([](bool wholeInside, bool tall) {
    RSpreadDialog dialog(wholeInside, tall);
    return static_cast<int>(dialog.DoModal());
  });
}

BOOL RSpreadDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const UINT* pictures = m_fTall ? kTallPictures : kWidePictures;
  // The button only refers to the bitmap, so the picture is held in a member that lasts as long as
  // the dialog. If it does not load, the button still works without one.
  if (m_WholePicture.LoadBitmap(pictures[0]))
    SendDlgItemMessage(kWholeInsideButton, BM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(m_WholePicture.GetSafeHandle()));
  if (m_HalfPicture.LoadBitmap(pictures[1]))
    SendDlgItemMessage(kHalfInsideButton, BM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(m_HalfPicture.GetSafeHandle()));
  if (CWnd* focus = GetDlgItem(m_fWholeInside ? kWholeInsideButton : kHalfInsideButton)) focus->SetFocus();
  // FALSE tells the dialog manager that the focus has been set; TRUE would move it to the first
  // control.
  return FALSE;
}

BOOL RSpreadDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (id == kWholeInsideButton || id == kHalfInsideButton)) {
    // The button id itself becomes DoModal's result.
    EndDialog(id);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}
