/*
 * Adds the choice of paper feed to the preview print dialog. The dialog works on its own copies of
 * the feed position, side and variant, which SetPrintPrefs loads and StorePrintPrefs writes back.
 * The change button runs the feed dialog of the derived class on these copies: OK stores them and
 * then refreshes the picture and preview, anything else puts the old ones back. The envelope and
 * half sheet classes supply the picture and the feed dialog.
 */
#include "RFeedPrintDialogs.h"

#include "FeedDialogBitmaps.h"
#include "FeedPositions.h"
#include "RFeedPositionDialogs.h"
#include "RPrintPrefs.h"
#include "RProject.h"
#include "mfc/DataExchange.h"

namespace {

constexpr int32_t kCutOutEnvelopeType = 27;
constexpr int32_t kCutOutEnvelopeFeed = 6;
constexpr UINT kFrameBitmap = 22053;

}  // namespace

RFeedPrintDialog::RFeedPrintDialog(UINT templateId, RProject& project, RPrintPrefs& prefs, int32_t feedPosition,
                                   const RControls& controls)
    : RStandardPreviewPrintDialog(templateId, project, prefs), m_FeedPosition(feedPosition), m_Controls(controls) {}

void RFeedPrintDialog::SetPrintPrefs(RPrintPrefs* prefs) {
  RStandardPreviewPrintDialog::SetPrintPrefs(prefs);
  // Without settings the members keep their present values.
  if (prefs == nullptr) return;
  m_FeedPosition = prefs->m_FeedPosition;
  m_Side = prefs->m_Side;
  m_FeedVariant = prefs->m_fFeedVariant ? 1 : 0;
}

void RFeedPrintDialog::StorePrintPrefs(RPrintPrefs& prefs) {
  RStandardPreviewPrintDialog::StorePrintPrefs(prefs);
  prefs.m_FeedPosition = m_FeedPosition;
  prefs.m_Side = m_Side;
  prefs.m_fFeedVariant = m_FeedVariant != 0;
}

void RFeedPrintDialog::DoDataExchange(CDataExchange* dx) {
  RStandardPreviewPrintDialog::DoDataExchange(dx);
  // For this project type the feed is fixed, whatever the settings held. It is set before the
  // store below so that the settings receive it too.
  if (GetProject().GetProjectType() == kCutOutEnvelopeType) m_FeedPosition = kCutOutEnvelopeFeed;
  // The first exchange attaches the member to its window; later ones find it attached and leave
  // it.
  DDX_Control(dx, m_Controls.change, m_ChangeButton);
  DDX_Control(dx, m_Controls.label, m_Label);
  // Runs in both directions of the exchange, so filling the controls writes to the settings as
  // well.
  if (GetPrintPrefs() != nullptr) StorePrintPrefs(*GetPrintPrefs());
}

void RFeedPrintDialog::ShowFeedPicture() { ShowMappedBitmap(*this, m_Controls.picture, GetFeedPicture()); }

BOOL RFeedPrintDialog::OnInitDialog() {
  RStandardPreviewPrintDialog::OnInitDialog();
  m_ChangeButton.LoadBitmaps(22269, 22267, 22268, -1, -1);
  ShowMappedBitmap(*this, m_Controls.frame, kFrameBitmap);
  ShowFeedPicture();
  UseTextFont(m_Controls.label);
  if (GetProject().GetProjectType() == kCutOutEnvelopeType) {
    // The exchange would overwrite a new choice anyway, as the feed of this type is fixed.
    if (CWnd* change = GetDlgItem(m_Controls.change)) change->EnableWindow(FALSE);
  }
  return TRUE;
}

void RFeedPrintDialog::UpdatePreview() {
  // A feed without a picture gives 0, which clears the old one.
  ShowFeedPicture();
  UpdatePreview(true);
  RenameCancelToClose();
}

BOOL RFeedPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == m_Controls.change) {
    // The side is not saved, because the feed dialogs get no pointer to it.
    const int32_t position = m_FeedPosition, variant = m_FeedVariant;
    if (RunFeedDialog()) {
      // Stored before the refresh, so the settings are up to date when the preview is drawn.
      if (GetPrintPrefs() != nullptr) StorePrintPrefs(*GetPrintPrefs());
      UpdatePreview();
    } else {
      // The feed dialog changes the values as the user clicks; a cancel takes none.
      m_FeedPosition = position;
      m_FeedVariant = variant;
    }
    return TRUE;
  }
  return RStandardPreviewPrintDialog::OnCommand(wParam, lParam);
}

REnvelopePrintDialog::REnvelopePrintDialog(RProject& project, RPrintPrefs& prefs)
    : RFeedPrintDialog(kTemplate, project, prefs, RPrintPrefs::kDefaultFeedPosition, {1015, 1016, kChangeId, 1193}) {}

uint32_t REnvelopePrintDialog::GetFeedPicture() const { return feed::EnvelopePicture(m_FeedPosition, m_FeedVariant != 0); }

bool REnvelopePrintDialog::RunFeedDialog() {
  // The variant serves as the side that is up: non-zero means the stamp side.
  RFeedPositionDialog dialog(&m_FeedPosition, &m_FeedVariant);
  return dialog.DoModal() == IDOK;
}

RStatementPrintDialog::RStatementPrintDialog(RProject& project, RPrintPrefs& prefs)
    : RFeedPrintDialog(kTemplate, project, prefs, 0, {1251, 1250, kChangeId, 1252}) {}

// When the settings hold the default feed position, the dialog keeps the one it had, at first 0
// from the constructor. The side and the variant are still taken from the settings.
void RStatementPrintDialog::SetPrintPrefs(RPrintPrefs* prefs) {
  const int32_t own = m_FeedPosition;
  RFeedPrintDialog::SetPrintPrefs(prefs);
  if (prefs != nullptr && prefs->m_FeedPosition == RPrintPrefs::kDefaultFeedPosition) m_FeedPosition = own;
}

uint32_t RStatementPrintDialog::GetFeedPicture() const { return feed::StatementPicture(m_FeedPosition); }

bool RStatementPrintDialog::RunFeedDialog() {
  // Only the position is passed, so the variant stays as it was.
  RStatementFeedPositionDialog dialog(&m_FeedPosition);
  return dialog.DoModal() == IDOK;
}
