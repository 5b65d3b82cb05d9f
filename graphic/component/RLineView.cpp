/*
 * Lets a ruled line grow only along its length, whichever way it is scaled. Both scaling calls
 * pass through ConstrainFactors, and the document's component type decides which direction is
 * free.
 */
#include "RLineView.h"

#include "ComponentTypes.h"
#include "OwnAxesScaling.h"
#include "RComponentDocument.h"

RLineView::RLineView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent)
    : RGraphicView(bounds, document, parent) {
  EnableRenderCache(false);
}

RLineView::~RLineView() = default;

bool RLineView::IsVertical() const {
  // With no document this is false, so ConstrainFactors then treats the line as horizontal.
  return GetComponentDocument() != nullptr && GetComponentDocument()->GetComponentType() == kVerticalLineComponent;
}

RRealSize RLineView::ConstrainFactors(const RRealSize& factors) const {
  // Factors of (2, 3) become (1, 3) for a vertical line and (2, 1) for a horizontal one.
  return IsVertical() ? RRealSize(1, factors.height) : RRealSize(factors.width, 1);
}

void RLineView::Scale(const RRealPoint& centre, const RRealSize& factors, bool) {
  RRealSize scale = ConstrainFactors(factors);
  // Limits are applied after the constraint, and only for a view that has a parent.
  if (GetParentView() != nullptr) scale = own_axes::LimitedFactors(*this, scale);
  SetBoundingRect(own_axes::Scaled(GetBoundingRect(), centre, scale));
  // The stored outline belongs to the old rectangle.
  UndefineOutlinePath();
}

void RLineView::AlternateScale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) {
  // The cross factor stays 1 here too: a line never thickens.
  Scale(centre, factors, maintainAspectRatio);
}

bool RLineView::MaintainAspectRatioIsDefault() const { return false; }

bool RLineView::CanChangeDefaultAspect() const { return false; }

bool RLineView::CanResizeHorizontallyandVertically() const { return false; }

bool RLineView::EnableRenderCacheByDefault() const { return false; }

bool RLineView::CanResizeHorizontal() const {
  return GetComponentDocument() != nullptr && GetComponentDocument()->GetComponentType() == kHorizontalLineComponent;
}

bool RLineView::CanResizeVertical() const { return IsVertical(); }
