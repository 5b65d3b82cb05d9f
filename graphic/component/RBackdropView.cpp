/*
 * Resizes a backdrop about a point, applying the size limits only when the view has a parent.
 */
#include "RBackdropView.h"

#include "OwnAxesScaling.h"

RBackdropView::~RBackdropView() = default;

void RBackdropView::Scale(const RRealPoint& centre, const RRealSize& factors, bool) {
  // Invalidated before and after the change, so that both the old and the new area are repainted.
  Invalidate(true);
  const RRealSize scale = GetParentView() != nullptr ? own_axes::LimitedFactors(*this, factors) : factors;
  SetBoundingRect(own_axes::Scaled(GetBoundingRect(), centre, scale));
  UndefineOutlinePath();
  Invalidate(true);
}
