/*
 * Holds a selection inside a rectangle while the mouse moves, resizes or rotates it. The move
 * tracker turns the rectangle into four margins at construction; the other two store it widened
 * and read the handle or start angle in BeginTracking. For scale and angle the base class answers
 * first and its answer is then limited. ConstrainScaleFactor and ConstrainAngle work from what
 * BeginTracking stored, so without that call they limit nothing.
 */
#include "RGroupDialogTrackers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "RComponentView.h"
#include "RView.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kQuarterTurn = kPi / 2.0f;
constexpr float kEighthTurn = kPi / 4.0f;

RRealRect UnionOf(const RRealRect& a, const RRealRect& b) {
  RRealRect both;
  both.UnionRect(a, b);
  return both;
}

// The constraint widened to hold the selection, and by the room between the selected
// view's own rectangle and the selection's bounds.
RRealRect GrownConstraint(const RCompositeSelection* selection, const RRealRect& constraint) {
  if (selection == nullptr || selection->IsEmpty()) return constraint;
  const RRealRect vector = selection->GetSelectionBoundingRect().GetBoundingRect();
  const RRealRect bounds = selection->GetBoundingRect();
  // The gap is measured at the right and bottom only and applied to both sides of each axis. With
  // vector.right 104, bounds.right 100 and a union of 0 to 200, the result runs from -4 to 204; a
  // negative gap shrinks it instead.
  const float dx = vector.right - bounds.right;
  const float dy = vector.bottom - bounds.bottom;
  RRealRect grown = UnionOf(bounds, constraint);
  return RRealRect(grown.left - dx, grown.top - dy, grown.right + dx, grown.bottom + dy);
}

// A corner handle answers true for both of its edges, so a corner drag is limited on two axes and
// an edge drag on one.
bool IsMovingLeft(RSelection::EHitLocation at) {
  return at == RSelection::kLeft || at == RSelection::kTopLeft || at == RSelection::kBottomLeft;
}
bool IsMovingRight(RSelection::EHitLocation at) {
  return at == RSelection::kRight || at == RSelection::kTopRight || at == RSelection::kBottomRight;
}
bool IsMovingTop(RSelection::EHitLocation at) {
  return at == RSelection::kTop || at == RSelection::kTopLeft || at == RSelection::kTopRight;
}
bool IsMovingBottom(RSelection::EHitLocation at) {
  return at == RSelection::kBottom || at == RSelection::kBottomLeft || at == RSelection::kBottomRight;
}

}  // namespace

RGroupDialogDragSelectionTracker::RGroupDialogDragSelectionTracker(RCompositeSelection* selection,
                                                                   const RRealRect& constraint)
    : RDragSelectionTracker(selection) {
  const RRealRect frame = selection != nullptr ? selection->GetBoundingRect() : constraint;
  const RRealRect both = UnionOf(frame, constraint);
  // Measuring against the union keeps a margin from going negative: a frame already past an edge
  // gets 0 on that side.
  m_LeftMargin = frame.left - both.left;
  m_TopMargin = frame.top - both.top;
  m_RightMargin = both.right - frame.right;
  m_BottomMargin = both.bottom - frame.bottom;
}

RRealPoint RGroupDialogDragSelectionTracker::ApplyConstraint(const RRealPoint& point) {
  const RRealPoint& start = GetStartPoint();
  RRealPoint result = point;
  // The limit is on the pointer's travel, not its position. A frame from 20 to 60 in a constraint
  // from 0 to 100 has margins 20 and 40, so a drag begun at x = 30 stays between 10 and 69.
  if (start.x - result.x > m_LeftMargin) result.x = start.x - m_LeftMargin;
  else if (result.x - start.x > m_RightMargin - 1.0f) result.x = start.x + m_RightMargin - 1.0f;
  if (start.y - result.y > m_TopMargin) result.y = start.y - m_TopMargin;
  else if (result.y - start.y > m_BottomMargin - 1.0f) result.y = start.y + m_BottomMargin - 1.0f;
  return result;
}

RGroupDialogResizeSelectionTracker::RGroupDialogResizeSelectionTracker(RCompositeSelection* selection,
                                                                       const RRealRect& constraint,
                                                                       RSelection::EHitLocation handle, bool limit)
    : RResizeSelectionTracker(selection, handle),
      m_fLimit(limit),
      m_Constraint(GrownConstraint(selection, constraint)) {}

void RGroupDialogResizeSelectionTracker::BeginTracking(const RRealPoint& point, YModifierKey modifiers) {
  RResizeSelectionTracker::BeginTracking(point, modifiers);
  // The handle the view found under the press.
  m_HitLocation = GetHandle();
}

RRealPoint RGroupDialogResizeSelectionTracker::ApplyConstraint(const RRealPoint& point) {
  return m_Constraint.PinPoint(point);
}

RRealSize RGroupDialogResizeSelectionTracker::ConstrainScaleFactor(const RRealSize& factors) {
  const RRealSize asked = RResizeSelectionTracker::ConstrainScaleFactor(factors);
  if (!m_fLimit || GetSelection() == nullptr || GetSelection()->IsEmpty()) return asked;
  const RRealRect shape = GetSelection()->GetSelectionBoundingRect().GetBoundingRect();
  const float width = shape.Width();
  const float height = shape.Height();
  // An axis the handle does not move is not limited here.
  constexpr float kUnlimited = std::numeric_limits<float>::infinity();
  float fx = kUnlimited;
  float fy = kUnlimited;
  // The edge opposite the handle stays put, so the room runs from there to the constraint. A shape
  // from 20 to 60 pulled by its right edge towards 100 may grow by (100 - 20) / 40 = 2. An empty
  // width or height is skipped to avoid dividing by zero.
  if (width > 0.0f && IsMovingLeft(m_HitLocation)) fx = (shape.right - m_Constraint.left) / width;
  if (width > 0.0f && IsMovingRight(m_HitLocation)) fx = (m_Constraint.right - shape.left) / width;
  if (height > 0.0f && IsMovingTop(m_HitLocation)) fy = (shape.bottom - m_Constraint.top) / height;
  if (height > 0.0f && IsMovingBottom(m_HitLocation)) fy = (m_Constraint.bottom - shape.top) / height;
  if (asked.width <= fx && asked.height <= fy) return asked;
  // With limits 2 and 1.5, a corner drag asking for 3 by 3 gets 1.5 on both axes. On an edge drag
  // the infinite limit loses the min, and that axis keeps its asked factor.
  const float common = std::min(fx, fy);
  return RRealSize(fx == kUnlimited ? asked.width : common, fy == kUnlimited ? asked.height : common);
}

RGroupDialogRotateSelectionTracker::RGroupDialogRotateSelectionTracker(RCompositeSelection* selection,
                                                                       const RRealRect& constraint)
    : RRotateSelectionTracker(selection), m_Constraint(GrownConstraint(selection, constraint)) {}

void RGroupDialogRotateSelectionTracker::BeginTracking(const RRealPoint& point, YModifierKey modifiers) {
  RRotateSelectionTracker::BeginTracking(point, modifiers);
  // Cleared before the early returns, so a limit from an earlier drag cannot carry over.
  m_fLimited = false;
  RCompositeSelection* selection = GetSelection();
  if (selection == nullptr || selection->IsEmpty()) return;
  RComponentView* hit = nullptr;
  if (RView* owner = selection->GetOwner()) {
    // The press arrives in local units, while the hit test is given device coordinates.
    R2dTransform toDevice;
    owner->GetViewTransform(toDevice, true);
    hit = selection->GetHitSingleSelection(point * toDevice);
  }
  RRealVectorRect shape = selection->GetSelectionBoundingRect();
  if (hit != nullptr) shape = hit->GetBoundingRect();
  float xScale = 0.0f, yScale = 0.0f;
  shape.GetTransform().Decompose(m_StartAngle, xScale, yScale);

  // At 45 degrees a shape reaches farthest along both axes.
  const RRealPoint centre = shape.GetCenterPoint();
  RRealVectorRect turned = shape;
  R2dTransform turn = turned.GetTransform();
  turn.PostRotateAboutPoint(centre.x, centre.y, kEighthTurn - m_StartAngle);
  turned.SetTransform(turn);
  const RRealRect reach = turned.GetBoundingRect();
  if (m_Constraint.PointInRect(reach.GetTopLeft()) && m_Constraint.PointInRect(reach.GetBottomRight())) return;

  m_fLimited = true;
  const float cx = centre.x - m_Constraint.left;
  const float cy = centre.y - m_Constraint.top;
  const RRealPoint corner = RRealPoint(0.0f, 0.0f) * shape.GetTransform();
  const float radius = std::hypot(corner.x - centre.x, corner.y - centre.y);
  const float width = m_Constraint.Width();
  const float height = m_Constraint.Height();
  // Half a turn means no limit: ConstrainAngle compares it with a remainder smaller than a quarter
  // turn.
  m_AngleLimit = kPi;
  const auto limitBy = [&](float distance) {
    if (radius <= 0.0f) return;
    // For a square with radius 100 and an edge 90 from its centre, acos(0.9) is about 25.8
    // degrees, which is 19.2 short of 45, so the limit is 19.2. The clamp keeps acos in its
    // domain, and the tightest edge wins.
    const float cosine = std::clamp(distance / radius, -1.0f, 1.0f);
    m_AngleLimit = std::min(m_AngleLimit, std::fabs(std::acos(cosine) - kEighthTurn));
  };
  if (reach.top < m_Constraint.top) limitBy(cy);
  if (reach.left < m_Constraint.left) limitBy(cx);
  if (m_Constraint.bottom < reach.bottom) limitBy(height - cy);
  if (m_Constraint.right < reach.right) limitBy(width - cx);
}

float RGroupDialogRotateSelectionTracker::ConstrainAngle(float angle) {
  const float asked = RRotateSelectionTracker::ConstrainAngle(angle);
  if (!m_fLimited) return asked;
  const float m = m_AngleLimit;
  const float total = asked + m_StartAngle;
  // The limit applies to the shape's absolute angle, start angle included. Truncation gives the
  // remainder the sign of the total, hence the mirrored branches below.
  const float turns = std::trunc(total / kQuarterTurn);
  float rest = total - turns * kQuarterTurn;
  if (rest < -m) {
    if (rest > -kQuarterTurn + m) rest = rest <= -kEighthTurn ? m - kQuarterTurn : -m;
  } else if (m < rest && rest < kQuarterTurn - m) {
    // Angles between m and a quarter turn less m snap to the nearer end. With m = 20 and a start
    // of 10 degrees, asking for 30 gives a total of 40, snaps to 20 and returns 10; asking for 50
    // returns 60. From m = 45 up the band is empty.
    rest = rest < kEighthTurn ? m : kQuarterTurn - m;
  }
  return turns * kQuarterTurn + rest - m_StartAngle;
}
