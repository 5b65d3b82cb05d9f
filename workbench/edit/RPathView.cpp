/*
 * Sets up a view that is drawn afresh instead of from a render cache, and narrows the surface's
 * clip to its usable area plus a margin for the outline.
 */
#include "RPathView.h"

#include "RDrawingSurface.h"

namespace {
constexpr float kUnitsPerInch = 1440.0f;
}  // namespace

RPathView::RPathView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent)
    : RComponentView(bounds, document, parent) {
  EnableRenderCache(false);
}

RPathView::~RPathView() = default;

void RPathView::SetClipRegion(RDrawingSurface& surface, const R2dTransform& transform) {
  RRealRect area = GetUseableArea(false);
  const RIntSize dpi = surface.GetDPI();
  // One device pixel in local units: at 96 dpi it is 1440 / 96 = 15.
  if (dpi.width > 0) area.right += kUnitsPerInch / static_cast<float>(dpi.width);
  if (dpi.height > 0) area.bottom += kUnitsPerInch / static_cast<float>(dpi.height);
  const RRealRect device = (RRealVectorRect(area) * transform).GetBoundingRect();
  // Right and bottom are rounded up so that a partly covered pixel stays inside: 10.2 becomes 11,
  // while 10.0 stays 10.
  surface.IntersectClipRect(RIntRect(static_cast<int32_t>(device.left), static_cast<int32_t>(device.top),
                                     static_cast<int32_t>(device.right + 0.999f),
                                     static_cast<int32_t>(device.bottom + 0.999f)));
}

void RPathView::OnEditComponent(EActivationMethod, const RRealPoint&) {}

bool RPathView::EnableRenderCacheByDefault() const { return false; }
