// The calendar view's commands: cut, copy, paste, delete and edit of the selected
// cell, and the colour of the cell or of the background.
#include <memory>
#include <new>

#include "CommandIds.h"
#include "RCalendarActions.h"
#include "RCalendarCellClipboard.h"
#include "RCalendarDocument.h"
#include "RCalendarView.h"
#include "RComponentActions.h"
#include "RMFCCommandUI.h"
#include "RResourceManager.h"
#include "RWinColorDlg.h"
#include "StringIds.h"

namespace {

constexpr YStringID kEditCellText = kStrEditCellText;
constexpr uint32_t kColorDialogMode = 7;

}  // namespace

RCommandMap<RCalendarView, RComponentView> RCalendarView::m_CommandMap(RCalendarView::BuildCommandMap);

// Pairs each command with its handler and, where the command can be unavailable, an updater that
// repeats the handler's own tests. The colour command has no updater because OnColor works with or
// without a selected cell.
void RCalendarView::BuildCommandMap(RCommandMap<RCalendarView, RComponentView>& map) {
  map.AddHandlerAndUpdater(kCmdEditCut, &RCalendarView::OnCut, &RCalendarView::UpdateCellWithContents);
  map.AddHandlerAndUpdater(kCmdEditCopy, &RCalendarView::OnCopy, &RCalendarView::UpdateCellWithContents);
  map.AddHandlerAndUpdater(kCmdEditPaste, &RCalendarView::OnPaste, &RCalendarView::UpdatePaste);
  map.AddHandlerAndUpdater(kCmdEditClear, &RCalendarView::OnDelete, &RCalendarView::UpdateCellWithContents);
  map.AddHandlerAndUpdater(kCmdEditObject, &RCalendarView::OnEditCell, &RCalendarView::UpdateEditCell);
  map.AddHandler(kCmdObjectColor, &RCalendarView::OnColor);
}

RCommandMapBase* RCalendarView::GetRCommandMap() { return &m_CommandMap; }

void RCalendarView::OnCut() {
  // A negative index means no cell is selected. It is tested before GetCellContents is called, so
  // that call does not see a negative index. The test repeats UpdateCellWithContents, so the
  // handler holds even if it runs without the updater.
  const int32_t cell = GetSelectedCellIndex();
  RCalendarDocument& document = GetCalendarDocument();
  if (cell < 0 || document.GetCellContents(cell) == nullptr) return;
  document.SendAction(new (std::nothrow) RCutCalendarCellAction(&document, cell));
}

void RCalendarView::OnCopy() {
  const int32_t cell = GetSelectedCellIndex();
  RCalendarDocument& document = GetCalendarDocument();
  const RCellContents* contents = cell >= 0 ? document.GetCellContents(cell) : nullptr;
  if (contents == nullptr) return;
  // The action gets its own copy of the contents, not the pointer that belongs to the document.
  document.SendAction(new (std::nothrow) RCopyCalendarCellAction(&document, cell, new RCellContents(*contents)));
}

void RCalendarView::OnPaste() {
  const int32_t cell = GetSelectedCellIndex();
  if (cell < 0) return;
  // The unique_ptr owns the pasted contents until release() hands them to the action. A null
  // result, when no cell could be taken from the clipboard, ends the command before an action is
  // built.
  std::unique_ptr<RCellContents> pasted(PasteCellFromClipboard());
  if (pasted == nullptr) return;
  RCalendarDocument& document = GetCalendarDocument();
  document.SendAction(new (std::nothrow) RPasteCalendarCellAction(&document, cell, pasted.release()));
}

void RCalendarView::OnDelete() {
  const int32_t cell = GetSelectedCellIndex();
  RCalendarDocument& document = GetCalendarDocument();
  if (cell < 0 || document.GetCellContents(cell) == nullptr) return;
  document.SendAction(new (std::nothrow) RClearCalendarCellAction(&document, cell));
}

void RCalendarView::OnEditCell() {
  const int32_t cell = GetSelectedCellIndex();
  if (cell < 0) return;
  // Editing starts from a point rather than an index, so the cell is turned into the centre of its
  // rectangle at the view's reference size.
  const RRealRect rect = GetCalendarDocument().GetGrid().GetItemRect(GetReferenceSize(), kGridCell, cell);
  EditSelectedCell(rect.GetCenterPoint());
}

void RCalendarView::OnColor() {
  RCalendarDocument& document = GetCalendarDocument();
  // The selection is read once, before the dialog opens, so the colour shown at the start and the
  // action sent at the end concern the same target.
  const int32_t cell = GetSelectedCellIndex();
  RWinColorDlg dialog(nullptr, kColorDialogMode);
  dialog.SetColor(cell >= 0 ? document.GetGrid().GetItemFill(kGridCell, cell) : GetBackgroundColor());
  // Any result other than 1 leaves the colour as it was and sends no action.
  if (dialog.DoModal() != 1) return;
  // A cell's colour belongs to the document's grid, so its action takes the document; the
  // background belongs to this view, so the other action takes the view.
  if (cell >= 0) document.SendAction(new (std::nothrow) RChangeCellBackgroundColorAction(&document, cell, dialog.SelectedColor()));
  else document.SendAction(new (std::nothrow) RChangePaneViewBackgroundColorAction(this, dialog.SelectedColor()));
}

void RCalendarView::UpdateCellWithContents(RMFCCommandUI& commandUI) {
  const int32_t cell = GetSelectedCellIndex();
  commandUI.Enable(cell >= 0 && GetCalendarDocument().GetCellContents(cell) != nullptr);
}

void RCalendarView::UpdatePaste(RMFCCommandUI& commandUI) {
  // The call needs a variable for the format, but its value plays no part in the decision here.
  YDataFormat format = 0;
  commandUI.Enable(GetSelectedCellIndex() >= 0 && ClipboardHasCell(format));
}

void RCalendarView::UpdateEditCell(RMFCCommandUI& commandUI) {
  // Without a selection the command is disabled and keeps its present text; the cell-specific text
  // is set together with enabling.
  if (GetSelectedCellIndex() < 0) {
    commandUI.Disable();
    return;
  }
  commandUI.Enable();
  commandUI.SetText(RResourceManager::GetResourceManager().GetResourceString(kEditCellText));
}
