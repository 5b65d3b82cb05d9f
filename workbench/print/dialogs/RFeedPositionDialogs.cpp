/*
 * Runs two modal dialogs that write through the caller's pointers at each click, so the caller
 * must keep the old values to undo a cancel, and the values must outlive the dialog. In the
 * envelope dialog a click on a placement or switch rebuilds the position from the old one with one
 * part changed, and UpdateButtons then brings pictures, pressed button and switches in line with
 * the values. The half sheet dialog has no switches and takes the position straight from the
 * button.
 */
#include "RFeedPositionDialogs.h"

#include "FeedDialogBitmaps.h"
#include "FeedPositions.h"
#include "RLabelFont.h"
#include "mfc/DataExchange.h"
#include "win/commctrl.h"

namespace {

constexpr int kEnvelopeFrameIds[6] = {1002, 1007, 1009, 1011, 1013, 1015};
constexpr int kStatementFrameIds[3] = {1002, 1007, 1009};
constexpr int kRotateLabelId = 1229;
constexpr int kMoveLabelId = 1230;
constexpr int kStampLabelId = 1231;
constexpr int kFlapLabelId = 1232;
constexpr int kPromptId = 1202;
constexpr UINT kFrameBitmap = 22053;

// Attaches the button objects to windows the template has already made, so it can run only once
// the dialog's controls exist, as in OnInitDialog.
void LoadOkCancel(RBitmapButton& ok, RBitmapButton& cancel, CWnd& dialog) {
  if (CWnd* button = dialog.GetDlgItem(IDOK)) ok.SubclassWindow(button->GetSafeHwnd());
  if (CWnd* button = dialog.GetDlgItem(IDCANCEL)) cancel.SubclassWindow(button->GetSafeHwnd());
  ok.LoadBitmaps(22206, 22204, 22205, -1, -1);
  cancel.LoadBitmaps(22212, 22210, 22211, -1, -1);
}

// Sets only the pressed look; BM_SETSTATE sends no BN_CLICKED, so calling this while handling a
// click does not start another.
void SetPressed(CWnd& dialog, int id, bool pressed) { dialog.SendDlgItemMessage(id, BM_SETSTATE, pressed ? 1 : 0); }

bool IsPressed(const CWnd& dialog, int id) {
  return (const_cast<CWnd&>(dialog).SendDlgItemMessage(id, BM_GETSTATE) & BST_PUSHED) != 0;
}

}  // namespace

// The labels answer NM_DBLCLK like NM_CLICK, so a quick second click on a switch label counts as
// well.
BEGIN_MESSAGE_MAP(RFeedPositionDialog, RBitmapBackDlg)
  ON_BN_CLICKED(RFeedPositionDialog::kRotateCheckId, &RFeedPositionDialog::OnRotateClicked)
  ON_BN_CLICKED(RFeedPositionDialog::kMoveCheckId, &RFeedPositionDialog::OnMoveClicked)
  ON_BN_CLICKED(RFeedPositionDialog::kStampRadioId, &RFeedPositionDialog::OnStampSide)
  ON_BN_CLICKED(RFeedPositionDialog::kFlapRadioId, &RFeedPositionDialog::OnFlapSide)
  ON_NOTIFY(NM_CLICK, kRotateLabelId, &RFeedPositionDialog::OnRotateLabel)
  ON_NOTIFY(NM_DBLCLK, kRotateLabelId, &RFeedPositionDialog::OnRotateLabel)
  ON_NOTIFY(NM_CLICK, kMoveLabelId, &RFeedPositionDialog::OnMoveLabel)
  ON_NOTIFY(NM_DBLCLK, kMoveLabelId, &RFeedPositionDialog::OnMoveLabel)
  ON_NOTIFY(NM_CLICK, kStampLabelId, &RFeedPositionDialog::OnStampLabel)
  ON_NOTIFY(NM_DBLCLK, kStampLabelId, &RFeedPositionDialog::OnStampLabel)
  ON_NOTIFY(NM_CLICK, kFlapLabelId, &RFeedPositionDialog::OnFlapLabel)
  ON_NOTIFY(NM_DBLCLK, kFlapLabelId, &RFeedPositionDialog::OnFlapLabel)
END_MESSAGE_MAP()

RFeedPositionDialog::RFeedPositionDialog(int32_t* position, int32_t* stampSideUp)
    : RBitmapBackDlg(kTemplate, 10004, nullptr), m_pPosition(position), m_pStampSideUp(stampSideUp) {}

// Position 25 with the stamp side up is cell 21 and so column 3. A position without a cell can
// give -1 here, which EnvelopePosition takes as column 0.
int32_t RFeedPositionDialog::Column() const { return feed::EnvelopeCell(*m_pPosition, *m_pStampSideUp != 0) % 6; }

// Asks the buttons themselves, not the stored position, so it reports what is on screen.
int32_t RFeedPositionDialog::GetPressedPlacement() const {
  for (int32_t j = 0; j < 6; ++j) {
    if (IsPressed(*this, kPlacementIds[j])) return j;
  }
  return -1;
}

BOOL RFeedPositionDialog::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  // The font is a member because SetFont does not copy it: it must live as long as the controls
  // use it.
  framework::CreateLabelFont(m_Font);
  const int labelIds[5] = {kRotateLabelId, kMoveLabelId, kStampLabelId, kFlapLabelId, kPromptId};
  for (int i = 0; i < 5; ++i) {
    if (CWnd* label = GetDlgItem(labelIds[i])) m_Labels[i].SubclassWindow(label->GetSafeHwnd());
  }
  for (int id : {kRotateCheckId, kMoveCheckId, kStampRadioId, kFlapRadioId, kPromptId, kRotateLabelId, kMoveLabelId,
                 kStampLabelId, kFlapLabelId}) {
    if (CWnd* control = GetDlgItem(id)) control->SetFont(&m_Font);
  }
  LoadOkCancel(m_OkButton, m_CancelButton, *this);
  for (int id : kEnvelopeFrameIds) ShowMappedBitmap(*this, id, kFrameBitmap);
  // Comes last, when the controls are set up, and gives the placement buttons their first
  // pictures.
  UpdateButtons();
  return TRUE;
}

void RFeedPositionDialog::UpdateButtons() {
  const bool stamp = *m_pStampSideUp != 0;
  const int32_t cell = feed::EnvelopeCell(*m_pPosition, stamp);
  // The row stands for the switches and the side. Position 9 is cell 7 with the stamp side up, row
  // 1 and column 1; with the flap side up it is cell 31, row 5 and the same column.
  const int32_t row = cell / 6, column = cell % 6;
  for (int32_t j = 0; j < 6; ++j) {
    // Each button shows its own column with the current switches: in row 1 the six buttons stand
    // for positions 8 to 13.
    m_Pictures[j] = feed::EnvelopePicture(feed::EnvelopeCellPosition(row * 6 + j), stamp);
    ShowButtonBitmap(*this, kPlacementIds[j], m_Pictures[j]);
  }
  // At most one button ends up pressed, and none when the column is -1.
  for (int32_t j = 0; j < 6; ++j) SetPressed(*this, kPlacementIds[j], j == column);
  // Sends the values to the check boxes and radio buttons through DoDataExchange; without a window
  // there is nothing to update.
  if (GetSafeHwnd() != nullptr) UpdateData(FALSE);
}

void RFeedPositionDialog::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  int rotated = feed::IsRotated(*m_pPosition) ? 1 : 0;
  int moved = feed::IsMoved(*m_pPosition) ? 1 : 0;
  // On saving only the side is read back, because the click handlers have already put both
  // switches into the position.
  if (!dx->m_bSaveAndValidate) {
    CheckDlgButton(kRotateCheckId, rotated ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kMoveCheckId, moved ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(kStampRadioId, kFlapRadioId, *m_pStampSideUp != 0 ? kStampRadioId : kFlapRadioId);
  } else {
    *m_pStampSideUp = IsDlgButtonChecked(kFlapRadioId) == BST_CHECKED ? 0 : 1;
  }
}

// Takes clicks on the placement buttons before the message map sees them. Other commands must go
// on to the base class, or the handlers for the switches and the side would not run.
BOOL RFeedPositionDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    for (int32_t j = 0; j < 6; ++j) {
      // Id 1008 is button 2: with position 9, which is moved but not rotated, the new position is
      // 10.
      if (LOWORD(wParam) != kPlacementIds[j]) continue;
      *m_pPosition = feed::EnvelopePosition(j, feed::IsMoved(*m_pPosition), feed::IsRotated(*m_pPosition),
                                            *m_pStampSideUp != 0);
      UpdateButtons();
      return TRUE;
    }
  }
  return RBitmapBackDlg::OnCommand(wParam, lParam);
}

// The column and the move switch are read from the old position before it is replaced. Turning on
// rotation at position 9 gives cell 1 + 6 + 12 = 19, position 23.
void RFeedPositionDialog::OnRotateClicked() {
  *m_pPosition = feed::EnvelopePosition(Column(), feed::IsMoved(*m_pPosition),
                                        IsDlgButtonChecked(kRotateCheckId) == BST_CHECKED, *m_pStampSideUp != 0);
  UpdateButtons();
}

// Works like OnRotateClicked with the other switch: turning on the move at position 1 gives cell
// 7, position 9.
void RFeedPositionDialog::OnMoveClicked() {
  *m_pPosition = feed::EnvelopePosition(Column(), IsDlgButtonChecked(kMoveCheckId) == BST_CHECKED,
                                        feed::IsRotated(*m_pPosition), *m_pStampSideUp != 0);
  UpdateButtons();
}

// The position stays as it is, since both sides share the same positions; only the pictures
// change.
void RFeedPositionDialog::OnStampSide() {
  *m_pStampSideUp = 1;
  UpdateButtons();
}

void RFeedPositionDialog::OnFlapSide() {
  *m_pStampSideUp = 0;
  UpdateButtons();
}

// CheckDlgButton sends no click, so the label handlers must call the click handler themselves
// after this.
void RFeedPositionDialog::Toggle(int checkId) {
  CheckDlgButton(checkId, IsDlgButtonChecked(checkId) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
}

void RFeedPositionDialog::OnRotateLabel(NMHDR*, LRESULT* result) {
  *result = 0;
  Toggle(kRotateCheckId);
  OnRotateClicked();
}

void RFeedPositionDialog::OnMoveLabel(NMHDR*, LRESULT* result) {
  *result = 0;
  Toggle(kMoveCheckId);
  OnMoveClicked();
}

void RFeedPositionDialog::OnStampLabel(NMHDR*, LRESULT* result) {
  *result = 0;
  // With this side already chosen there is nothing to change, so the redraw is skipped.
  if (IsDlgButtonChecked(kStampRadioId) == BST_CHECKED) return;
  CheckRadioButton(kStampRadioId, kFlapRadioId, kStampRadioId);
  OnStampSide();
}

void RFeedPositionDialog::OnFlapLabel(NMHDR*, LRESULT* result) {
  *result = 0;
  if (IsDlgButtonChecked(kFlapRadioId) == BST_CHECKED) return;
  CheckRadioButton(kStampRadioId, kFlapRadioId, kFlapRadioId);
  OnFlapSide();
}

RStatementFeedPositionDialog::RStatementFeedPositionDialog(int32_t* position)
    : RBitmapBackDlg(kTemplate, 10004, nullptr), m_pPosition(position) {}

// Counts buttons from 0 in the order of kPlacementIds; -1 when none is pressed.
int32_t RStatementFeedPositionDialog::GetPressedPlacement() const {
  for (int32_t j = 0; j < 3; ++j) {
    if (IsPressed(*this, kPlacementIds[j])) return j;
  }
  return -1;
}

BOOL RStatementFeedPositionDialog::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  framework::CreateLabelFont(m_Font);
  if (CWnd* prompt = GetDlgItem(kPromptId)) prompt->SetFont(&m_Font);
  LoadOkCancel(m_OkButton, m_CancelButton, *this);
  for (int id : kStatementFrameIds) ShowMappedBitmap(*this, id, kFrameBitmap);
  // A position other than 21, 7 or 0 shows button 0 pressed, but the caller's value changes only
  // on a click.
  const int32_t current = feed::StatementCell(*m_pPosition);
  for (int32_t j = 0; j < 3; ++j) {
    // The pictures depend on the button alone, so they are set once here and clicks leave them.
    m_Pictures[j] = feed::StatementPicture(feed::StatementCellPosition(j));
    ShowButtonBitmap(*this, kPlacementIds[j], m_Pictures[j]);
    SetPressed(*this, kPlacementIds[j], j == current);
  }
  return TRUE;
}

BOOL RStatementFeedPositionDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    for (int32_t j = 0; j < 3; ++j) {
      if (LOWORD(wParam) != kPlacementIds[j]) continue;
      *m_pPosition = feed::StatementCellPosition(j);
      // Id 1006 is button 1 and stores position 7; the loop then moves the pressed look to that
      // button and releases the others.
      for (int32_t k = 0; k < 3; ++k) SetPressed(*this, kPlacementIds[k], k == j);
      return TRUE;
    }
  }
  return RBitmapBackDlg::OnCommand(wParam, lParam);
}
