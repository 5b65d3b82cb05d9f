// The view of a picture component: hit-tested on the picture's clipping path, tint
// commands only for bitmaps, and the picture interfaces 80 and 81.
#pragma once

#include "RComponentView.h"

class RImageDocument;

class RImageView : public RComponentView {
 public:
  // The render cache is off: the document keeps its own.
  RImageView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent);
  ~RImageView() override;

  void OnEditComponent(EActivationMethod method, const RRealPoint& point) override;
  // On the clipping path of a bitmap that has one (or on its filled frame), else on
  // the rectangle.
  bool HitTest(const RRealPoint& point) const override;
  // Along the view's own axes, the size kept between the minimum and maximum.
  void Scale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) override;
  void CopyBoundingRect(const RComponentView& other) override;
  // The other view's rectangle, then the picture's own proportions.
  void CopyTransform(const RComponentView& other);
  bool GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const override;
  RInterface* GetInterface(uint32_t interfaceId) const override;
  bool EnableRenderCacheByDefault() const override;

  RImageDocument* GetImageDocument() const;

 private:
  // True when the path, filled, covers the point (the view's own units).
  bool PathCovers(const RPath& path, const RBitmapImage& bitmap, const RRealPoint& local) const;
};
