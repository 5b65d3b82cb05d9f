// The view of a headline: keeps the headline laid out for its size, hands out the
// spell-check (3), find (10), replace (11) and headline (70) interfaces, and runs the
// headline's editor sheet when the component is edited.
#pragma once

#include "RComponentView.h"

class RHeadlineDocument;

class RHeadlineView : public RComponentView {
 public:
  RHeadlineView(const RVectorRect<float>& bounds, RHeadlineDocument* document, RView* parent);
  ~RHeadlineView() override;

  RHeadlineDocument* GetHeadlineDocument() const { return m_pHeadline; }

  bool HasOldStyleShadow() const override;
  void OnEditComponent(EActivationMethod method, const RRealPoint& point) override;
  bool WantsGlowAndShadowInsideBounds() const override;
  // Scales along the view's own axes, the factors kept to the minimum and maximum
  // sizes when the view has a parent.
  void Scale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) override;
  void RenderTrackingFeedback(RDrawingSurface& surface, const R2dTransform& transform,
                              const RView& trackingView) const override;
  // Null for the spell check of an empty headline.
  RInterface* GetInterface(uint32_t interfaceId) const override;
  void SetBoundingRect(const RRealVectorRect& rect) override;
  void SetFrame(EFrameType type) override;
  void CalculateOutlinePath() override;
  bool MaintainAspectRatioIsDefault() const override;
  bool HasSoftEffects() const override;
  // The object colour commands colour the headline's face (its fill colour).
  bool GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const override;
  RColor GetColor() const override;
  void ApplyColor(const RColor& color) override;

 private:
  void InvalidateHeadline();

  RHeadlineDocument* m_pHeadline;
};
