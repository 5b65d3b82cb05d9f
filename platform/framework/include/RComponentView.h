// The view of one component document inside a parent view. Its bounding rectangle
// (size and transform, in the parent's local units) places the component; the
// component draws itself in its own units, (0, 0) to the rectangle's size. Soft
// effects (shadow, glow, vignette, edge outline, special edge) are drawn around the
// document's own rendering here, through a bitmap; the render cache keeps that
// bitmap while nothing changes.
#pragma once

#include <cstdint>
#include <memory>

#include "InterfaceIds.h"
#include "RCommandMap.h"
#include "RComponentAttributes.h"
#include "RFrame.h"
#include "RPaneView.h"
#include "RPath.h"
#include "RSettingsCommandTarget.h"
#include "RVectorRect.h"
#include "SoftEffects.h"

class RComponentDocument;
class RRenderCache;


class RComponentView : public RPaneView {
 public:
  // `parent` may be null (an unplaced component); the document lists the view when
  // the caller adds it (RDocument::AddRView).
  RComponentView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent);
  ~RComponentView() override;

  RCommandMapBase* GetRCommandMap() override;

  RComponentDocument* GetComponentDocument() const { return m_pDocument; }
  const RComponentAttributes& GetComponentAttributes() const;

  // --- Interfaces. A new object for the id, or null; the caller deletes it. The base
  // serves the tint interface.
  virtual RInterface* GetInterface(uint32_t interfaceId) const;
  // The interface that serves a command: the base maps the tint commands
  // 11001-11010 to the tint interface.
  virtual bool GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const;

  // Only a component whose document incorporates the data takes it.
  RView* GetLowestViewSupportingData(RDataTransferSource& source, const RRealPoint& point,
                                     RRealPoint& localPoint) override {
    return RView::GetLowestViewSupportingData(source, point, localPoint);
  }

  // --- Editing in place.
  virtual void OnEditComponent(EActivationMethod method, const RRealPoint& point);
  virtual void ActivateComponent();
  virtual void DeactivateComponent();
  bool IsActive() const { return m_fActive; }
  // Whether a single click at `point` (the parent's units) edits the component.
  virtual bool CanSingleClickActivate(const RRealPoint& point) const;

  // --- Geometry, in the parent's local units.
  const RRealVectorRect& GetBoundingRect() const { return m_BoundingRect; }
  // The rectangle stored and copied for the view: its bounding rectangle, unless the
  // view is edited in another place than the one it has on its parent.
  virtual RRealVectorRect GetPlacedBoundingRect() const { return m_BoundingRect; }
  virtual void SetBoundingRect(const RRealVectorRect& rect);
  // Takes the place of another view (a replacement): its bounding rectangle here.
  virtual void CopyBoundingRect(const RComponentView& other);
  RRealSize GetReferenceSize() const override;
  RRealSize GetSize() const override;
  RRealSize GetUseableSize() const override;
  RRealRect GetUseableArea(bool includeBleed) const override;
  RRealRect GetViewableArea() const override;
  virtual RRealSize GetMinimumSize() const;
  virtual RRealSize GetMaximumSize() const;
  // A new untransformed size, kept inside the minimum and maximum.
  virtual void Resize(const RRealSize& size);
  // Scales about a point of the parent's units along the parent's axes.
  virtual void Scale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio);
  // Scales about a point along the view's own axes.
  virtual void AlternateScale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio);
  // Keeps a size inside the minimum and maximum (and its aspect when asked).
  RRealSize ApplyResizeConstraint(const RRealSize& size, bool maintainAspectRatio) const;
  virtual void Offset(const RRealSize& offset, bool invalidate = true);
  // Turns the view about its centre; radians, counterclockwise on screen.
  virtual void Rotate(float angle);
  virtual void FlipHorizontal();
  virtual void FlipVertical();
  // Fills the parent's useable area (the view keeps its rotation's centre).
  virtual void FitToParent();
  // Scales down (keeping the aspect) until the view lies inside, or grows it until it
  // covers, the parent's useable area.
  virtual void FitInsideParent();
  virtual void FitOutsideParent();
  // Fits the view and its soft effects inside the parent's useable area.
  void FitFullSoftEffectsInsideParent();
  // The bounds of the view together with its shadow and glow.
  RRealRect GetFullSoftEffectsBoundingRect() const;
  // True when a point of the parent's units is on the view.
  virtual bool HitTest(const RRealPoint& point) const;
  // True when the view takes part in a rectangle of the parent's units (a marquee).
  virtual bool IntersectsRect(const RRealRect& rect) const;
  // Repeats the content across `width` × `height` tiles (a backdrop); 0 × 0 turns it off.
  void TileView(float width, float height, float xOffset, float yOffset);
  bool IsViewTiled() const { return m_TileSize.width > 0.0f && m_TileSize.height > 0.0f; }

  void ApplyTransform(R2dTransform& transform, bool includeParents, bool keepPosition) const override;

  // --- What the selection and its trackers ask of the view; all true here.
  // False: a corner handle always keeps the view's proportions.
  virtual bool CanChangeDefaultAspect() const;
  virtual bool CanResizeHorizontal() const;
  virtual bool CanResizeVertical() const;
  // False: an edge handle scales both axes alike.
  virtual bool CanResizeHorizontallyandVertically() const;
  // The view's selection frame; `transform` maps the parent's units to the device.
  virtual void DrawSelectionFrame(RDrawingSurface& surface, const R2dTransform& transform) const;
  // Whether a device point inside the view's rectangle belongs to its selection.
  virtual bool HitTestSelectionFrame(const RRealPoint& devicePoint, const R2dTransform& transform) const;
  // Where the view will be while a tracker moves it: `transform` maps the view's own
  // units to the device of `trackingView`. The base frames the rectangle.
  virtual void RenderTrackingFeedback(RDrawingSurface& surface, const R2dTransform& transform,
                                      const RView& trackingView) const;
  // The area the component covers, in the parent's units: its bounding rectangle here.
  virtual void CalculateBorderPath(RPath& path) const;

  // --- Frame and colour.
  RFrame& GetFrame() { return m_Frame; }
  const RFrame& GetFrame() const { return m_Frame; }
  EFrameType GetFrameType() const { return m_Frame.GetType(); }
  virtual void SetFrame(EFrameType type);
  virtual void RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RColor& color);
  virtual bool IsRenderActiveFrame() const;
  // The component's colour (what colour commands change); none here.
  virtual RColor GetColor() const;
  virtual void ApplyColor(const RColor& color);
  RColor GetBackgroundColor() const override;
  // The outline that text of other components wraps around, in the parent's units:
  // computed on first use after UndefineOutlinePath. The base outline is the
  // bounding rectangle.
  const RPath& GetOutlinePath();
  virtual void CalculateOutlinePath();
  virtual void UndefineOutlinePath();

  // --- Soft effects; a change drops the render cache and redraws.
  const RSoftShadowSettings& GetShadowSettings() const { return m_Shadow; }
  void SetShadowSettings(const RSoftShadowSettings& settings);
  bool HasShadow() const { return m_Shadow.fOn; }
  const RSoftGlowSettings& GetGlowSettings() const { return m_Glow; }
  void SetGlowSettings(const RSoftGlowSettings& settings);
  const RSoftVignetteSettings& GetVignetteSettings() const { return m_Vignette; }
  void SetVignetteSettings(const RSoftVignetteSettings& settings);
  const REdgeOutlineSettings& GetEdgeOutlineSettings() const { return m_EdgeOutline; }
  void SetEdgeOutlineSettings(const REdgeOutlineSettings& settings);
  const RSpecialEdgeSettings& GetSpecialEdgeSettings() const { return m_SpecialEdge; }
  // The mask is copied: the caller keeps its own.
  void SetSpecialEdgeSettings(const RSpecialEdgeSettings& settings);
  // The same with a mask the view shares (null for none).
  void SetSpecialEdge(const RSpecialEdgeSettings& settings, std::shared_ptr<RBitmapImage> mask);
  const std::shared_ptr<RBitmapImage>& GetSpecialEdgeMask() const { return m_pSpecialEdgeMask; }
  bool HasAlphaMask() const { return m_SpecialEdge.fMask != nullptr || m_Vignette.fOn; }
  void ClearAlphaMask();
  // True when the view draws through a bitmap for its effects.
  virtual bool HasSoftEffects() const;
  // Whether the component draws its own hard shadow (RDocument::RenderShadow) in
  // place of the soft one: false here.
  virtual bool HasOldStyleShadow() const;
  // Whether the glow and shadow must stay inside the bounding rectangle: true here.
  virtual bool WantsGlowAndShadowInsideBounds() const;

  // Shadow, glow, frame, effects and tile of another view (a replacement takes the
  // look of what it replaces).
  void CopyViewAttributes(const RComponentView& other);

  // --- Drawing. `transform` maps the component's own units to the device.
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  // Draws the view into a device rectangle (its reference size stretched to fill it;
  // the caller clips); the document draws itself as if `sizeFactor` times its size (a
  // thumbnail of a border shows a band as thin as on a page). Answers the device
  // rectangle drawn, empty when nothing was.
  RIntRect Render(RDrawingSurface& surface, const RRealRect& rect, const RRealSize& sizeFactor);
  bool NeedsOffscreenDrawingEnvironment(const RDrawingSurface& surface, const R2dTransform& transform) const override;
  void Invalidate(bool erase = true) override;
  void EnableRenderCache(bool enable);
  void InvalidateRenderCache();
  // Renders alike before the cache is kept: 1 keeps it from the second render on.
  void SetRenderCacheThreshold(uint32_t renders);
  virtual bool MaintainAspectRatioIsDefault() const;
  virtual bool EnableRenderCacheByDefault() const;
  // True when the last render came from the cache (for tests and tuning).
  bool WasLastRenderCached() const { return m_fLastRenderCached; }

  // The view's own chunk: bounds, effects, frame, tile ('CVDT').
  void Read(RChunkStorage& storage, EReadReason reason) override;
  void Write(RChunkStorage& storage, EWriteReason reason) override;

  static RCommandMap<RComponentView, RPaneView> m_CommandMap;

 protected:
  RPath& GetOutlinePathStore() { return m_OutlinePath; }
  // Draws the document and the nested component views, without effects.
  void RenderContent(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);

 private:
  static void BuildCommandMap(RCommandMap<RComponentView, RPaneView>& map);
  RCommandTarget* GetSettingsCommandTarget() { return &m_SettingsTarget; }
  void RenderThroughBitmap(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
  RRealSize EffectMargin() const;
  // Redraws the area (with effects) without dropping the cache.
  void InvalidateArea(bool erase);
  void Changed();

  RComponentDocument* m_pDocument;
  // Commands no map of the view answers go to its settings interfaces.
  RSettingsCommandTarget m_SettingsTarget{*this};
  RRealVectorRect m_BoundingRect;
  RPath m_OutlinePath;
  RFrame m_Frame;
  RSoftShadowSettings m_Shadow;
  RSoftGlowSettings m_Glow;
  RSoftVignetteSettings m_Vignette;
  REdgeOutlineSettings m_EdgeOutline;
  RSpecialEdgeSettings m_SpecialEdge;
  // The view's own copy of the special edge's mask (m_SpecialEdge.fMask points to it).
  std::shared_ptr<RBitmapImage> m_pSpecialEdgeMask;
  RRealSize m_TileSize;
  RRealSize m_TileOffset;
  // How much larger than its size the document draws itself (Render into a rectangle).
  RRealSize m_DocumentSizeFactor{1.0f, 1.0f};
  RRealSize m_LastSizeFactor{1.0f, 1.0f};
  bool m_fActive = false;
  std::unique_ptr<RRenderCache> m_pRenderCache;
  bool m_fLastRenderCached = false;
};
