// The main view's image commands: the image editor on the one selected picture, whose
// new picture replaces the old one as one undoable step.
#include <memory>

#include "CommandIds.h"
#include "InterfaceIds.h"
#include "RBitmapImage.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentActions.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RImageInterface.h"
#include "RMFCCommandUI.h"
#include "RPanelView.h"
#include "RTabbedEditImage.h"
#include "RWaitCursor.h"
#include "StringIds.h"

namespace {

// Opens the image editor on the selected picture at the page that belongs to the command, then
// sends the result to the document as a replace action. The six handlers differ only in the page
// number and in whether several components may be selected. The old component is not altered here;
// the action receives it together with the edited one, so the swap can be undone.
constexpr YStringID kEditImageUndoId = kStrEditImageUndo;

std::unique_ptr<RImageInterface> ImageInterface(const RComponentView* view) {
  std::unique_ptr<RInterface> found(view != nullptr ? view->GetInterface(kImageInterfaceId) : nullptr);
  auto* image = dynamic_cast<RImageInterface*>(found.get());
  // Released only when the cast worked, so an interface of another class is still freed here.
  if (image != nullptr) found.release();
  return std::unique_ptr<RImageInterface>(image);
}

}  // namespace

// Opens page 0 as cropping does, but accepts a selection of any size above zero and skips the test
// for a picture interface.
void RCalimorView::OnImageEffects() { OnEditImagePage(0, true); }
void RCalimorView::OnCropImage() { OnEditImagePage(0); }
void RCalimorView::OnAdjustImageColor() { OnEditImagePage(1); }
void RCalimorView::OnAdjustBrightnessFocus() { OnEditImagePage(2); }
void RCalimorView::OnFixImageFlaw() { OnEditImagePage(3); }
void RCalimorView::OnArtisticEffect() { OnEditImagePage(4); }

void RCalimorView::OnEditImagePage(uint32_t page, bool anyCount) {
  RPanelView* panelView = GetActivePanelView();
  if (panelView == nullptr) return;
  RCompositeSelection& selection = panelView->GetSelection();
  // An empty selection ends the command in either mode. With three components selected, only a
  // call with anyCount set goes on.
  if (selection.Count() == 0 || (!anyCount && selection.Count() != 1)) return;
  RComponentView* selected = selection.GetSelectedView();
  if (selected == nullptr || (!anyCount && ImageInterface(selected) == nullptr)) return;
  RComponentDocument* old = selected->GetComponentDocument();
  RComponentDocument* edited = RunImageEditor(old, page);
  if (edited == nullptr) return;
  RWaitCursor wait;
  RDocument* document = GetRDocument();
  if (document == nullptr) {
    // No action exists to take the edited component over, so it is deleted here.
    delete edited;
    return;
  }
  document->SendAction(new RReplaceImageAction(&selection, old, edited, kEditImageUndoId));
}

// One picture selected whose picture is there and carries no frame path.
void RCalimorView::OnUpdateImageCommand(RMFCCommandUI& commandUI) {
  RPanelView* panelView = GetActivePanelView();
  bool enable = false;
  if (panelView != nullptr && panelView->GetSelection().Count() == 1) {
    if (std::unique_ptr<RImageInterface> image = ImageInterface(panelView->GetSelection().GetSelectedView())) {
      RImage* picture = image->GetImage();
      const auto* bitmap = dynamic_cast<const RBitmapImage*>(picture);
      // A picture that isn't an RBitmapImage has no frame path to check and stays enabled.
      enable = picture != nullptr && (bitmap == nullptr || bitmap->GetFramePath() == nullptr);
    }
  }
  commandUI.Enable(enable);
}
