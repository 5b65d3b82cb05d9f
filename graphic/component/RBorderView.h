// The views of full-page borders and mini-borders: a band along the edges with an
// empty middle (the inner rectangle), which clicks, marquees and the selection frame
// leave out; narrow or wide.
#pragma once

#include <cstdint>

#include "RChunkStorage.h"
#include "RGraphicView.h"

// The view's own chunk: the wide flag.
inline constexpr YChunkTag kBorderViewChunk = 0x0002A01F;

class RBorderView : public RGraphicView {
 public:
  RBorderView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent);
  ~RBorderView() override;

  // --- Behind the component view's operations.
  virtual void SetWideBorder(uint8_t wide);
  virtual void CalculateInnerRect();

  bool IsWideBorder() const { return m_fWide != 0; }
  const RRealVectorRect& GetInnerRect() const { return m_InnerRect; }

  void Read(RChunkStorage& storage, EReadReason reason) override;
  void Write(RChunkStorage& storage, EWriteReason reason) override;
  RInterface* GetInterface(uint32_t interfaceId) const override;
  bool HitTest(const RRealPoint& point) const override;
  void SetBoundingRect(const RRealVectorRect& rect) override;
  void Offset(const RRealSize& offset, bool invalidate = true) override;
  void Scale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) override;
  void AlternateScale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) override;
  void DrawSelectionFrame(RDrawingSurface& surface, const R2dTransform& transform) const override;
  bool HitTestSelectionFrame(const RRealPoint& devicePoint, const R2dTransform& transform) const override;
  void RenderTrackingFeedback(RDrawingSurface& surface, const R2dTransform& transform,
                              const RView& trackingView) const override;
  // The band: the bounding rectangle, then the inner one, corners in whole units.
  void CalculateBorderPath(RPath& path) const override;
  // A rectangle wholly inside the hole does not reach the border.
  bool IntersectsRect(const RRealRect& rect) const override;
  // A full-page border inside a page is exactly the page's size.
  RRealSize GetMinimumSize() const override;
  RRealSize GetMaximumSize() const override;
  bool MaintainAspectRatioIsDefault() const override;
  bool CanChangeDefaultAspect() const override;
  bool CanResizeHorizontallyandVertically() const override;
  bool EnableRenderCacheByDefault() const override;

  // The band's width for a reference length: the fraction of the kind and width.
  static constexpr float kNarrowFactor = 0.0906f;
  static constexpr float kWideFactor = 0.1813f;

 protected:
  void PrepareOutline() override;
  // The length the band is a fraction of.
  virtual float ReferenceLength() const;
  virtual float BandFactor() const;
  void SetWideFlag(uint8_t wide) { m_fWide = wide != 0 ? 1 : 0; }
  // Whether a point of the parent's units lies inside the inner rectangle.
  bool InHole(const RRealPoint& point) const;

 private:
  uint8_t m_fWide = 0;
  RRealVectorRect m_InnerRect;
};

class RMiniBorderView : public RBorderView {
 public:
  RMiniBorderView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent);
  ~RMiniBorderView() override;

  // A change of width also makes the view 1.22 times wider (or narrower).
  void SetWideBorder(uint8_t wide) override;
  RRealSize GetMinimumSize() const override;
  RRealSize GetMaximumSize() const override;

  static constexpr float kNarrowFactor = 0.107f;
  static constexpr float kWideFactor = 0.176f;
  static constexpr float kWideStretch = 1.22f;

 protected:
  // The top-level document's default mini-border size, when there is one.
  float ReferenceLength() const override;
  float BandFactor() const override;
};
