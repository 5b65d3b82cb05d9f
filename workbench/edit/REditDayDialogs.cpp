/*
 * Edits the selected cell of a calendar in a modal dialog picked by the calendar's component type.
 * EditCalendarDay prepares a separate contents object and a grid, lends both to the dialog and
 * passes the contents to the calendar only after IDOK, so a cancelled edit changes nothing there.
 * The dialogs add shared label and button setup to the generic editor. The monthly one also has a
 * circle flag, which lives in the grid while the dialog is open and is carried into the contents
 * afterwards.
 */
#include "REditDayDialogs.h"

#include "InterfaceIds.h"
#include "RCalendarInterface.h"
#include "RCellContents.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RDayPreview.h"
#include "RGrid.h"
#include "RLabelFont.h"
#include "mfc/CDialog.h"

namespace {

constexpr int kLabels[] = {1206, 1207, 1208, 1209, 1210, 1211, 1194};
constexpr int32_t kCellItem = 10;

}  // namespace

void REditDayDialogFrame::Attach(CDialog& dialog) {
  // SetFont only lends the font to the controls, so it has to be a member that lives as long as
  // they do.
  if (framework::CreateLabelFont(m_LabelFont)) {
    for (int label : kLabels)
      if (CWnd* control = dialog.GetDlgItem(label)) control->SetFont(&m_LabelFont);
  }
  m_OK.SubclassDlgItem(IDOK, &dialog);
  m_OK.LoadBitmaps(22206, 22204, 22205);
  m_Cancel.SubclassDlgItem(IDCANCEL, &dialog);
  m_Cancel.LoadBitmaps(22212, 22210, 22211);
}

BEGIN_MESSAGE_MAP(REditMonthlyDayDialog, REditGenericDayDialog)
  ON_BN_CLICKED(kCircle, &REditMonthlyDayDialog::OnCircle)
END_MESSAGE_MAP()

BOOL REditMonthlyDayDialog::OnInitDialog() {
  const BOOL result = REditGenericDayDialog::OnInitDialog();
  m_Frame.Attach(*this);
  m_CellIndex = GetCellContents() != nullptr ? GetCellContents()->GetCellIndex() : 0;
  const bool circled = GetGrid() != nullptr && GetGrid()->TestCellFlag(m_CellIndex, kCellCircled);
  ::CheckDlgButton(GetSafeHwnd(), kCircle, circled ? BST_CHECKED : BST_UNCHECKED);
  return result;
}

void REditMonthlyDayDialog::OnCircle() {
  if (GetGrid() == nullptr) return;
  // The preview draws from this same grid, so the flag must be set before the refresh.
  GetGrid()->SetCellFlag(m_CellIndex, kCellCircled, ::IsDlgButtonChecked(GetSafeHwnd(), kCircle) == BST_CHECKED);
  if (GetPreview() != nullptr) GetPreview()->Refresh();
  EmptyUndoBuffer();
}

BOOL REditWeeklyDayDialog::OnInitDialog() {
  const BOOL result = REditGenericDayDialog::OnInitDialog();
  m_Frame.Attach(*this);
  return result;
}

BOOL REditDailyDayDialog::OnInitDialog() {
  const BOOL result = REditGenericDayDialog::OnInitDialog();
  m_Frame.Attach(*this);
  return result;
}

std::unique_ptr<REditGenericDayDialog> CreateDayDialog(const RMBCString& componentType) {
  if (componentType == "Monthly Calendar") return std::make_unique<REditMonthlyDayDialog>();
  if (componentType == "Weekly Calendar") return std::make_unique<REditWeeklyDayDialog>();
  if (componentType == "Daily Calendar") return std::make_unique<REditDailyDayDialog>();
  return nullptr;
}

bool EditCalendarDay(RComponentView& calendarView, RDocument* projectDocument, RView* artChooser) {
  std::unique_ptr<RInterface> found(calendarView.GetInterface(kCalendarInterfaceId));
  auto* calendar = dynamic_cast<RCalendarInterface*>(found.get());
  int32_t cell = 0;
  if (calendar == nullptr || calendar->GetSelectedCell(cell) != kCellItem) return false;
  const RMBCString& type = calendarView.GetComponentDocument()->GetComponentType();
  std::unique_ptr<REditGenericDayDialog> dialog = CreateDayDialog(type);
  if (dialog == nullptr) return false;
  const RCellContents* existing = calendar->GetCellContents(cell);
  auto contents = existing != nullptr ? std::make_unique<RCellContents>(*existing) : std::make_unique<RCellContents>();
  // Fresh contents know no cell yet, and the dialog asks them for the index.
  contents->SetCellIndex(cell);
  std::unique_ptr<RGrid> grid(calendar->CreateGrid());
  if (grid == nullptr) return false;
  // The dialog keeps raw pointers, yet contents and grid are destroyed before it because they are
  // declared later. Its destructor must therefore not use them; OnDestroy has already dropped the
  // preview.
  dialog->SetEditedCell(contents.get(), calendarView.GetReferenceSize(), grid.get(), projectDocument, artChooser);
  if (dialog->DoModal() != IDOK) return false;
  if (type == "Monthly Calendar") contents->SetCircled(grid->TestCellFlag(cell, kCellCircled));
  // After release() nothing here frees the contents, so the calendar has to own them.
  return calendar->SetCellContents(cell, contents.release());
}
