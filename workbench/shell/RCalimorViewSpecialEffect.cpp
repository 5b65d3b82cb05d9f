// The special effect command: the edge effects dialog on the selected component, its
// choice sent as one undoable step that first switches the other edge effects off.
#include <memory>

#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentAttributes.h"
#include "RComponentView.h"
#include "RCompositeSelection.h"
#include "REdgeEffectsDlg.h"
#include "REffectSelectionActions.h"
#include "RMFCCommandUI.h"
#include "RPanelView.h"
#include "RUndoManager.h"
#include "RWaitCursor.h"
#include "StringIds.h"

namespace {

// Lets the user pick an edge effect for the selected component and applies it in place of the one
// it had. OnSpecialEffect reads the choice from the dialog, builds the action for it, then sends
// the switch-off actions and the new effect inside one undo scope. Choosing no effect goes to
// RemoveEffect instead, which sends at most one action and needs no scope.
constexpr YStringID kUndoImageEditStringId = kStrEditImageUndo;

}  // namespace

void RCalimorView::OnUpdateSpecialEffect(RMFCCommandUI& commandUI) {
  RPanelView* panelView = GetActivePanelView();
  const RCompositeSelection* selection = panelView != nullptr ? &panelView->GetSelection() : nullptr;
  bool enable = false;
  if (selection != nullptr && selection->Count() == 1) {
    const RComponentAttributes& attributes = selection->GetSelectedView()->GetComponentAttributes();
    // A component that could carry the effect is still refused while it is locked.
    enable = attributes.IsVignetteable() && !attributes.IsLocked();
  }
  if (enable)
    commandUI.Enable();
  else
    commandUI.Disable();
}

void RCalimorView::OnSpecialEffect() {
  RPanelView* panelView = GetActivePanelView();
  RCalimorDocument* document = GetCalimorDocument();
  if (panelView == nullptr || document == nullptr) return;
  RCompositeSelection* selection = &panelView->GetSelection();
  REdgeEffectsDlg dialog(selection, document, nullptr);
  if (dialog.DoModal() != IDOK) return;
  int kind = -1;
  if (!dialog.GetResult(kind)) return;
  if (kind == REdgeEffectsDlg::kNone) {
    RemoveEffect(selection);
    return;
  }
  // Relies on the dialog's kinds being numbered in sequence from kVignette to kFullMask. What
  // passes and is neither vignette nor outline is treated as a mask below, so a new kind within
  // this range would be too.
  if (kind < REdgeEffectsDlg::kVignette || kind > REdgeEffectsDlg::kFullMask) return;
  RWaitCursor wait;
  // The chosen effect is made before anything changes: a damaged mask item throws here.
  std::unique_ptr<RUndoableAction> effect;
  if (kind == REdgeEffectsDlg::kVignette) {
    effect = std::make_unique<RComponentVignetteSelectionAction>(selection, dialog.GetVignetteSettings());
  } else if (kind == REdgeEffectsDlg::kEdgeOutline) {
    effect = std::make_unique<RComponentEdgeOutlineSelectionAction>(selection, dialog.GetEdgeOutlineSettings());
  } else {
    RSpecialEdgeSettings settings;
    settings.fMaskItemValue = dialog.GetMaskItemId();
    // The mask kinds share one action class, and the kind stored here tells them apart.
    settings.fKind = static_cast<uint32_t>(kind);
    settings.fMask = dialog.MakeMaskBitmap();
    effect = std::make_unique<RComponentSpecialEdgeAction>(selection, settings);
  }
  // The three edge effects are exclusive: the others are switched off in the same step,
  // so that undo brings back what the component had.
  RMultiUndoScope step(document->GetUndoManager());
  // Default settings carry no mask, which makes this the action that clears the special edge. It
  // has to precede the chosen effect, or it would clear a mask just applied.
  document->SendAction(new RComponentSpecialEdgeAction(selection, RSpecialEdgeSettings()));
  document->SendAction(new RComponentEdgeOutlineSelectionAction(selection, REdgeOutlineSettings(false)));
  // The vignette is switched off only when another effect was chosen. The outline is switched off
  // in every case, which does no harm to a chosen outline because its own action follows.
  if (kind != REdgeEffectsDlg::kVignette)
    document->SendAction(new RComponentVignetteSelectionAction(selection, RSoftVignetteSettings(false)));
  // The action leaves the smart pointer here and passes to the document.
  document->SendAction(effect.release());
  // The redo text is taken as the id after the undo text, so the two string ids must stay
  // adjacent.
  step.Commit(kUndoImageEditStringId, kUndoImageEditStringId + 1);
  for (RComponentView* view : selection->GetViews()) view->Invalidate(true);
}

void RCalimorView::RemoveEffect(RCompositeSelection* selection) {
  RCalimorDocument* document = GetCalimorDocument();
  RComponentView* view = selection != nullptr ? selection->GetSelectedView() : nullptr;
  if (document == nullptr || view == nullptr) return;
  // Both settings are local copies. Only the on flag is changed below, so the action still carries
  // the remaining values of the effect.
  RSoftVignetteSettings vignette = view->GetVignetteSettings();
  REdgeOutlineSettings outline = view->GetEdgeOutlineSettings();
  // The tests form a chain, so one call removes one effect: the vignette first, then the outline,
  // then the mask.
  if (vignette.fOn) {
    vignette.fOn = false;
    document->SendAction(new RComponentVignetteSelectionAction(selection, vignette));
  } else if (outline.fOn) {
    outline.fOn = false;
    document->SendAction(new RComponentEdgeOutlineSelectionAction(selection, outline));
  } else if (view->HasAlphaMask()) {
    document->SendAction(new RComponentSpecialEdgeAction(selection, RSpecialEdgeSettings()));
  }
}
