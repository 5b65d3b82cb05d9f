/*
 * Asks for the measurements, counts and name of a label sheet and turns them into a project
 * record. DoDataExchange moves values between the controls and the public fields and stops an OK
 * while one is out of range; GetLabelDefinition then builds the record from those fields.
 * AcceptsLabelCount needs no dialog window, so records read from files can be held to the same
 * kind of count check.
 */
#include "RNewLabelDlg.h"

#include "RProjectTypeList.h"
#include "StringIds.h"
#include "mfc/DataExchange.h"
#include "mfc/Exceptions.h"
#include "mfc/MessageBox.h"
#include "win/controls.h"

namespace {

constexpr UINT kTemplate = 1703;
constexpr int kLeftOffset = 1000, kTopOffset = 1001, kHorizontalPitch = 1002, kVerticalPitch = 1003,
              kLabelWidth = 1004, kLabelHeight = 1005, kLabelName = 1006, kLaser = 1008, kLabelsAcross = 1018,
              kLabelsDown = 1019;
constexpr EProjType kLabelType = 43;
constexpr int kMaxNameLength = 44;
constexpr UINT kNameMissingMessage = kStrNameMissingMessage;

// A measurement with its limits. The upper limits are those of a sheet that the picker
// accepts back (RSheetLayout::IsValid), so that no file is written that is never offered.
void ExchangeInches(CDataExchange* dx, int control, float& value, double lowest, double highest) {
  // The range check has to follow its own transfer directly, because a failed check returns the
  // user to the control exchanged last.
  DDX_Text(dx, control, value);
  DDV_MinMaxDouble(dx, value, lowest, highest);
}

}  // namespace

RNewLabelDlg::RNewLabelDlg(CWnd* parent) : CDialog(kTemplate, parent) {}

BOOL RNewLabelDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ::SendMessageA(::GetDlgItem(m_hWnd, kLaser), BM_SETCHECK, BST_CHECKED, 0);
  return TRUE;
}

// Runs in both directions. The label sizes and counts start at 0, below their lower limits, so the
// user must fill them in before OK is accepted.
void RNewLabelDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  ExchangeInches(dx, kTopOffset, fTopOffset, 0.0, 9.99);
  ExchangeInches(dx, kLeftOffset, fLeftOffset, 0.0, 15.99);
  ExchangeInches(dx, kHorizontalPitch, fHorizontalPitch, 0.0, 19.99);
  ExchangeInches(dx, kVerticalPitch, fVerticalPitch, 0.0, 10.99);
  ExchangeInches(dx, kLabelWidth, fLabelWidth, 0.001, 19.99);
  ExchangeInches(dx, kLabelHeight, fLabelHeight, 0.001, 19.99);
  DDX_Text(dx, kLabelsAcross, fLabelsAcross);
  DDV_MinMaxUInt(dx, fLabelsAcross, 1, 99);
  DDX_Text(dx, kLabelsDown, fLabelsDown);
  DDV_MinMaxUInt(dx, fLabelsDown, 1, 99);
  DDX_Text(dx, kLabelName, fLabelName);
  DDV_MaxChars(dx, fLabelName, kMaxNameLength);
  // A record without a name is refused wherever it is read.
  if (dx->m_bSaveAndValidate && fLabelName.IsEmpty()) {
    AfxMessageBox(kNameMissingMessage, MB_OK | MB_ICONEXCLAMATION);
    // Fail throws, so nothing after it runs and the dialog stays open.
    dx->Fail();
  }
  fLaserPaper = static_cast<int>(::SendMessageA(::GetDlgItem(m_hWnd, kLaser), BM_GETCHECK, 0, 0));
}

// Meant for after an accepted OK, when the fields have passed their checks. 3 across and 10 down
// give a maximum of 30 items; the largest sheet, 99 by 99, gives 9801, which still fits the 16-bit
// count.
RProjectParams RNewLabelDlg::GetLabelDefinition() const {
  RProjectParams params(kLabelType, 0, 0, GetProjectTypeList().FindByType(kLabelType));
  RProjInfo& info = params.fProjInfo;
  info.fDisplayName = RMBCString(fLabelName.GetString());
  RSheetLayout& sheet = info.fSheetLayout;
  sheet.fItemSize = RRealSize(fLabelWidth, fLabelHeight);
  sheet.fColumns = static_cast<int32_t>(fLabelsAcross);
  sheet.fRows = static_cast<int32_t>(fLabelsDown);
  sheet.fItemPitch = RRealSize(fHorizontalPitch, fVerticalPitch);
  sheet.fFirstItemOffset = RRealPoint(fLeftOffset, fTopOffset);
  info.fMaxItemCount = static_cast<uint16_t>(fLabelsAcross * fLabelsDown);
  return params;
}

bool RNewLabelDlg::AcceptsLabelCount(const RProjInfo& info) {
  const RSheetLayout& sheet = info.fSheetLayout;
  // No dialog stands behind this exchange; TRUE makes the check act as on saving, where a refusal
  // throws.
  CDataExchange checks(nullptr, TRUE);
  try {
    DDV_MinMaxInt(&checks, info.fMaxItemCount, 1, sheet.fColumns * sheet.fRows);
  } catch (CUserException* refused) {
    refused->Delete();
    return false;
  }
  return true;
}
