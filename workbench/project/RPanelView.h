// The view of one panel: a pane view inside the main view that holds the panel's
// component views, places the panel in the main view, draws the paper behind them,
// and reacts to the border, backdrop and banner headline coming and going. On paper
// the components print as vectors; one that a printer cannot draw directly is laid
// on the page as a picture of its own area with its transparency, in its place in
// the z-order; the panel prints through one bitmap only when the preference says so
// or its own background cannot be drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "RPaneView.h"

class RPanel;
class RPrinterStatus;

class RPanelView : public RPaneView {
 public:
  static constexpr uint32_t kBorderUniqueId = 1000;
  static constexpr uint32_t kBackdropUniqueId = 2000;
  static constexpr uint32_t kBannerHeadlineUniqueId = 3000;

  RPanelView(RPanel* panel, RDocument* document, RView* parent);

  RPanel* GetPanel() const { return m_pPanel; }
  RComponentView* GetBorderView() const { return GetComponentViewWithUniqueId(kBorderUniqueId); }
  RComponentView* GetBackdropView() const { return GetComponentViewWithUniqueId(kBackdropUniqueId); }

  void Invalidate(bool erase = true) override;
  void InvalidateVectorRect(const RRealVectorRect& rect, bool erase = true) override;
  void AddComponentView(RComponentView* view) override;
  void RemoveComponentView(RComponentView* view) override;
  void RenderComponents(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                        RPrinterStatus* status) override;
  void ApplyTransform(R2dTransform& transform, bool includeParents, bool keepPosition) const override;
  RColor GetBackgroundColor() const override;
  RPopupMenu* GetContextMenu() override;
  void CallEditComponent(RComponentView* view, EActivationMethod method, const RRealPoint& point) override;
  void OnFrameComponent(RComponentView* view) override;
  void RenderSurfaceAdornments(RComponentView* view, RDrawingSurface& surface, const R2dTransform& transform,
                               const RIntRect& rect) override;
  RRealSize GetSize() const override;
  RRealSize GetUseableSize() const override;
  RRealRect GetUseableArea(bool includeBleed) const override;
  // How far the main view moves the printable rectangle to centre it on each axis
  // where it fits with its margins (0 where it does not), local units.
  RRealSize GetCentringOffset() const;

  // Draws the panel's components, directly or through one bitmap of the panel.
  void RenderPanelComponents(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                             RPrinterStatus* status);
  // True only when printing and the preference says always, or (unless it says never)
  // the panel's own background cannot be drawn directly.
  bool NeedsFullPanelBitmap(const RDrawingSurface& surface, const R2dTransform& transform) const;
  // True when a printed component is laid on the page as a picture: a rotated image,
  // or a colour a printer cannot draw directly. A group is decided by its members. Soft
  // effects are composed with their transparency by the component itself.
  static bool ComponentNeedsPicture(const RComponentView* view, const RDrawingSurface& surface,
                                    const R2dTransform& transform);
  // Every component but the banner headlines, scaled about the origin and moved.
  void OffsetAndScaleComponents(const RRealSize& offset, const RRealSize& scale);

  uint32_t GetFullPanelBitmapPrintingMode() const { return m_FullPanelBitmapPrinting; }
  bool HasHiResPhoto() const { return m_fHiResPhoto; }

 private:
  void RenderDirectly(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                      RPrinterStatus* status);
  void RenderThroughBitmap(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                           RPrinterStatus* status);
  // The components printed as pictures, found once and kept until a component or the
  // panel changes (or the transform turns otherwise).
  const std::vector<const RComponentView*>& PrintedAsPictures(const RDrawingSurface& surface,
                                                               const R2dTransform& transform);
  void RenderAsPicture(RComponentView* view, RDrawingSurface& surface, const R2dTransform& transform,
                       const RIntRect& rect);
  R2dTransform DeviceResolutionCap(const RDrawingSurface& surface) const;

  RPanel* m_pPanel;
  uint32_t m_FullPanelBitmapPrinting = 0;
  bool m_fHiResPhoto = false;
  bool m_fPicturesKnown = false;
  R2dTransform m_PicturesTransform;
  std::vector<const RComponentView*> m_Pictures;
};
