// The view of one panel: a pane view inside the main view that holds the panel's
// component views, places the panel in the main view, draws the paper behind them,
// reacts to the border, backdrop and banner headline coming and going, and prints
// through one bitmap of the panel when a printer cannot draw a component directly.
#pragma once

#include <cstdint>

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
  void AddComponentView(RComponentView* view) override;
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
  // True only when printing and a component, on any panel of the project, cannot be
  // drawn directly (or the preference says always).
  bool NeedsFullPanelBitmap(const RDrawingSurface& surface, const R2dTransform& transform) const;
  static bool ComponentNeedsFullPanelBitmap(const RComponentView* view, const RDrawingSurface& surface,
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

  RPanel* m_pPanel;
  uint32_t m_FullPanelBitmapPrinting = 0;
  bool m_fHiResPhoto = false;
};
