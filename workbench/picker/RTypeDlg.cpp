/*
 * Runs a page with two pairs of exclusive picture buttons and a month calendar. Button clicks
 * arrive through the message map at SelectType or SelectOrientation, which store the choice and,
 * once the window exists, refresh the buttons and the shared preview. OnInitDialog attaches the
 * controls before it selects the defaults, and OnOK copies the calendar's month into fStartDate
 * before it sends the next step.
 */
#include "RTypeDlg.h"

#include <cstdio>

#include "PickerRules.h"
#include "mfc/COleDateTime.h"

BEGIN_MESSAGE_MAP(RTypeDlg, RBitmapPPage)
  ON_BN_CLICKED(1078, &RTypeDlg::OnYearly)
  ON_BN_CLICKED(1079, &RTypeDlg::OnMonthly)
  ON_BN_CLICKED(1080, &RTypeDlg::OnHorizontal)
  ON_BN_CLICKED(1081, &RTypeDlg::OnVertical)
END_MESSAGE_MAP()

RTypeDlg::RTypeDlg() : RBitmapPPage(1706) {
  fStartDate.fFirstTimeChoice = 1;
  fStartDate.fSecondTimeChoice = 0;
  fStartDate.fHour = 8;
}

BOOL RTypeDlg::OnInitDialog() {
  RBitmapPPage::OnInitDialog();
  fPreview.SubclassDlgItem(1136, this);
  BindButton(fYearly, 1078, 25681, 25680, -1);
  BindButton(fMonthly, 1079, 25673, 25672, -1);
  BindButton(fHorizontal, 1080, 25673, 25672, -1);
  BindButton(fVertical, 1081, 25671, 25670, -1);
  CString label;
  const int labels[][2] = {{1073, 27852}, {1074, 27853}, {1075, 27817}, {1076, 27816}};
  for (const auto& l : labels)
    if (label.LoadString(l[1])) SetDlgItemText(l[0], label);
  fCalendar.SubclassDlgItem(1218, this);
  const COleDateTime first(1753, 1, 1, 0, 0, 0), last(9999, 12, 31, 0, 0, 0);
  fCalendar.SetRange(&first, &last);
  SelectOrientation(1);
  SelectType(2);
  int year = 0;
  std::sscanf(fStartDate.fYearText, "%d", &year);
  // The stored month counts from 0 and the date's from 1, so a stored 0 selects January.
  fCalendar.SetCurSel(COleDateTime(year, fStartDate.fMonth + 1, 1, 0, 0, 0));
  return TRUE;
}

void RTypeDlg::SetGroup(int group) {
  fGroup = group;
  if (!m_hWnd) return;
  SetDlgItemText(1091, "Seleziona mese e anno");
  SetOkBack(fOk, fBack, fConstruction != picker::kReadyMade);
}

void RTypeDlg::SelectType(int type) {
  fSelection = type == 1 ? 1 : 2;
  if (!m_hWnd) return;
  // One scroll step moves the calendar 12 months for a yearly type and 1 for a monthly one.
  fCalendar.SetMonthDelta(fSelection == 1 ? 12 : 1);
  fYearly.SetState(fSelection == 1);
  fMonthly.SetState(fSelection == 2);
  UpdatePreview();
}

void RTypeDlg::SelectOrientation(int orientation) {
  fOrientation = orientation == 2 ? 2 : 1;
  if (!m_hWnd) return;
  fHorizontal.SetState(fOrientation == 2);
  fVertical.SetState(fOrientation == 1);
  UpdatePreview();
}

void RTypeDlg::UpdatePreview() {
  if (!fPreview.m_hWnd) return;
  const bool horizontal = fOrientation == 2;
  const int preview = fSelection == 1 ? (horizontal ? 25685 : 25684) : (horizontal ? 25683 : 25682);
  // Both selectors end here, so an unchanged picture is not loaded again.
  if (preview == fPreviewId) return;
  fPreview.SetBitmap(static_cast<uint32_t>(preview));
  fPreviewId = preview;
}

void RTypeDlg::OnOK() {
  COleDateTime day;
  // Without a readable selection the earlier start date stays.
  if (fCalendar.m_hWnd && fCalendar.GetCurSel(day)) {
    std::snprintf(fStartDate.fYearText, sizeof fStartDate.fYearText, "%d", day.GetYear());
    fStartDate.fMonth = static_cast<uint16_t>(day.GetMonth() - 1);
  }
  SendStep(fConstruction != picker::kReadyMade ? picker::kStepFinish : picker::kStepCustomize, 0);
}

void RTypeDlg::OnCancel() { SendStep(picker::kStepConstruction, 1); }
