/*
 * Replaces a picture component by another one at the same place. The first Do gives the new view
 * the attributes, parent, transform and centre of the old one and derives its size from the scale
 * at which the old picture was shown. The base action then does the rest.
 */
#include <cmath>
#include <memory>

#include "InterfaceIds.h"
#include "RComponentActions.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RCompositeSelection.h"
#include "RImageInterface.h"

namespace {

// Gives a zero size when the view has no image interface or no picture; PlaceNewComponent then
// keeps the old view's size.
RRealSize PictureSize(const RComponentView* view) {
  std::unique_ptr<RInterface> found(view->GetInterface(kImageInterfaceId));
  auto* image = dynamic_cast<RImageInterface*>(found.get());
  RImage* picture = image != nullptr ? image->GetImage() : nullptr;
  return picture != nullptr ? picture->GetSizeInLogicalUnits() : RRealSize();
}

}  // namespace

RReplaceImageAction::RReplaceImageAction(RCompositeSelection* selection, RComponentDocument* oldComponent,
                                         RComponentDocument* newComponent, YStringID undoStringId)
    : RReplaceComponentAction(selection, oldComponent, newComponent, undoStringId, false, true),
      m_pImageSelection(selection),
      m_pOldImage(oldComponent),
      m_pNewImage(newComponent) {}

bool RReplaceImageAction::Do() {
  // Only a new action places the view, and it does so before the base Do; a later Do in another
  // state leaves the placement alone.
  if (GetState() == kActionNew) PlaceNewComponent();
  return RReplaceComponentAction::Do();
}

void RReplaceImageAction::PlaceNewComponent() {
  if (m_pOldImage == nullptr || m_pNewImage == nullptr) return;
  RView* parent = m_pImageSelection != nullptr ? m_pImageSelection->GetOwner() : nullptr;
  RComponentView* oldView = framework::FindViewIn(m_pOldImage, parent);
  auto* newView = dynamic_cast<RComponentView*>(m_pNewImage->GetActiveView());
  if (oldView == nullptr || newView == nullptr) return;
  m_pNewImage->SetComponentAttributes(m_pOldImage->GetComponentAttributes());
  newView->SetParentView(oldView->GetParentView());
  // The old picture's units per unit of its view, the same on both axes (the mean of
  // the two when it was stretched), give the new view its size.
  const RRealVectorRect& old = oldView->GetBoundingRect();
  const RRealSize oldPicture = PictureSize(oldView), newPicture = PictureSize(newView);
  RRealSize size = old.GetUntransformedSize();
  if (oldPicture.width > 0 && oldPicture.height > 0 && newPicture.width > 0 && newPicture.height > 0) {
    // This is the geometric mean of the two axis scales. An old picture of 100 x 100 shown at 200
    // x 800 has scales 2 and 8, so the result is 4, and a new picture of 50 x 30 becomes 200 x
    // 120.
    const float scale = std::sqrt(size.width / oldPicture.width * size.height / oldPicture.height);
    size = RRealSize(newPicture.width * scale, newPicture.height * scale);
  }
  RRealVectorRect placed(size, old.GetTransform());
  // With another size under the same transform the centre moves, so the rect is shifted until both
  // centres meet.
  const RRealPoint from = placed.GetCenterPoint(), to = old.GetCenterPoint();
  placed.Offset(RRealPoint(to.x - from.x, to.y - from.y));
  newView->SetBoundingRect(placed);
}
