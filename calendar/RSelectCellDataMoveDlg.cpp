/*
 * Shows the question of what happens to cell contents when the start date changes, and keeps the
 * answer. The component type given at construction picks the wording, and the data exchange turns
 * the radio button into a move mode that the caller reads once the dialog has closed.
 */
#include "RSelectCellDataMoveDlg.h"

#include "CommandIds.h"
#include "ComponentTypes.h"
#include "RCalendarDocument.h"
#include "RResourceManager.h"
#include "mfc/DataExchange.h"

namespace {

// Radio button order to move mode.
constexpr int32_t kModeOfChoice[] = {kMoveKeepCells, kMoveKeepDates, kMoveDeleteContents};

// An empty string leaves the control with the text it already has.
void SetTextFromString(CWnd& dialog, UINT control, uint32_t stringId) {
  const RMBCString text = RResourceManager::GetResourceManager().GetResourceString(stringId);
  if (!text.IsEmpty()) dialog.SetDlgItemText(control, text.GetBuffer());
}

}  // namespace

BEGIN_MESSAGE_MAP(RSelectCellDataMoveDlg, CDialog)
END_MESSAGE_MAP()

RSelectCellDataMoveDlg::RSelectCellDataMoveDlg(const RMBCString& componentType)
    : CDialog(kTemplateId, nullptr), m_ComponentType(componentType) {}

BOOL RSelectCellDataMoveDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Other component types keep the wording of the dialog template.
  if (m_ComponentType == RMBCString(kWeeklyCalendarComponent)) {
    SetTextFromString(*this, kSameDates, 7948);
    SetTextFromString(*this, kMessage, 7949);
  } else if (m_ComponentType == RMBCString(kDailyCalendarComponent)) {
    SetTextFromString(*this, kSameDates, 7950);
    SetTextFromString(*this, kMessage, 7951);
  }
  // The program has no help pages to open.
  if (CWnd* help = GetDlgItem(kCmdHelp)) help->EnableWindow(FALSE);
  return TRUE;
}

void RSelectCellDataMoveDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // DDX_Radio given -1 checks no button, so the first showing falls back to button 0.
  if (!dx->m_bSaveAndValidate && m_Choice < 0) m_Choice = 0;
  int choice = m_Choice;
  DDX_Radio(dx, kSamePlaces, choice);
  m_Choice = choice;
  // DDX_Radio yields -1 when no button is checked; the range test then keeps the old mode instead
  // of reading before the table.
  if (dx->m_bSaveAndValidate && m_Choice >= 0 && m_Choice < 3) m_MoveMode = kModeOfChoice[m_Choice];
}
