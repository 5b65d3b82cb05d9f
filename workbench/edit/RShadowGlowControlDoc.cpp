/*
 * Turns a mouse drag in a dialog control into the angle and distance of a component's shadow. A
 * press picks the active view of the document's first component and copies its settings, each move
 * and the release write the changed copy back through Follow, and the release lets go of the view.
 * The document owns the control views it creates, and callers get plain pointers. The mode only
 * affects the choice of background colour.
 */
#include "RShadowGlowControlDoc.h"

#include <algorithm>
#include <cmath>

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RCursor.h"

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

RComponentView* ActiveViewOf(RComponentDocument* component) {
  return component != nullptr ? dynamic_cast<RComponentView*>(component->GetActiveView()) : nullptr;
}

}  // namespace

// ---- Document -------------------------------------------------------------------------

RShadowGlowControlDoc::~RShadowGlowControlDoc() {
  // Each view is taken off the document's list while it still exists; clearing the vector then
  // destroys them.
  for (const auto& view : m_Views) RemoveRView(view.get());
  m_Views.clear();
}

RRealSize RShadowGlowControlDoc::GetMinObjectSize(const RMBCString&, bool) { return RRealSize(360.0f, 360.0f); }

RShadowGlowControlView* RShadowGlowControlDoc::CreateView(CWnd* dialog, UINT controlId, int mode) {
  auto view = std::make_unique<RShadowGlowControlView>(dialog, controlId, this, mode);
  // A view that did not attach is destroyed on this return and never enters the list.
  if (!view->IsControlAttached()) return nullptr;
  m_Views.push_back(std::move(view));
  return m_Views.back().get();
}

// ---- View -----------------------------------------------------------------------------

RShadowGlowControlView::RShadowGlowControlView(CWnd* dialog, UINT controlId, RControlDocument* document, int mode)
    : RControlView(dialog, controlId, document), m_pDialog(dialog), m_Mode(mode) {
  if (IsControlAttached()) m_Centre = GetViewableArea().GetCenterPoint();
}

// The y difference is reversed so that a smaller y counts as up, and the last subtraction reverses
// the sense of rotation. The result lies between 0 and 2 pi: a point right of the centre gives 2
// pi, one straight above it 3 pi / 2, one straight below it pi / 2.
float RShadowGlowControlView::AngleOf(const RRealPoint& point) const {
  float angle = std::atan2(m_Centre.y - point.y, point.x - m_Centre.x);
  while (angle > kTwoPi) angle -= kTwoPi;
  if (angle < 0.0f) angle += kTwoPi;
  return kTwoPi - angle;
}

// Maps the ring between the two radii to 0 to 1: with radii 50 and 150, a point 100 away gives
// 0.5. Equal radii never reach the division, because one of the two tests returns first.
float RShadowGlowControlView::DistanceOf(const RRealPoint& point) const {
  const float distance = std::hypot(point.x - m_Centre.x, point.y - m_Centre.y);
  if (distance <= m_InnerRadius) return 0.0f;
  if (distance >= m_OuterRadius) return 1.0f;
  return (distance - m_InnerRadius) / (m_OuterRadius - m_InnerRadius);
}

void RShadowGlowControlView::OnXLButtonDown(const RRealPoint&, YModifierKey) {
  if (!m_fEnabled) return;
  RComponentView* edited = ActiveViewOf(GetRDocument()->GetComponentByIndex(0));
  if (edited == nullptr) return;
  m_pEditedView = edited;
  m_ShadowSettings = edited->GetShadowSettings();
  // Only the copy is switched on here; the component changes at the first move or at the release.
  m_ShadowSettings.fOn = true;
  // An inner radius of 0 means not yet measured. Once set from the component's smaller side, the
  // radii are kept for later drags.
  if (m_InnerRadius == 0.0f) {
    const RRealSize sides = edited->GetBoundingRect().GetTransformedSize();
    const float smaller = std::min(sides.width, sides.height);
    m_InnerRadius = kInnerFraction * smaller;
    m_OuterRadius = kOuterFraction * smaller;
  }
  // With the mouse captured, moves and the release still arrive when the pointer leaves the
  // control.
  SetMouseCapture();
  m_fTracking = true;
}

void RShadowGlowControlView::OnXRButtonDown(const RRealPoint&, YModifierKey) {}

// Invalidates before and after the change, because the old shadow's area and the new one's can
// differ. The caller must have checked that m_pEditedView is not null.
void RShadowGlowControlView::Follow(const RRealPoint& point) {
  m_pEditedView->Invalidate();
  m_ShadowSettings.fAngle = AngleOf(point);
  m_ShadowSettings.fDistance = DistanceOf(point);
  m_pEditedView->SetShadowSettings(m_ShadowSettings);
  m_pEditedView->Invalidate();
}

void RShadowGlowControlView::OnXMouseMove(const RRealPoint& point, YModifierKey) {
  if (!m_fEnabled) return;
  if (RApplicationGlobals* globals = RApplication::GetApplicationGlobals())
    if (globals->m_pCursor != nullptr) globals->m_pCursor->SetCursor(kDragCursor);
  if (m_fTracking && m_pEditedView != nullptr) Follow(point);
}

void RShadowGlowControlView::OnXLButtonUp(const RRealPoint& point, YModifierKey) {
  if (!m_fEnabled) return;
  // The release point counts as a last move, so a click without any movement also sets the shadow.
  if (m_fTracking && m_pEditedView != nullptr) Follow(point);
  m_fTracking = false;
  m_pEditedView = nullptr;
  ReleaseMouseCapture();
}

void RShadowGlowControlView::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  RView::Render(surface, transform, rect);
}

RColor RShadowGlowControlView::GetBackgroundColor() const {
  const RColor white{RSolidColor(kWhite)};
  RComponentView* view = ActiveViewOf(GetRDocument()->GetComponentByIndex(0));
  if (view == nullptr) return white;
  const RSolidColor pureWhite(kWhite);
  // A white shadow or glow would vanish on a white ground, so black is used while the effect of
  // this view's mode is on and pure white.
  if (m_Mode == RShadowGlowControlDoc::kShadowMode && view->GetShadowSettings().fOn &&
      view->GetShadowSettings().fColor == pureWhite)
    return RColor(RSolidColor(kBlack));
  if (m_Mode == RShadowGlowControlDoc::kGlowMode && view->GetGlowSettings().fOn &&
      view->GetGlowSettings().fColor == pureWhite)
    return RColor(RSolidColor(kBlack));
  return white;
}

void RShadowGlowControlView::RenderSurfaceAdornments(RComponentView*, RDrawingSurface& surface,
                                                     const R2dTransform& transform, const RIntRect& rect) {
  RenderBackground(surface, transform, rect);
}
