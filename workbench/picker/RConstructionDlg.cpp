/*
 * Takes the choice between blank and ready-made, shows the group's picture for it and sends the
 * picker the step that follows. Clicks and outside callers both go through SelectOption, which
 * stores the choice, sets the buttons and refreshes the preview. SetGroup does not touch the
 * buttons, so the group has to be set before the choice for the OK or Next picture to fit.
 */
#include "RConstructionDlg.h"

#include "PickerRules.h"

namespace {

constexpr int kPreview = 1134;

// The preview of each group's choice: ready-made, blank.
struct GroupPreviews {
  int group;
  int readyMade, blank;
};

constexpr GroupPreviews kPreviews[] = {
    {2, 25145, 25144},  {4, 25147, 25146},  {6, 25176, 25177},  {7, 25172, 25173},
    {8, 25150, 25151},  {9, 25153, 25152},  {10, 25155, 25154}, {12, 25183, 25182},
    {13, 25156, 25157}, {14, 25174, 25175},
};
// Serves groups without a row above, such as 1 or 3; its own group number is not compared with
// anything.
constexpr GroupPreviews kOtherGroups = {0, 25143, 25142};

}  // namespace

BEGIN_MESSAGE_MAP(RConstructionDlg, RBitmapPPage)
  ON_BN_CLICKED(1015, &RConstructionDlg::OnBlank)
  ON_BN_CLICKED(1045, &RConstructionDlg::OnReadyMade)
END_MESSAGE_MAP()

BOOL RConstructionDlg::OnInitDialog() {
  RBitmapPPage::OnInitDialog();
  fPreview.SubclassDlgItem(kPreview, this);
  BindButton(fBlank, 1015, 25181, 25180, -1);
  BindButton(fReadyMade, 1045, 25179, 25178, -1);
  CString label;
  if (label.LoadString(27754)) SetDlgItemText(1030, label);
  if (label.LoadString(27756)) SetDlgItemText(1029, label);
  const int choice = fSelection;
  fSelection = -1;
  SetOkBack(fOk, fBack, false);
  // A choice made before the window existed was only stored; running it through SelectOption again
  // gives the buttons their state and focus.
  if (choice != -1) SelectOption(choice);
  UpdatePreview();
  return TRUE;
}

void RConstructionDlg::SetGroup(int group) {
  fGroup = group;
  UpdatePreview();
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
  UpdatePreview();
}

void RConstructionDlg::UpdatePreview() {
  if (!fPreview.m_hWnd) return;
  const GroupPreviews* previews = &kOtherGroups;
  for (const GroupPreviews& entry : kPreviews)
    if (entry.group == fGroup) previews = &entry;
  // With nothing chosen yet the blank picture shows: group 2 starts with 25144 and changes to
  // 25145 for ready-made.
  const int preview = fSelection == picker::kReadyMade ? previews->readyMade : previews->blank;
  if (preview == fPreviewId) return;
  fPreview.SetBitmap(static_cast<uint32_t>(preview));
  fPreviewId = preview;
}

void RConstructionDlg::OnOK() {
  const int step = picker::ConstructionOkStep(fSelection, fGroup);
  if (step >= 0) SendStep(step, 0);
}

void RConstructionDlg::OnCancel() { SendStep(picker::kStepGroups, 0); }
