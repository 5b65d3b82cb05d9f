// The effect commands of the main view: the drop shadow and radiant glow of the
// selected components through their dialog, a picture of the import picture dialog as
// a picture's special edge and clearing it, and the banner headline's visibility. Each
// change but the cleared edge reaches the document as one undoable action; the banner
// switch is the panel's own.
#include <memory>

#include "ComponentInterfaces.h"
#include "InterfaceIds.h"
#include "RBannerPanel.h"
#include "RBitmapImage.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentAttributes.h"
#include "RComponentView.h"
#include "RCompositeSelection.h"
#include "REffectSelectionActions.h"
#include "RGraphicInterface.h"
#include "RImageInterface.h"
#include "RPanelView.h"
#include "RShadowGlowDlg.h"

namespace {

// The special edge's second value for a mask taken from a picture file.
constexpr uint32_t kSpecialEdgeMaskValue = 1;

// The one selected view, or null for none or several.
RComponentView* SingleSelected(RPanelView* panelView) {
  if (panelView == nullptr || panelView->GetSelection().Count() != 1) return nullptr;
  return panelView->GetSelection().GetSelectedView();
}

// True when the view offers the picture interface (80) or, failing that, the graphic
// interface (60); a view whose id 60 is another interface does not count.
bool HasPictureOrGraphic(RComponentView* view) {
  if (view == nullptr) return false;
  std::unique_ptr<RInterface> image(view->GetInterface(kImageInterfaceId));
  if (dynamic_cast<RImageInterface*>(image.get()) != nullptr) return true;
  std::unique_ptr<RInterface> graphic(view->GetInterface(kGraphicInterfaceId));
  return dynamic_cast<RGraphicInterface*>(graphic.get()) != nullptr;
}

bool AnySelected(RPanelView* panelView, bool (RComponentAttributes::*allowed)() const) {
  if (panelView == nullptr) return false;
  for (RComponentView* view : panelView->GetSelection().GetViews())
    if ((view->GetComponentAttributes().*allowed)()) return true;
  return false;
}

RBannerPanel* BannerPanelOf(RPanelView* panelView) {
  return panelView != nullptr ? dynamic_cast<RBannerPanel*>(panelView->GetPanel()) : nullptr;
}

}  // namespace

void RCalimorView::OnDropShadow() {
  RPanelView* panelView = GetActivePanelView();
  RCalimorDocument* document = GetCalimorDocument();
  if (panelView == nullptr || document == nullptr) return;
  RCompositeSelection* selection = &panelView->GetSelection();
  RShadowGlowDlg dialog(selection, true);
  if (dialog.DoModal() != IDOK) return;
  RSoftShadowSettings settings;
  if (dialog.GetShadowSettings(settings)) document->SendAction(new RComponentShadowSelectionAction(selection, settings));
}

void RCalimorView::OnUpdateDropShadow(RMFCCommandUI& commandUI) {
  commandUI.Enable(AnySelected(GetActivePanelView(), &RComponentAttributes::IsShadowable));
}

void RCalimorView::OnRadiantGlow() {
  RPanelView* panelView = GetActivePanelView();
  RCalimorDocument* document = GetCalimorDocument();
  if (panelView == nullptr || document == nullptr) return;
  RCompositeSelection* selection = &panelView->GetSelection();
  RShadowGlowDlg dialog(selection, false);
  if (dialog.DoModal() != IDOK) return;
  RSoftGlowSettings settings;
  if (dialog.GetGlowSettings(settings)) document->SendAction(new RComponentGlowSelectionAction(selection, settings));
}

void RCalimorView::OnUpdateRadiantGlow(RMFCCommandUI& commandUI) {
  commandUI.Enable(AnySelected(GetActivePanelView(), &RComponentAttributes::IsGlowable));
}

void RCalimorView::OnSpecialEdge() {
  RPanelView* panelView = GetActivePanelView();
  RCalimorDocument* document = GetCalimorDocument();
  RComponentView* view = SingleSelected(panelView);
  if (document == nullptr || !HasPictureOrGraphic(view)) return;
  RComponentView* imported = ImportPicture(nullptr);
  if (imported == nullptr) return;
  std::unique_ptr<RBitmapImage> mask;
  // A vector picture gives no mask.
  if (std::unique_ptr<RImageInterface> image = ViewInterface<RImageInterface>(imported, kImageInterfaceId))
    if (const auto* bitmap = dynamic_cast<const RBitmapImage*>(image->GetImage()))
      mask = std::make_unique<RBitmapImage>(*bitmap);
  DeleteUnplacedComponent(imported);
  if (mask == nullptr) return;
  RSpecialEdgeSettings settings;
  settings.fMask = mask.release();
  settings.fMaskItemValue = kSpecialEdgeMaskValue;
  document->SendAction(new RComponentSpecialEdgeAction(&panelView->GetSelection(), settings));
  view->Invalidate(true);
}

void RCalimorView::OnClearSpecialEdge() {
  RComponentView* view = SingleSelected(GetActivePanelView());
  if (!HasPictureOrGraphic(view)) return;
  // Not undoable: no action is kept. The document is changed all the same, for its save.
  const bool had = view->HasAlphaMask();
  view->ClearAlphaMask();
  view->Invalidate(true);
  if (RCalimorDocument* document = GetCalimorDocument(); had && document != nullptr) document->SetModifiedFlag();
}

void RCalimorView::OnUpdateSpecialEdge(RMFCCommandUI& commandUI) {
  if (HasPictureOrGraphic(SingleSelected(GetActivePanelView()))) commandUI.Enable();
}

void RCalimorView::OnBannerVisible() {
  if (RBannerPanel* banner = BannerPanelOf(GetActivePanelView())) banner->ToggleBannerVisible();
}

void RCalimorView::OnUpdateBannerVisible(RMFCCommandUI& commandUI) {
  RBannerPanel* banner = BannerPanelOf(GetActivePanelView());
  if (banner == nullptr) {
    commandUI.Disable();
    return;
  }
  commandUI.SetCheck(banner->IsBannerVisible() ? 1 : 0);
  commandUI.Enable();
}
