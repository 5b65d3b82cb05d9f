/*
 * Follows the mouse to move, resize or rotate the selected views, or to select views with a
 * marquee. BeginTracking records the start point and the start rects; each ContinueTracking
 * computes new placements and invalidates the old and new feedback areas, which Render paints.
 * EndTracking sends the final placements to the document as one undoable action, and until then
 * the views stay unchanged. The drag, resize and rotate trackers differ mainly in PlacementsFor,
 * which works from the start rects each time, so rounding errors do not add up.
 */
#include "RSelectionTracker.h"

#include <algorithm>
#include <cmath>

#include "RComponentActions.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "RDrawingSurface.h"
#include "RSelectionActions.h"
#include "RView.h"

namespace {

// Factors never shrink a view to nothing or turn it inside out.
constexpr float kSmallestFactor = 0.01f;
constexpr YModifierKey kShiftKey = 1;

// The y axis points down, so it is negated to make angles grow counterclockwise: a point straight
// above the centre gives +pi/2.
float AngleOf(const RRealPoint& centre, const RRealPoint& point) {
  return std::atan2(-(point.y - centre.y), point.x - centre.x);
}

bool IsCorner(RSelection::EHitLocation handle) {
  return handle == RSelection::kTopLeft || handle == RSelection::kTopRight || handle == RSelection::kBottomRight ||
         handle == RSelection::kBottomLeft;
}

}  // namespace

RMouseTracker::~RMouseTracker() = default;

void RMouseTracker::Initialize() {}

void RMouseTracker::BeginTracking(const RRealPoint& point, YModifierKey) {
  m_StartPoint = point;
  m_CurrentPoint = point;
  m_fTracking = true;
}

void RMouseTracker::ContinueTracking(const RRealPoint& point, YModifierKey) { m_CurrentPoint = point; }

void RMouseTracker::EndTracking(const RRealPoint& point, YModifierKey) {
  m_CurrentPoint = point;
  m_fTracking = false;
}

void RMouseTracker::Render(RDrawingSurface&, const R2dTransform&) {}

void RMouseTracker::CancelTracking() { m_fTracking = false; }

// A null selection gives a tracker with no view; the methods below test for both.
RSelectionTracker::RSelectionTracker(RCompositeSelection* selection)
    : RMouseTracker(selection != nullptr ? selection->GetOwner() : nullptr), m_pSelection(selection) {}

void RSelectionTracker::BeginTracking(const RRealPoint& point, YModifierKey modifiers) {
  RMouseTracker::BeginTracking(point, modifiers);
  m_Modifiers = modifiers;
  m_Views.clear();
  m_StartRects.clear();
  m_Feedback.clear();
  if (m_pSelection == nullptr) return;
  // Views that are locked or cannot be moved are left out. m_Views and m_StartRects are filled
  // together and share their index.
  for (RComponentView* view : m_pSelection->GetViews()) {
    if (!view->GetComponentAttributes().IsMovable() || view->GetComponentAttributes().IsLocked()) continue;
    m_Views.push_back(view);
    m_StartRects.push_back(view->GetBoundingRect());
  }
}

void RSelectionTracker::ContinueTracking(const RRealPoint& point, YModifierKey modifiers) {
  if (!IsTracking()) return;
  // A view may leave its owner while the button is down, so this is checked before a stored
  // pointer is used. It also ends a drag that began with no movable view.
  if (!ViewsStillPlaced()) {
    CancelTracking();
    return;
  }
  m_Modifiers = modifiers;
  const RRealPoint constrained = ApplyConstraint(point);
  SetCurrentPoint(constrained);
  // Called twice on purpose: first for the area of the old feedback, then for the new one. Without
  // the first call the old outline would stay on the screen.
  DrawFeedback();
  m_Feedback = PlacementsFor(constrained);
  DrawFeedback();
}

void RSelectionTracker::EndTracking(const RRealPoint& point, YModifierKey modifiers) {
  if (!IsTracking()) return;
  if (!ViewsStillPlaced()) {
    CancelTracking();
    return;
  }
  m_Modifiers = modifiers;
  // Must come before m_Feedback is cleared, because DrawFeedback does nothing when the list is
  // empty.
  DrawFeedback();
  const RRealPoint constrained = ApplyConstraint(point);
  // The modifiers were stored above, since the resize and rotate placements depend on them.
  const std::vector<RRealVectorRect> placements = PlacementsFor(constrained);
  RMouseTracker::EndTracking(constrained, modifiers);
  m_Feedback.clear();
  std::vector<RTransformSelectionAction::Placement> changed;
  for (size_t i = 0; i < m_Views.size() && i < placements.size(); ++i) {
    // Only views that really changed go into the action, so a click without movement sends nothing
    // and leaves no undo step.
    if (placements[i].GetTransform() != m_StartRects[i].GetTransform() ||
        placements[i].GetUntransformedSize() != m_StartRects[i].GetUntransformedSize()) {
      changed.push_back({m_Views[i], placements[i]});
    }
  }
  RView* view = GetView();
  if (changed.empty() || view == nullptr || view->GetRDocument() == nullptr) return;
  view->GetRDocument()->SendAction(new RTransformSelectionAction(std::move(changed), GetUndoStringId()));
}

void RSelectionTracker::Render(RDrawingSurface& surface, const R2dTransform& transform) {
  if (IsTracking()) Render(surface, transform, GetCurrentPoint());
}

// The views were never moved, so dropping the feedback is enough to cancel.
void RSelectionTracker::CancelTracking() {
  DrawFeedback();
  m_Feedback.clear();
  RMouseTracker::CancelTracking();
}

void RSelectionTracker::Render(RDrawingSurface& surface, const R2dTransform& transform, const RRealPoint&) {
  const YDrawMode oldMode = surface.GetForegroundMode();
  // Exclusive-or drawing keeps the outline visible on both light and dark content. The old mode is
  // put back at the end for whoever draws next.
  surface.SetForegroundMode(kXOR);
  surface.SetPenColor(RColor(RSolidColor(kWhite)));
  for (size_t i = 0; i < m_Feedback.size(); ++i) {
    const RRealVectorRect& rect = m_Feedback[i];
    // The rect's own transform applies first, then that of the surface.
    const R2dTransform placed = rect.GetTransform() * transform;
    if (i < m_Views.size() && GetView() != nullptr) {
      m_Views[i]->RenderTrackingFeedback(surface, placed, *GetView());
    } else {
      surface.FrameVectorRect(rect, transform);
    }
  }
  surface.SetForegroundMode(oldMode);
}

// The plain tracker leaves the point as it is; a derived tracker can limit it here, for both the
// feedback and the final placement.
RRealPoint RSelectionTracker::ApplyConstraint(const RRealPoint& point) { return point; }

RRealRect RSelectionTracker::GetFeedbackBoundingRect() {
  RRealRect bounds;
  bool first = true;
  for (const RRealVectorRect& rect : m_Feedback) {
    // The first rect is taken as it is, so the default rect does not enter the union.
    if (first) bounds = rect.GetBoundingRect();
    else bounds.UnionRect(bounds, rect.GetBoundingRect());
    first = false;
  }
  return bounds;
}

bool RSelectionTracker::Holds(const RComponentView* view) const {
  return std::find(m_Views.begin(), m_Views.end(), view) != m_Views.end();
}

// Asks the owner about each pointer and does not call the view, which may already be gone. A
// missing owner or an empty list counts as not placed.
bool RSelectionTracker::ViewsStillPlaced() const {
  RView* owner = GetView();
  if (owner == nullptr || m_Views.empty()) return false;
  return std::all_of(m_Views.begin(), m_Views.end(),
                     [owner](const RComponentView* view) { return owner->GetComponentViewIndex(view) >= 0; });
}

// Paints nothing itself: it invalidates the area of the feedback, and the repaint draws it. The
// margin of 30 units takes in marks that reach beyond the rects.
void RSelectionTracker::DrawFeedback() {
  if (m_Feedback.empty()) return;
  RRealRect bounds = GetFeedbackBoundingRect();
  bounds.Inflate(RRealSize(30.0f, 30.0f));
  if (GetView() != nullptr) GetView()->InvalidateVectorRect(RRealVectorRect(bounds), false);
}

RMarqueeTracker::RMarqueeTracker(RCompositeSelection* selection)
    : RMouseTracker(selection != nullptr ? selection->GetOwner() : nullptr), m_pSelection(selection) {}

// The drag may go in any direction, so the corners are sorted: from (50, 40) to (10, 90) gives
// left 10, top 40, right 50, bottom 90.
RRealRect RMarqueeTracker::GetMarqueeRect() const {
  const RRealPoint& a = GetStartPoint();
  const RRealPoint& b = GetCurrentPoint();
  return RRealRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void RMarqueeTracker::InvalidateMarquee() {
  RRealRect bounds = GetMarqueeRect();
  bounds.Inflate(RRealSize(30.0f, 30.0f));
  if (GetView() != nullptr) GetView()->InvalidateVectorRect(RRealVectorRect(bounds), false);
}

void RMarqueeTracker::ContinueTracking(const RRealPoint& point, YModifierKey modifiers) {
  if (!IsTracking()) return;
  // The rect follows the current point, so the old area must be invalidated before the point moves
  // and the new one after.
  InvalidateMarquee();
  RMouseTracker::ContinueTracking(point, modifiers);
  InvalidateMarquee();
}

void RMarqueeTracker::EndTracking(const RRealPoint& point, YModifierKey modifiers) {
  if (!IsTracking()) return;
  InvalidateMarquee();
  RMouseTracker::EndTracking(point, modifiers);
  // Taken after the base call has stored the last point.
  const RRealRect rect = GetMarqueeRect();
  RView* view = GetView();
  // An empty marquee returns before UnselectAll, so it leaves the selection as it was.
  if (view == nullptr || m_pSelection == nullptr || rect.IsEmpty()) return;
  // With Shift held the marquee adds to the selection instead of replacing it.
  if ((modifiers & kShiftKey) == 0) m_pSelection->UnselectAll();
  for (auto it = view->GetViewCollectionStart(); it != view->GetViewCollectionEnd(); ++it) {
    RComponentView* child = *it;
    // A view need only touch the marquee; it does not have to lie inside it.
    if (child->GetComponentAttributes().IsSelectable() && child->IntersectsRect(rect)) m_pSelection->Select(child);
  }
}

void RMarqueeTracker::Render(RDrawingSurface& surface, const R2dTransform& transform) {
  if (!IsTracking()) return;
  const YDrawMode oldMode = surface.GetForegroundMode();
  surface.SetForegroundMode(kXOR);
  surface.SetPenColor(RColor(RSolidColor(kWhite)));
  surface.FrameVectorRect(RRealVectorRect(GetMarqueeRect()), transform);
  surface.SetForegroundMode(oldMode);
}

// The selection is changed only in EndTracking, so there is nothing to restore here.
void RMarqueeTracker::CancelTracking() {
  InvalidateMarquee();
  RMouseTracker::CancelTracking();
}

// The offset is the whole way from the start point: from (10, 10) to (25, 5) every start rect
// moves by (15, -5).
std::vector<RRealVectorRect> RDragSelectionTracker::PlacementsFor(const RRealPoint& point) {
  const RRealPoint delta(point.x - GetStartPoint().x, point.y - GetStartPoint().y);
  std::vector<RRealVectorRect> placements = GetStartRects();
  for (RRealVectorRect& rect : placements) rect.Offset(delta);
  return placements;
}

uint32_t RDragSelectionTracker::GetUndoStringId() const { return kUndoMoveStringId; }

RResizeSelectionTracker::RResizeSelectionTracker(RCompositeSelection* selection, RSelection::EHitLocation handle)
    : RSelectionTracker(selection), m_Handle(handle) {}

void RResizeSelectionTracker::BeginTracking(const RRealPoint& point, YModifierKey modifiers) {
  RSelectionTracker::BeginTracking(point, modifiers);
  // The frame is kept as it was at the start, so all factors refer to the original size during the
  // whole drag.
  m_Frame = GetSelection() != nullptr ? GetSelection()->GetSelectionBoundingRect() : RRealVectorRect();
  m_Factors = RRealSize(1.0f, 1.0f);
}

RRealSize RResizeSelectionTracker::ConstrainScaleFactor(const RRealSize& factors) {
  // Dragging past the anchor gives a negative factor, which is raised to the smallest one here.
  RRealSize result(std::max(factors.width, kSmallestFactor), std::max(factors.height, kSmallestFactor));
  // The views decide what they allow: fixed proportions, one axis only.
  bool fixedAspect = false, bothAxes = true, horizontal = true, vertical = true;
  for (const RComponentView* view : GetViews()) {
    fixedAspect = fixedAspect || !view->CanChangeDefaultAspect();
    bothAxes = bothAxes && view->CanResizeHorizontallyandVertically();
    horizontal = horizontal && view->CanResizeHorizontal();
    vertical = vertical && view->CanResizeVertical();
  }
  // A corner keeps the proportions unless Shift is held, and even then if some view has a fixed
  // aspect. An edge keeps them only when the views allow each axis but not both independently.
  const bool keepAspect =
      IsCorner(m_Handle) ? (GetModifiers() & kShiftKey) == 0 || fixedAspect : !bothAxes && horizontal && vertical;
  if (keepAspect) {
    const bool edgeAcross = m_Handle == RSelection::kTop || m_Handle == RSelection::kBottom;
    const bool edgeAlong = m_Handle == RSelection::kLeft || m_Handle == RSelection::kRight;
    // An edge handle moves one axis and leaves the other factor at 1, so the dragged axis must
    // decide. Pulling the right edge to half gives (0.5, 1); the larger of the two would be 1 and
    // block the shrinking. A corner takes the larger: (1.5, 1.2) becomes (1.5, 1.5).
    const float common = edgeAcross ? result.height : edgeAlong ? result.width : std::max(result.width, result.height);
    result = RRealSize(common, common);
  }
  // Comes last, so a blocked axis stays at 1 even after a common factor was set.
  if (!horizontal) result.width = 1.0f;
  if (!vertical) result.height = 1.0f;
  return result;
}

std::vector<RRealVectorRect> RResizeSelectionTracker::PlacementsFor(const RRealPoint& point) {
  const RRealSize size = m_Frame.GetUntransformedSize();
  R2dTransform toFrame = m_Frame.GetTransform();
  // An empty frame would divide by zero below, and a transform without an inverse gives no local
  // point; both leave the views at their start rects.
  if (size.width <= 0.0f || size.height <= 0.0f || !toFrame.Invert()) return GetStartRects();
  // In the frame's own coordinates the handles lie along its axes even when the frame is rotated.
  const RRealPoint local = point * toFrame;
  // The anchor is the handle opposite the one dragged, in the frame's own units.
  float ax = 0.5f * size.width;
  // An axis that is not dragged keeps its anchor in the middle, so if a common factor scales it
  // too, it grows equally to both sides.
  float ay = 0.5f * size.height;
  float fx = 1.0f;
  float fy = 1.0f;
  switch (m_Handle) {
    // With a width of 200 and the left handle dragged to x = -100 the factor is (200 + 100) / 200
    // = 1.5, and the anchor at x = 200 holds the right edge still.
    case RSelection::kLeft: ax = size.width; fx = (size.width - local.x) / size.width; break;
    case RSelection::kRight: ax = 0.0f; fx = local.x / size.width; break;
    case RSelection::kTop: ay = size.height; fy = (size.height - local.y) / size.height; break;
    case RSelection::kBottom: ay = 0.0f; fy = local.y / size.height; break;
    case RSelection::kTopLeft:
      ax = size.width; ay = size.height;
      fx = (size.width - local.x) / size.width; fy = (size.height - local.y) / size.height;
      break;
    case RSelection::kTopRight:
      ax = 0.0f; ay = size.height;
      fx = local.x / size.width; fy = (size.height - local.y) / size.height;
      break;
    case RSelection::kBottomRight:
      ax = 0.0f; ay = 0.0f;
      fx = local.x / size.width; fy = local.y / size.height;
      break;
    case RSelection::kBottomLeft:
      ax = size.width; ay = 0.0f;
      fx = (size.width - local.x) / size.width; fy = local.y / size.height;
      break;
    default: return GetStartRects();
  }
  m_Factors = ConstrainScaleFactor(RRealSize(fx, fy));
  // The anchor goes back through the frame's transform, because the start rects are not in frame
  // coordinates. All views scale about this one point and so keep their arrangement.
  const RRealPoint anchor = RRealPoint(ax, ay) * m_Frame.GetTransform();
  std::vector<RRealVectorRect> placements = GetStartRects();
  for (RRealVectorRect& rect : placements) rect.ScaleAboutPoint(anchor, m_Factors);
  return placements;
}

uint32_t RResizeSelectionTracker::GetUndoStringId() const { return kUndoResizeStringId; }

void RRotateSelectionTracker::BeginTracking(const RRealPoint& point, YModifierKey modifiers) {
  RSelectionTracker::BeginTracking(point, modifiers);
  // The centre is fixed at the start; computing it anew from turned rects could make it wander.
  m_Centre = GetSelection() != nullptr ? GetSelection()->GetSelectionBoundingRect().GetCenterPoint() : point;
  m_StartAngle = AngleOf(m_Centre, point);
  m_Angle = 0.0f;
}

// With Shift held the rotation goes to the nearest multiple of kAngleStep: 1.4 steps become 1 and
// 1.6 become 2. It is the turn since the start that is rounded, not the final angle of a view.
float RRotateSelectionTracker::ConstrainAngle(float angle) {
  if ((GetModifiers() & kShiftKey) == 0) return angle;
  return std::round(angle / kAngleStep) * kAngleStep;
}

std::vector<RRealVectorRect> RRotateSelectionTracker::PlacementsFor(const RRealPoint& point) {
  // Only the difference from the start angle counts, so the views do not jump when the drag begins
  // away from the angle zero.
  m_Angle = ConstrainAngle(AngleOf(m_Centre, point) - m_StartAngle);
  std::vector<RRealVectorRect> placements = GetStartRects();
  for (RRealVectorRect& rect : placements) {
    R2dTransform transform = rect.GetTransform();
    // Every view turns about the shared centre, not its own, so the selection rotates as one
    // piece.
    transform.PostRotateAboutPoint(m_Centre.x, m_Centre.y, m_Angle);
    rect.SetTransform(transform);
  }
  return placements;
}

uint32_t RRotateSelectionTracker::GetUndoStringId() const { return kUndoRotateStringId; }
