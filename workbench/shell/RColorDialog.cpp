/*
 * Runs a modal colour choice: setup gives the two buttons their pictures and creates the palette
 * pane as a child, and OK reads that pane before the dialog closes.
 */
#include "RColorDialog.h"

#include "CommandIds.h"
#include "RColorDialogInterface.h"
#include "mfc/DataExchange.h"

namespace {

constexpr UINT kBackgroundBitmap = 10004;

}  // namespace

BEGIN_MESSAGE_MAP(RColorDialog, RBitmapBackDlg)
END_MESSAGE_MAP()

RColorDialog::RColorDialog(CWnd* parent, uint32_t flags)
    : RBitmapBackDlg(kTemplateId, kBackgroundBitmap, parent),
      m_Palette(nullptr, (flags & kColorDialogPaletteOption) != 0),
      m_Flags(flags) {}

void RColorDialog::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_OkButton);
  DDX_Control(dx, IDCANCEL, m_CancelButton);
}

BOOL RColorDialog::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  m_OkButton.SetDisplayOptions(true, false);
  m_CancelButton.SetDisplayOptions(true, false);
  m_OkButton.LoadBitmaps(22206, 22204, 22205);
  m_CancelButton.LoadBitmaps(22212, 22210, 22211, -1, -1);
  if (CWnd* help = GetDlgItem(kCmdHelp)) help->ShowWindow(SW_HIDE);
  // The handle test keeps a second pane from being created; if creation fails, the dialog still
  // opens, without a pane.
  if (m_Palette.GetSafeHwnd() == nullptr && m_Palette.Create(kPaneTemplateId, this)) m_Palette.ShowWindow(SW_SHOW);
  return TRUE;
}

void RColorDialog::OnOK() {
  // Moves the pane's control values into its members first, so that the recording below works on
  // current ones.
  if (m_Palette.GetSafeHwnd() != nullptr) m_Palette.UpdateData(TRUE);
  m_Palette.AddSelectedToMRU();
  EndDialog(IDOK);
}
