// The view of the program's document. It owns no components: input, focus, hit
// testing and selection drawing go to the panel view of the project's current panel.
// It keeps the zoom and scroll behaviour around the panel.
#pragma once

#include "RProjectHosts.h"
#include "RStandaloneView.h"

class RCalimorDocument;
class RPanelView;

class RCalimorView : public RStandaloneView, public RProjectMainView {
  DECLARE_DYNCREATE(RCalimorView)

 public:
  RCalimorView();
  ~RCalimorView() override;

  RCommandMapBase* GetRCommandMap() override;
  RCalimorDocument* GetCalimorDocument() const;
  // The current panel's view; null without a document, a project or panels.
  RPanelView* GetActivePanelView() const;

  // Points come in the client pixels of this window; the panel view gets them in its
  // own local units.
  void OnXMouseMessage(EMouseMessage kind, const RRealPoint& point, YModifierKey modifiers) override;
  void OnXCharacter(const RCharacter& character, YModifierKey modifiers) override;
  void OnXKeyDown(uint32_t virtualKey, YModifierKey modifiers) override;
  void OnXKeyUp(uint32_t virtualKey, YModifierKey modifiers) override;
  void OnXSetKeyFocus() override;
  void OnXKillKeyFocus() override;
  void OnXResize(const RRealSize& size) override;
  void AddComponentView(RComponentView* view) override;
  void RemoveComponentView(RComponentView* view) override;
  RComponentView* GetHitComponentView(const RRealPoint& point, bool selectableOnly) override;
  void RenderSelection(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  RColor GetBackgroundColor() const override;
  RRealSize GetContentSize() const override;

  void SetZoomLevel(float zoom, bool updateScrollBars) override;
  // Fits the current panel's printable area, with a quarter-inch margin, into the window.
  void ZoomToFitPanel() override;

  void UpdatePanelScrollBars(bool force) override;
  RComponentView* ChooseBorder(RComponentView* old, int32_t flags) override;
  RComponentView* ChooseBackdrop(RComponentView* old, int32_t kind, int32_t flags) override;
  bool ChooseColor(RColor& color) override;

  static RCommandMap<RCalimorView, RStandaloneView> m_CommandMap;

 private:
  RPanelView* GetActivePanelViewForRoute();
  static void BuildCommandMap(RCommandMap<RCalimorView, RStandaloneView>& map);
};

namespace shell {

// Margin around the panel when fitting, in local units (a quarter inch).
constexpr float kFitMargin = 360.0f;

// The zoom that fits `content` (local units, margin included) into `viewable` at zoom
// 1: by width, or by height when the height would not fit.
float FitZoom(const RRealSize& content, const RRealSize& viewable);

}  // namespace shell
