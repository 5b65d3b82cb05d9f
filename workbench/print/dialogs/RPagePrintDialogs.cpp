/*
 * Adds the options of the individual project kinds to the plain-preview dialog: poster size,
 * mirror image, card side and titles. Options travel from control to member in DoDataExchange, and
 * from member to settings in StorePrintPrefs or SetPrintPrefs. As the base exchange calls
 * SetPrintPrefs before the derived controls are read, handlers and exchanges here take care to
 * update members or settings themselves.
 */
#include "RPagePrintDialogs.h"

#include "RPrintPrefs.h"
#include "RProject.h"
#include "RResourceManager.h"
#include "mfc/DataExchange.h"
#include "win/commctrl.h"

namespace {

constexpr int kPosterLabelId = 2018;
constexpr int kTransferLabelId = 1195;
constexpr int kMirrorLabelId = 1227;

// Hides the control and also disables it, so that it cannot be reached by keyboard either; an id
// missing from the template is ignored.
void HideAndDisable(CWnd& dialog, int id) {
  if (CWnd* control = dialog.GetDlgItem(id)) {
    control->ShowWindow(SW_HIDE);
    control->EnableWindow(FALSE);
  }
}

}  // namespace

// Index 2 gives a side of 3 and so 9 tiles; -1 counts as 0 and gives 1.
int32_t PosterTileCount(int32_t index) {
  const int32_t side = (index < 0 ? 0 : index) + 1;
  return side * side;
}

void SetTitleFromString(CWnd& dialog, uint32_t stringId) {
  dialog.SetWindowText(RResourceManager::GetResourceManager().GetResourceString(stringId).GetBuffer());
}

BEGIN_MESSAGE_MAP(RSignPrintDialog, RStandardPreviewPrintDialog)
  ON_CBN_SELCHANGE(RSignPrintDialog::kPosterListId, &RSignPrintDialog::OnPosterChanged)
  ON_BN_CLICKED(RSignPrintDialog::kMirrorCheckId, &RSignPrintDialog::OnMirrorClicked)
  ON_NOTIFY(NM_CLICK, kMirrorLabelId, &RSignPrintDialog::OnMirrorLabel)
  ON_NOTIFY(NM_DBLCLK, kMirrorLabelId, &RSignPrintDialog::OnMirrorLabel)
END_MESSAGE_MAP()

void RSignPrintDialog::SetPrintPrefs(RPrintPrefs* prefs) {
  RStandardPreviewPrintDialog::SetPrintPrefs(prefs);
  if (prefs == nullptr) return;
  prefs->m_PosterSizeIndex = m_PosterSizeIndex;
  // Mirror runs the other way from poster size: the settings supply the value, and the DDX_Check
  // that follows in DoDataExchange shows it or replaces it from the check box.
  m_Mirror = prefs->m_fMirrorImage ? 1 : 0;
  prefs->m_TileCount = PosterTileCount(m_PosterSizeIndex);
}

void RSignPrintDialog::StorePrintPrefs(RPrintPrefs& prefs) {
  RStandardPreviewPrintDialog::StorePrintPrefs(prefs);
  prefs.m_PosterSizeIndex = m_PosterSizeIndex;
  prefs.m_fMirrorImage = m_Mirror != 0;
  prefs.m_TileCount = PosterTileCount(m_PosterSizeIndex);
}

void RSignPrintDialog::DoDataExchange(CDataExchange* dx) {
  RStandardPreviewPrintDialog::DoDataExchange(dx);
  DDX_Check(dx, kMirrorCheckId, m_Mirror);
  DDX_CBIndex(dx, kPosterListId, m_PosterSizeIndex);
  // A list without a selection yields -1, which is taken as the first size.
  if (m_PosterSizeIndex < 0) m_PosterSizeIndex = 0;
  DDX_Control(dx, kPosterLabelId, m_PosterLabel);
  DDX_Control(dx, kTransferLabelId, m_TransferLabel);
  DDX_Control(dx, kMirrorLabelId, m_MirrorLabel);
}

BOOL RSignPrintDialog::OnInitDialog() {
  RStandardPreviewPrintDialog::OnInitDialog();
  // Selects the entry explicitly once the base initialisation has run.
  SendDlgItemMessage(kPosterListId, CB_SETCURSEL, static_cast<WPARAM>(m_PosterSizeIndex));
  for (int id : {kPosterLabelId, kTransferLabelId, kMirrorLabelId}) UseTextFont(id);
  // This project type gets its own title and loses the mirror and transfer controls, while the
  // poster list remains.
  if (GetProject().GetProjectType() == kOnlineCardType) {
    SetTitleFromString(*this, 27871);
    for (int id : {kMirrorCheckId, kTransferLabelId, kMirrorLabelId}) HideAndDisable(*this, id);
  }
  return TRUE;
}

void RSignPrintDialog::OnPosterChanged() {
  // The selection is read directly because the exchange inside UpdatePreview passes the member to
  // the settings before DDX_CBIndex reads the list. Without this the preview would use the
  // previous size.
  const LRESULT selection = SendDlgItemMessage(kPosterListId, CB_GETCURSEL);
  m_PosterSizeIndex = selection >= 0 ? static_cast<int>(selection) : 0;
  UpdatePreview(false);
}

void RSignPrintDialog::OnMirrorClicked() {
  m_Mirror = m_Mirror != 0 ? 0 : 1;
  UpdatePreview(false);
}

void RSignPrintDialog::OnMirrorLabel(NMHDR*, LRESULT* result) {
  *result = 0;
  // The check box must change along with the member, since the exchange in UpdatePreview reads the
  // box back. If the member is 0, the box is checked and the member becomes 1.
  CheckDlgButton(kMirrorCheckId, m_Mirror != 0 ? BST_UNCHECKED : BST_CHECKED);
  m_Mirror = m_Mirror != 0 ? 0 : 1;
  UpdatePreview(false);
}

BEGIN_MESSAGE_MAP(RCalendarPrintDialog, RStandardPreviewPrintDialog)
  ON_CBN_SELCHANGE(RSignPrintDialog::kPosterListId, &RCalendarPrintDialog::OnPosterChanged)
END_MESSAGE_MAP()

void RCalendarPrintDialog::StorePrintPrefs(RPrintPrefs& prefs) {
  // This dialog has no SetPrintPrefs override, so its poster size reaches the settings through
  // this method and not with each exchange.
  RStandardPreviewPrintDialog::StorePrintPrefs(prefs);
  prefs.m_PosterSizeIndex = m_PosterSizeIndex;
  prefs.m_TileCount = PosterTileCount(m_PosterSizeIndex);
}

void RCalendarPrintDialog::DoDataExchange(CDataExchange* dx) {
  RStandardPreviewPrintDialog::DoDataExchange(dx);
  DDX_CBIndex(dx, RSignPrintDialog::kPosterListId, m_PosterSizeIndex);
  if (m_PosterSizeIndex < 0) m_PosterSizeIndex = 0;
}

BOOL RCalendarPrintDialog::OnInitDialog() {
  RStandardPreviewPrintDialog::OnInitDialog();
  SendDlgItemMessage(RSignPrintDialog::kPosterListId, CB_SETCURSEL, static_cast<WPARAM>(m_PosterSizeIndex));
  UseTextFont(kPosterLabelId);
  return TRUE;
}

void RCalendarPrintDialog::OnPosterChanged() {
  const LRESULT selection = SendDlgItemMessage(RSignPrintDialog::kPosterListId, CB_GETCURSEL);
  m_PosterSizeIndex = selection >= 0 ? static_cast<int>(selection) : 0;
}

BOOL RCertificatePrintDialog::OnInitDialog() {
  RStandardPreviewPrintDialog::OnInitDialog();
  const int32_t category = GetProject().GetCategory();
  // Categories other than these two keep the title of the dialog template.
  if (category == 4) SetTitleFromString(*this, 27872);
  if (category == 1) SetTitleFromString(*this, 27873);
  return TRUE;
}

BOOL RLetterheadPrintDialog::OnInitDialog() {
  RStandardPreviewPrintDialog::OnInitDialog();
  if (GetProject().GetProjectType() == 19) SetTitleFromString(*this, 7502);
  return TRUE;
}

BEGIN_MESSAGE_MAP(RHalfPageCardPrintDialog, RStandardPreviewPrintDialog)
  ON_BN_CLICKED(RHalfPageCardPrintDialog::kOutsideRadioId, &RHalfPageCardPrintDialog::OnSideClicked)
  ON_BN_CLICKED(RHalfPageCardPrintDialog::kInsideRadioId, &RHalfPageCardPrintDialog::OnSideClicked)
END_MESSAGE_MAP()

void RHalfPageCardPrintDialog::StorePrintPrefs(RPrintPrefs& prefs) {
  RStandardPreviewPrintDialog::StorePrintPrefs(prefs);
  prefs.m_Side = m_Side;
}

void RHalfPageCardPrintDialog::DoDataExchange(CDataExchange* dx) {
  RStandardPreviewPrintDialog::DoDataExchange(dx);
  DDX_Radio(dx, kOutsideRadioId, m_Side);
  // No chosen radio button gives -1, which counts as the first side.
  if (m_Side < 0) m_Side = 0;
  // The base exchange finished before the radio buttons were read, so the settings are stored
  // again to include the new side.
  if (GetPrintPrefs() != nullptr) StorePrintPrefs(*GetPrintPrefs());
}

BOOL RHalfPageCardPrintDialog::OnInitDialog() {
  // Must precede the base call, whose initial exchange selects the radio button from this member.
  // A stored side other than 1 becomes 0.
  if (GetPrintPrefs() != nullptr) m_Side = GetPrintPrefs()->m_Side == 1 ? 1 : 0;
  RStandardPreviewPrintDialog::OnInitDialog();
  const int32_t type = GetProject().GetProjectType();
  if ((type >= 15 && type <= 18) || (type >= 77 && type <= 80)) SetTitleFromString(*this, 7510);
  return TRUE;
}

void RHalfPageCardPrintDialog::OnSideClicked() {
  const int before = m_Side;
  UpdateData(TRUE);
  // Clicking the side already chosen does not render again. Neither does a click while the copy
  // count is invalid, as the exchange then stops before reading the radio buttons.
  if (m_Side != before) UpdatePreview(false);
}
