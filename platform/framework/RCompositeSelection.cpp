/*
 * Keeps an ordered list of selected component views and turns it into bounds, hit locations and an
 * inverted outline. A view's rectangle is combined with the owner's transform to reach device
 * space, and drawing and hit testing both place the handles of a single view through HandlePoint,
 * so the two agree. One selected view keeps its own rotation, while several are hit-tested as one
 * box around them all. The list holds plain pointers that this code never deletes, so a view has
 * to be unselected before it is destroyed.
 */
#include "RCompositeSelection.h"

#include <cmath>

#include "RComponentView.h"
#include "RDrawingSurface.h"

namespace {

// A handle's centre and the hit location it stands for, in the view's own units
// (fractions of its width and height).
struct Handle {
  float x;
  float y;
  RSelection::EHitLocation location;
};

constexpr Handle kHandles[] = {
    {0.0f, 0.5f, RSelection::kLeft},   {0.0f, 0.0f, RSelection::kTopLeft},    {0.5f, 0.0f, RSelection::kTop},
    {1.0f, 0.0f, RSelection::kTopRight}, {1.0f, 0.5f, RSelection::kRight},   {1.0f, 1.0f, RSelection::kBottomRight},
    {0.5f, 1.0f, RSelection::kBottom}, {0.0f, 1.0f, RSelection::kBottomLeft}};

// The rotate handle sits this many pixels above the top edge's middle.
constexpr float kRotateHandleDistance = 16.0f;

// Scales the fraction by the untransformed size and applies the transform last, so a handle
// follows a rotated rectangle. On a 200 by 100 rectangle, (0.5, 0) becomes (100, 0) before the
// transform.
RRealPoint HandlePoint(const RRealVectorRect& deviceRect, float fx, float fy) {
  const RRealSize size = deviceRect.GetUntransformedSize();
  return RRealPoint(size.width * fx, size.height * fy) * deviceRect.GetTransform();
}

// The catch area is a square around the handle, not a circle, and its edges count as hits.
bool NearPoint(const RRealPoint& a, const RRealPoint& b) {
  return std::fabs(a.x - b.x) <= RSelection::kHandleHalfSize && std::fabs(a.y - b.y) <= RSelection::kHandleHalfSize;
}

// Steps outwards along the line from the centre to the middle of the top edge, so the handle turns
// with the view. With top (100, 0) and centre (100, 50), the direction is (0, -50), its length 50,
// and the handle lands at (100, -16).
RRealPoint RotateHandlePoint(const RRealVectorRect& deviceRect) {
  const RRealPoint top = HandlePoint(deviceRect, 0.5f, 0.0f);
  const RRealPoint centre = HandlePoint(deviceRect, 0.5f, 0.5f);
  const float dx = top.x - centre.x;
  const float dy = top.y - centre.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // A rectangle without height has its top and centre at the same point, which leaves no direction
  // to divide by; the handle then goes straight up.
  if (length == 0.0f) return RRealPoint(top.x, top.y - kRotateHandleDistance);
  return RRealPoint(top.x + dx / length * kRotateHandleDistance, top.y + dy / length * kRotateHandleDistance);
}

// Brings the point back into untransformed space, where a rotated rectangle is a plain range check
// with all four edges included. A transform that cannot be inverted has no inside.
bool InsideDeviceRect(const RRealVectorRect& deviceRect, const RRealPoint& point) {
  R2dTransform inverse = deviceRect.GetTransform();
  if (!inverse.Invert()) return false;
  const RRealPoint local = point * inverse;
  const RRealSize size = deviceRect.GetUntransformedSize();
  return local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height;
}

RRealVectorRect DeviceRectOf(const RComponentView* view, const R2dTransform& ownerTransform) {
  return RRealVectorRect(view->GetBoundingRect().GetUntransformedSize(),
                         view->GetBoundingRect().GetTransform() * ownerTransform);
}

// The order of the tests is the precedence: rotate handle, then the handles in table order, then
// the interior. On a rectangle so small that handle areas overlap, the earlier entry in kHandles
// wins.
RSelection::EHitLocation HitOnRect(const RRealVectorRect& deviceRect, const RRealPoint& point, bool rotatable) {
  if (rotatable && NearPoint(point, RotateHandlePoint(deviceRect))) return RSelection::kRotateHandle;
  for (const Handle& handle : kHandles) {
    if (NearPoint(point, HandlePoint(deviceRect, handle.x, handle.y))) return handle.location;
  }
  return InsideDeviceRect(deviceRect, point) ? RSelection::kInside : RSelection::kNothing;
}

// A point inside a view's rectangle belongs to its selection only where the view says so.
RSelection::EHitLocation HitOnView(const RComponentView* view, const R2dTransform& ownerTransform,
                                   const RRealPoint& point) {
  const RSelection::EHitLocation hit =
      HitOnRect(DeviceRectOf(view, ownerTransform), point, view->GetComponentAttributes().IsRotatable());
  // Handles are accepted without asking the view, since their squares reach beyond its rectangle;
  // only an interior hit needs its consent.
  if (hit == RSelection::kInside && !view->HitTestSelectionFrame(point, ownerTransform)) return RSelection::kNothing;
  return hit;
}

}  // namespace

RRealVectorRect RSingleSelection::SelectionRectFromObjectRect(const RRealVectorRect& objectRect,
                                                              const R2dTransform& transform, bool inset) {
  return SelectionRectFromDeviceObjectRect(objectRect * transform, inset);
}

RRealVectorRect RSingleSelection::SelectionRectFromDeviceObjectRect(const RRealVectorRect& deviceRect, bool inset) {
  if (!inset) return deviceRect;
  RRealVectorRect rect = deviceRect;
  rect.Inflate(RRealSize(-1.0f, -1.0f));
  return rect;
}

bool RCompositeSelection::IsSelected(const RComponentView* view) const {
  for (const RComponentView* selected : m_Views) {
    if (selected == view) return true;
  }
  return false;
}

// Null and already selected views are ignored, so a view is listed at most once; Unselect depends
// on that when it stops at the first match. Views stay in the order they were selected, which
// GetHitSingleSelection uses.
void RCompositeSelection::Select(RComponentView* view, bool invalidate) {
  if (view == nullptr || IsSelected(view)) return;
  m_Views.InsertAtEnd(view);
  if (invalidate) InvalidateView(view);
}

void RCompositeSelection::Unselect(RComponentView* view, bool invalidate) {
  for (YIterator it = m_Views.Start(); it != m_Views.End(); ++it) {
    if (*it != view) continue;
    // The loop is left straight after the removal, because the iterator must not be used once the
    // array has changed under it.
    m_Views.RemoveAt(it);
    if (invalidate) InvalidateView(view);
    return;
  }
}

void RCompositeSelection::UnselectAll(bool invalidate) {
  // The copy lets the list be emptied before any view is invalidated, so code reached from
  // Invalidate already finds nothing selected.
  const RArray<RComponentView*> views = m_Views;
  m_Views.Empty();
  if (invalidate) {
    for (RComponentView* view : views) InvalidateView(view);
  }
}

// A view in both the old and the new selection is invalidated twice, once on leaving and once on
// entering. Select drops nulls and repeats from the argument.
void RCompositeSelection::SetSelection(const RArray<RComponentView*>& views, bool invalidate) {
  UnselectAll(invalidate);
  for (RComponentView* view : views) Select(view, invalidate);
}

RRealRect RCompositeSelection::GetBoundingRect() const {
  RRealRect bounds(0.0f, 0.0f, 0.0f, 0.0f);
  bool first = true;
  for (const RComponentView* view : m_Views) {
    const RRealRect rect = view->GetBoundingRect().GetBoundingRect();
    // The first rectangle replaces the zero one instead of being united with it, which could
    // stretch the bounds to the origin. An empty selection returns the zero rectangle.
    if (first) {
      bounds = rect;
      first = false;
    } else {
      bounds.UnionRect(bounds, rect);
    }
  }
  return bounds;
}

RRealVectorRect RCompositeSelection::GetSelectionBoundingRect() const {
  // A single view gives its own rectangle with its rotation; several give an upright box.
  if (Count() == 1) return GetSelectedView()->GetBoundingRect();
  return RRealVectorRect(GetBoundingRect());
}

RComponentView* RCompositeSelection::GetHitSingleSelection(const RRealPoint& devicePoint) const {
  if (m_pOwner == nullptr) return nullptr;
  R2dTransform ownerTransform;
  m_pOwner->GetViewTransform(ownerTransform, true);
  // Walks from the end, so where views overlap the one selected last is returned. The end position
  // is one past the last element, hence the decrement before the first access.
  for (YIterator it = m_Views.End(); it != m_Views.Start();) {
    --it;
    if (HitOnView(*it, ownerTransform, devicePoint) != RSelection::kNothing) return *it;
  }
  return nullptr;
}

RSelection::EHitLocation RCompositeSelection::HitTest(const RRealPoint& devicePoint,
                                                      const R2dTransform& transform) const {
  if (IsEmpty()) return RSelection::kNothing;
  if (Count() == 1) {
    return HitOnView(GetSelectedView(), transform, devicePoint);
  }
  // The common box has no rotate handle, whatever its members allow.
  return HitOnRect(RRealVectorRect(GetBoundingRect()) * transform, devicePoint, false);
}

void RCompositeSelection::Render(RDrawingSurface& surface, const R2dTransform& transform) const {
  if (IsEmpty()) return;
  const YDrawMode oldMode = surface.GetForegroundMode();
  const RColor oldPen = surface.GetPenColor();
  // In XOR mode a second identical drawing restores the pixels, so a caller can erase the outline
  // by rendering again with the same selection and transform. The inverted handle boxes behave the
  // same way.
  surface.SetForegroundMode(kXOR);
  surface.SetPenColor(RSolidColor(kWhite));
  for (const RComponentView* view : m_Views) {
    const RRealVectorRect deviceRect = DeviceRectOf(view, transform);
    view->DrawSelectionFrame(surface, transform);
    // With several views selected, each gets its frame but no handles.
    if (Count() > 1) continue;
    for (const Handle& handle : kHandles) {
      const RRealPoint centre = HandlePoint(deviceRect, handle.x, handle.y);
      const RIntRect box(static_cast<int32_t>(centre.x - RSelection::kHandleHalfSize), static_cast<int32_t>(centre.y - RSelection::kHandleHalfSize),
                         static_cast<int32_t>(centre.x + RSelection::kHandleHalfSize), static_cast<int32_t>(centre.y + RSelection::kHandleHalfSize));
      surface.InvertRectangle(box);
    }
  }
  // Restoring mode and pen keeps later drawing on this surface from being XORed in white.
  surface.SetForegroundMode(oldMode);
  surface.SetPenColor(oldPen);
}

void RCompositeSelection::InvalidateView(RComponentView* view) const {
  if (view != nullptr) view->Invalidate(true);
}
