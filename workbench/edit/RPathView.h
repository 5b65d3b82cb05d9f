// The view of a path component: no render cache, nothing to edit, and a clip one
// device pixel wider on the right and at the bottom so the outline's far edges show.
#pragma once

#include "RComponentView.h"

class RPathView : public RComponentView {
 public:
  RPathView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent);
  ~RPathView() override;

  void SetClipRegion(RDrawingSurface& surface, const R2dTransform& transform) override;
  void OnEditComponent(EActivationMethod method, const RRealPoint& point) override;
  bool EnableRenderCacheByDefault() const override;
};
