/*
 * Supplies the preview controls for the two families of print dialog. The plain one owns its
 * control from construction, while the selectable one makes it during initialisation and links it
 * to the project and the dialog.
 */
#include "RPreviewPrintDialogs.h"

RStandardPreviewPrintDialog::RStandardPreviewPrintDialog(UINT templateId, RProject& project, RPrintPrefs& prefs)
    : RGenericPrintDialog(templateId, project, prefs), m_pPreview(new RStandardPreviewCtrl) {}

RStandardPreviewPrintDialog::~RStandardPreviewPrintDialog() = default;

BEGIN_MESSAGE_MAP(RSelectablePreviewPrintDialog, RGenericPrintDialog)
  ON_BN_CLICKED(RSelectablePreviewPrintDialog::kSelectAllId, &RSelectablePreviewPrintDialog::OnSelectAll)
END_MESSAGE_MAP()

RSelectablePreviewPrintDialog::RSelectablePreviewPrintDialog(UINT templateId, RProject& project, RPrintPrefs& prefs)
    : RGenericPrintDialog(templateId, project, prefs) {}

RSelectablePreviewPrintDialog::~RSelectablePreviewPrintDialog() = default;

void RSelectablePreviewPrintDialog::SetUpPreviewCtrl() {
  m_pPreview.reset(CreatePreviewCtrl());
  m_pPreview->SetProject(&GetProject());
  m_pPreview->SetDialog(this);
}

BOOL RSelectablePreviewPrintDialog::OnInitDialog() {
  // The preview must exist before the base initialisation, which binds it to its window and
  // renders the first picture.
  SetUpPreviewCtrl();
  RGenericPrintDialog::OnInitDialog();
  return TRUE;
}

void RSelectablePreviewPrintDialog::LoadSelectAllBitmaps() {
  // The button is subclassed on the first call only; later calls just load the bitmaps again.
  if (m_SelectAllButton.GetSafeHwnd() == nullptr) {
    if (CWnd* button = GetDlgItem(kSelectAllId)) m_SelectAllButton.SubclassWindow(button->GetSafeHwnd());
  }
  m_SelectAllButton.LoadBitmaps(22287, 22285, 22286, -1, -1);
}

void RSelectablePreviewPrintDialog::ShowSelectAll(bool show) {
  CWnd* button = GetDlgItem(kSelectAllId);
  if (button == nullptr) return;
  button->EnableWindow(TRUE);
  button->ShowWindow(show ? SW_SHOW : SW_HIDE);
  button->EnableWindow(TRUE);
  button->Invalidate();
  // Repaints at once instead of waiting for the next paint message.
  button->UpdateWindow();
}

void RSelectablePreviewPrintDialog::OnSelectAll() {
  // The selection itself is kept by the preview control; a click before it exists is ignored.
  if (m_pPreview != nullptr) m_pPreview->SelectAll();
}
