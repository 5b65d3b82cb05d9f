// The shadow position control: a control document holding one preview component, and
// its view over a dialog's static control, where pressing and dragging sets the
// direction and distance of the component's soft shadow.
#pragma once

#include <memory>
#include <vector>

#include "RControlDocument.h"
#include "RControlView.h"
#include "SoftEffects.h"

class CWnd;
class RComponentView;
class RShadowGlowControlView;

class RShadowGlowControlDoc : public RControlDocument {
 public:
  // Modes of the view.
  static constexpr int kShadowMode = 1, kGlowMode = 2;

  RShadowGlowControlDoc() = default;
  ~RShadowGlowControlDoc() override;

  // 360 × 360 for every component type.
  RRealSize GetMinObjectSize(const RMBCString& componentType, bool maintainAspectRatio) override;
  // A view over the dialog's control in `mode`, kept by this document until it goes;
  // the caller adds it to the views (AddRView). Null when the dialog has no such control.
  virtual RShadowGlowControlView* CreateView(CWnd* dialog, UINT controlId, int mode);
  using RControlDocument::CreateView;

 private:
  std::vector<std::unique_ptr<RShadowGlowControlView>> m_Views;
};

class RShadowGlowControlView : public RControlView {
 public:
  static constexpr uint32_t kDragCursor = 10000;
  // Fractions of the shape's smaller side within which the distance is 0 and beyond
  // which it is 1.
  static constexpr float kInnerFraction = 0.029f, kOuterFraction = 0.22f;

  RShadowGlowControlView(CWnd* dialog, UINT controlId, RControlDocument* document, int mode);

  void EnableTracking(bool enable) { m_fEnabled = enable; }
  CWnd* GetDialog() const { return m_pDialog; }
  bool IsTracking() const { return m_fTracking; }

  // In radians, growing clockwise on the screen; a point straight right gives 2π.
  float AngleOf(const RRealPoint& point) const;
  // 0 within the inner radius, 1 beyond the outer one, linear between.
  float DistanceOf(const RRealPoint& point) const;
  const RRealPoint& GetCentre() const { return m_Centre; }
  float GetInnerRadius() const { return m_InnerRadius; }
  float GetOuterRadius() const { return m_OuterRadius; }

  void OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers) override;
  void OnXRButtonDown(const RRealPoint& point, YModifierKey modifiers) override;
  void OnXMouseMove(const RRealPoint& point, YModifierKey modifiers) override;
  void OnXLButtonUp(const RRealPoint& point, YModifierKey modifiers) override;
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  // White; black when the effect the mode shows is on and exactly white.
  RColor GetBackgroundColor() const override;
  void RenderSurfaceAdornments(RComponentView* view, RDrawingSurface& surface, const R2dTransform& transform,
                               const RIntRect& rect) override;

 private:
  void Follow(const RRealPoint& point);

  CWnd* m_pDialog;
  bool m_fTracking = false;
  bool m_fEnabled = false;
  int m_Mode;
  RComponentView* m_pEditedView = nullptr;
  RRealPoint m_Centre;
  float m_InnerRadius = 0.0f;
  float m_OuterRadius = 0.0f;
  RSoftShadowSettings m_ShadowSettings;
};
