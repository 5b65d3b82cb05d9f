/*
 * Adapts the backdrop grid's thumbnails to borders: the base class makes the component, then the
 * band width and a square box are applied to it. Components that are not thumbnails pass through
 * unchanged.
 */
#include "RBorderGridCntrl.h"

#include <memory>

#include "InterfaceIds.h"
#include "RBorderInterface.h"
#include "RComponentDocument.h"
#include "RComponentView.h"

void RBorderGridCntrl::SetWide(uint32_t wide) {
  if (wide == m_Wide) return;
  m_Wide = wide;
  // Setting the variant again empties the thumbnail cache: every border is made anew.
  SetVariantFlag(GetVariantFlag());
  if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
}

RComponentDocument* RBorderGridCntrl::CreateComponentForItem(int index, bool thumbnail) {
  RComponentDocument* component = RBackdropGridCntrl::CreateComponentForItem(index, thumbnail);
  if (component == nullptr || !thumbnail) return component;
  auto* view = dynamic_cast<RComponentView*>(component->GetActiveView());
  if (view == nullptr) return component;
  std::unique_ptr<RInterface> found(view->GetInterface(kBorderInterfaceId));
  if (auto* border = dynamic_cast<RBorderInterface*>(found.get())) {
    border->SetBorderProperty(m_Wide == 1);
    // The height decides the square: a box 200 wide and 300 high becomes 300 by 300 with its
    // corner at 0, 0.
    const float side = view->GetBoundingRect().GetTransformedSize().height;
    view->SetBoundingRect(RRealVectorRect(RRealRect(0, 0, side, side)));
  }
  return component;
}
