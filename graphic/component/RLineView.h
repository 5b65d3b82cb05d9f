// The view of a ruled line: a horizontal line is stretched only along its width, a
// vertical one only along its height; drawn without the render cache.
#pragma once

#include "RGraphicView.h"

class RLineView : public RGraphicView {
 public:
  RLineView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent);
  ~RLineView() override;

  // Along the line's own axes, the cross factor held at 1.
  void Scale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) override;
  void AlternateScale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) override;
  // The factors with the one across the line made 1.
  RRealSize ConstrainFactors(const RRealSize& factors) const;
  bool MaintainAspectRatioIsDefault() const override;
  bool CanChangeDefaultAspect() const override;
  bool CanResizeHorizontallyandVertically() const override;
  bool EnableRenderCacheByDefault() const override;
  bool CanResizeHorizontal() const override;
  bool CanResizeVertical() const override;

 private:
  bool IsVertical() const;
};
