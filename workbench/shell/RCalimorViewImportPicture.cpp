// The import picture dialog run from the main view, and the special edge command,
// which takes the imported picture as the selected component's edge mask.
#include <memory>

#include "InterfaceIds.h"
#include "RBitmapImage.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RCompositeSelection.h"
#include "REffectSelectionActions.h"
#include "RGraphicInterface.h"
#include "RImageInterface.h"
#include "RImportImageDialog.h"
#include "RPanelView.h"
#include "mfc/CWinApp.h"

namespace {

constexpr uint32_t kSpecialEdgeMaskValue = 1;

// The one selected view when it offers the picture interface (80) or, failing that,
// the graphic interface (60); else null.
RComponentView* SelectedPictureOrGraphic(RPanelView* panelView) {
  if (panelView == nullptr || panelView->GetSelection().Count() != 1) return nullptr;
  RComponentView* view = panelView->GetSelection().GetSelectedView();
  if (view == nullptr) return nullptr;
  std::unique_ptr<RInterface> image(view->GetInterface(kImageInterfaceId));
  if (dynamic_cast<RImageInterface*>(image.get()) != nullptr) return view;
  std::unique_ptr<RInterface> graphic(view->GetInterface(kGraphicInterfaceId));
  return dynamic_cast<RGraphicInterface*>(graphic.get()) != nullptr ? view : nullptr;
}

}  // namespace

RComponentView* RCalimorView::ImportPicture(RComponentView* replaced) {
  RImportImageDialog dialog(GetCalimorDocument(), replaced != nullptr ? replaced->GetComponentDocument() : nullptr);
  RComponentDocument* picture = dialog.DoModal(AfxGetMainWnd());
  return picture != nullptr ? dynamic_cast<RComponentView*>(picture->GetActiveView()) : nullptr;
}

void RCalimorView::OnSpecialEdge() {
  RPanelView* panelView = GetActivePanelView();
  RCalimorDocument* document = GetCalimorDocument();
  RComponentView* selected = SelectedPictureOrGraphic(panelView);
  if (document == nullptr || selected == nullptr) return;
  RComponentView* imported = ImportPicture(nullptr);
  if (imported == nullptr) return;
  std::unique_ptr<RBitmapImage> mask;
  {
    std::unique_ptr<RInterface> found(imported->GetInterface(kImageInterfaceId));
    auto* image = dynamic_cast<RImageInterface*>(found.get());
    // A vector picture gives no mask.
    if (const auto* bitmap = image != nullptr ? dynamic_cast<const RBitmapImage*>(image->GetImage()) : nullptr)
      mask = std::make_unique<RBitmapImage>(*bitmap);
  }
  DeleteUnplacedComponent(imported);
  if (mask == nullptr) return;
  RSpecialEdgeSettings settings;
  settings.fMask = mask.release();
  settings.fMaskItemValue = kSpecialEdgeMaskValue;
  document->SendAction(new RComponentSpecialEdgeAction(&panelView->GetSelection(), settings));
  selected->Invalidate(true);
}
