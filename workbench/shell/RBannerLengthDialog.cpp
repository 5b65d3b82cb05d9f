/*
 * Edits a banner's length and its two margins on a copy of the panel's configuration. Margins are
 * edited as whole user units and turned back into local units on OK, while the length is exchanged
 * only when the custom-length box is checked. Toggling the box makes the data exchange recompute
 * the length from the margins it has just read. The registered editor copies the configuration out
 * only after IDOK.
 */
#include "RBannerLengthDialog.h"

#include <cmath>
#include <cstdio>

#include "GeometryUnits.h"
#include "RBannerPanel.h"
#include "RLabelFont.h"
#include "mfc/DataExchange.h"
#include "win/controls.h"

namespace {

constexpr UINT kTemplate = 1560;
constexpr UINT kBackground = 10004;
constexpr int kLeftMargin = 1001, kRightMargin = 1004, kCustomLength = 1006, kLength = 1011;
constexpr int kLengthLabel = 1007, kSheetsLabel = 1008;
constexpr int kFontControls[] = {1000, 1003, 1002, 1005, 1006, 1007, 1008};
constexpr int kMaxMargin = 40;

// The user's measurement unit is the inch: the conversions between it and inches are
// exact inverses.
float InchesToUserUnits(float inches) { return inches; }
float UserUnitsToInches(float units) { return units; }

// Fractions are dropped before and after the conversion, so a margin worth 1.9 inches is edited as
// 1.
int MarginInUserUnits(float localUnits) {
  const float inches = std::trunc(localUnits) * kInchesPerLocalUnit;
  return shared::detail::TruncateToInteger<int>(InchesToUserUnits(inches));
}

float MarginInLocalUnits(int userUnits) {
  return static_cast<float>(InchesToLocalUnitsRounded(UserUnitsToInches(static_cast<float>(userUnits))));
}

}  // namespace

BEGIN_MESSAGE_MAP(RBannerLengthDialog, RBitmapBackDlg)
  ON_BN_CLICKED(kCustomLength, &RBannerLengthDialog::OnCustomLength)
END_MESSAGE_MAP()

RBannerLengthDialog::RBannerLengthDialog(RBannerPanel* panel, CWnd* parent)
    : RBitmapBackDlg(kTemplate, kBackground, parent),
      m_Configuration(panel->GetBannerConfiguration()),
      m_pPanel(panel),
      m_Length(m_Configuration.customLength),
      m_LeftMargin(MarginInUserUnits(m_Configuration.firstMargin)),
      m_RightMargin(MarginInUserUnits(m_Configuration.secondMargin)),
      m_fCustomLength(m_Configuration.customLengthFlag) {}

void RBannerLengthDialog::RegisterAsLengthEditor() {
  RBannerPanel::SetLengthEditor([](RBannerPanel& panel, RBannerConfiguration& config) {
    RBannerLengthDialog dialog(&panel);
    if (dialog.DoModal() != IDOK) return false;
    config = dialog.GetConfiguration();
    return true;
  });
}

BOOL RBannerLengthDialog::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  if (framework::CreateLabelFont(m_DialogFont)) {
    for (int id : kFontControls) {
      if (CWnd* control = GetDlgItem(id)) control->SetFont(&m_DialogFont);
    }
  }
  // Tied to their controls by the data exchange of the dialog's initialisation.
  m_OkButton.LoadBitmaps(22206, 22204, 22205);
  m_OkButton.SetDisplayOptions(true, false);
  m_CancelButton.LoadBitmaps(22212, 22210, 22211);
  m_CancelButton.SetDisplayOptions(true, false);
  UpdateEnabling();
  return TRUE;
}

// Takes the margins from the dialog's members, not from the configuration, so the bound follows
// what the user has typed.
int32_t RBannerLengthDialog::MinimumLength() const {
  return m_Configuration.GetMinimumLength(m_LeftMargin, m_RightMargin, m_pPanel->GetPaperLengthInInches());
}

void RBannerLengthDialog::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_OkButton);
  DDX_Control(dx, IDCANCEL, m_CancelButton);
  // The margins are exchanged before the box and the length, because both bounds of the length are
  // worked out from them.
  DDX_Text(dx, kLeftMargin, m_LeftMargin);
  DDV_MinMaxInt(dx, m_LeftMargin, 0, kMaxMargin);
  DDX_Text(dx, kRightMargin, m_RightMargin);
  DDV_MinMaxInt(dx, m_RightMargin, 0, kMaxMargin);
  int checked = m_fCustomLength;
  DDX_Check(dx, kCustomLength, checked);
  // When the controls are being filled, the value is the member's own; it differs when reading
  // after the box was toggled. Either way of toggling resets the length to the minimum and writes
  // it into the edit field, so the exchange below reads that number and not an old text.
  if (static_cast<uint8_t>(checked != 0) != m_fCustomLength) {
    m_fCustomLength = checked != 0;
    m_Length = MinimumLength();
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_Length);
    SetDlgItemText(kLength, text);
  }
  // With the box clear, the length field is neither read nor checked, so leftover text in it
  // cannot block OK.
  if (m_fCustomLength) {
    DDX_Text(dx, kLength, m_Length);
    DDV_MinMaxInt(dx, m_Length, MinimumLength(),
                  m_Configuration.GetMaximumLength(m_LeftMargin, m_RightMargin, m_pPanel->GetPaperLengthInInches()));
  }
}

void RBannerLengthDialog::OnCustomLength() { UpdateEnabling(); }

void RBannerLengthDialog::UpdateEnabling() {
  UpdateData(TRUE);
  // The box is asked directly because m_fCustomLength may lag behind: a margin out of range stops
  // the exchange before the box is read.
  const BOOL enable = ::SendMessageA(::GetDlgItem(m_hWnd, kCustomLength), BM_GETCHECK, 0, 0) == BST_CHECKED;
  for (int id : {kLengthLabel, kLength, kSheetsLabel}) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
  }
}

void RBannerLengthDialog::OnOK() {
  // A refused value keeps the dialog open and the configuration untouched.
  if (!UpdateData(TRUE)) return;
  // EndDialog only tells the modal loop to finish, so the members can still be used below.
  EndDialog(IDOK);
  m_Configuration.customLength = m_Length;
  m_Configuration.firstMargin = MarginInLocalUnits(m_LeftMargin);
  m_Configuration.secondMargin = MarginInLocalUnits(m_RightMargin);
  m_Configuration.customLengthFlag = m_fCustomLength;
}

void RBannerLengthDialog::OnCancel() { EndDialog(0); }
