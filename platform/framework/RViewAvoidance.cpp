/*
 * Collects the outlines of the child views that overlap a given view, shifted so that the view's
 * own origin becomes zero and then put through the caller's transform.
 */
#include "RView.h"

#include "RComponentView.h"
#include "RPath.h"

void RView::ComputeAvoidancePaths(RComponentView* view, RList<RPath*>& paths, const R2dTransform& transform,
                                  bool includeBelow) {
  if (view == nullptr) return;
  const int32_t viewIndex = GetComponentViewIndex(view);
  const RRealRect bounds = view->GetBoundingRect().GetBoundingRect();
  const RRealPoint origin = view->GetBoundingRect().GetTransform().GetTranslation();
  R2dTransform placement;
  placement.PostTranslate(-origin.x, -origin.y);
  placement = placement * transform;
  int32_t index = 0;
  for (RComponentView* child : m_ComponentViews) {
    const int32_t childIndex = index++;
    if (child == view || !child->IntersectsRect(bounds)) continue;
    // Children are stored from bottom to top. A negative viewIndex switches this test off, so
    // every overlapping child then counts.
    if (!includeBelow && viewIndex >= 0 && childIndex < viewIndex) continue;
    paths.InsertAtEnd(new RPath(child->GetOutlinePath(), placement));
  }
}
