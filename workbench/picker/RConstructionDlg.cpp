#include "RConstructionDlg.h"

#include "PickerRules.h"

BEGIN_MESSAGE_MAP(RConstructionDlg, RBitmapPPage)
  ON_BN_CLICKED(1015, &RConstructionDlg::OnBlank)
  ON_BN_CLICKED(1045, &RConstructionDlg::OnReadyMade)
END_MESSAGE_MAP()

BOOL RConstructionDlg::OnInitDialog() {
  RBitmapPPage::OnInitDialog();
  BindButton(fBlank, 1015, 25181, 25180, -1);
  BindButton(fReadyMade, 1045, 25179, 25178, -1);
  CString label;
  if (label.LoadString(27754)) SetDlgItemText(1030, label);
  if (label.LoadString(27756)) SetDlgItemText(1029, label);
  const int choice = fSelection;
  fSelection = -1;
  SetOkBack(fOk, fBack, false);
  if (choice != -1) SelectOption(choice);
  return TRUE;
}

void RConstructionDlg::SelectOption(int choice) {
  fSelection = choice;
  if (!m_hWnd) return;
  SetOkBack(fOk, fBack, choice == picker::kBlank && fGroup == 12);
  RBitmapButton& chosen = choice == picker::kBlank ? fBlank : fReadyMade;
  RBitmapButton& other = choice == picker::kBlank ? fReadyMade : fBlank;
  if (other.m_hWnd) other.SetState(FALSE);
  if (chosen.m_hWnd) {
    chosen.SetState(TRUE);
    chosen.SetFocus();
  }
}

void RConstructionDlg::OnOK() {
  const int step = picker::ConstructionOkStep(fSelection, fGroup);
  if (step >= 0) SendStep(step, 0);
}

void RConstructionDlg::OnCancel() { SendStep(picker::kStepGroups, 0); }
