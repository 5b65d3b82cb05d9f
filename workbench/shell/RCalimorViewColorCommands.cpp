// The colour commands of the selected components: "Colore dell'oggetto..." colours
// each selected component that takes an object colour through its colour settings,
// "Colore dietro l'oggetto..." gives each the colour behind it; both after the colour
// dialog, as one undoable step for the whole selection. Locked components keep
// their colours. An edited text or calendar answers the object colour itself, before
// the main view.
#include <vector>

#include "CommandIds.h"
#include "InterfaceIds.h"
#include "RBehindColorSelectionAction.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentAttributes.h"
#include "RComponentView.h"
#include "RCompositeSelection.h"
#include "RPanelView.h"
#include "RSelectionActions.h"
#include "RWinColorDlg.h"

namespace {

// As the calendar's colour command opens the dialog: solid colours and gradients.
constexpr uint32_t kColorDialogMode = 7;

bool TakesObjectColor(const RComponentView& view) {
  uint32_t interfaceId = 0;
  return view.GetInterfaceId(kCmdObjectColor, interfaceId) && interfaceId == kColorSettingsInterfaceId;
}

// The unlocked selected views that take the command's colour.
std::vector<RComponentView*> ColorTakers(RPanelView* panelView, YCommandID command) {
  std::vector<RComponentView*> views;
  if (panelView == nullptr) return views;
  for (RComponentView* view : panelView->GetSelection().GetViews()) {
    if (view->GetComponentAttributes().IsLocked()) continue;
    if (command == kCmdBehindObjectColor || TakesObjectColor(*view)) views.push_back(view);
  }
  return views;
}

// The colour dialog, started from the first taker's colour, then the command's colour
// for every taker as one undoable action.
void ColorSelection(RPanelView* panelView, RCalimorDocument* document, YCommandID command) {
  std::vector<RComponentView*> views = ColorTakers(panelView, command);
  if (views.empty() || document == nullptr) return;
  const bool behind = command == kCmdBehindObjectColor;
  RWinColorDlg dialog(nullptr, kColorDialogMode);
  dialog.SetColor(behind ? views.front()->GetBackgroundColor() : views.front()->GetColor());
  if (dialog.DoModal() != 1) return;
  if (behind) {
    document->SendAction(new RBehindColorSelectionAction(std::move(views), dialog.SelectedColor()));
  } else {
    document->SendAction(new RColorSelectionAction(std::move(views), dialog.SelectedColor()));
  }
}

}  // namespace

void RCalimorView::OnObjectColor() { ColorSelection(GetActivePanelView(), GetCalimorDocument(), kCmdObjectColor); }

void RCalimorView::OnBehindObjectColor() {
  ColorSelection(GetActivePanelView(), GetCalimorDocument(), kCmdBehindObjectColor);
}

void RCalimorView::OnUpdateObjectColor(RMFCCommandUI& commandUI) {
  commandUI.Enable(!ColorTakers(GetActivePanelView(), commandUI.GetCommandId()).empty());
}
