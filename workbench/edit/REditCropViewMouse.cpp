// The crop view's editing model: the mouse places, closes and drags the free-hand
// polygon; in mode 0 the scrolling view handles it.
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RComponentView.h"
#include "RCursor.h"
#include "RDcDrawingSurface.h"
#include "REditCropActions.h"
#include "REditCropView.h"
#include "RSolidColor.h"
#include "SurfaceState.h"
#include "win/window.h"

namespace {

constexpr float kAutoScrollSpeed = 180.0f;
constexpr uint32_t kAllDirections = 15;

RRealRect Including(RRealRect rect, const RRealPoint& point) {
  rect.AddPoint(point);
  return rect;
}

}  // namespace

// Tests in the component's own untransformed space, so a rotated picture is tested along its real
// edges. The left and top edges count as inside, the right and bottom ones do not. A transform
// that cannot be inverted contains no point.
bool REditCropView::IsInsidePicture(const RRealPoint& point) const {
  if (m_pEditedComponent == nullptr) return false;
  const RRealVectorRect& bounds = m_pEditedComponent->GetBoundingRect();
  R2dTransform inverse = bounds.GetTransform();
  if (!inverse.Invert()) return false;
  const RRealPoint local = point * inverse;
  const RRealSize size = bounds.GetUntransformedSize();
  return local.x >= 0.0f && local.x < size.width && local.y >= 0.0f && local.y < size.height;
}

RRealPoint REditCropView::PinToPicture(const RRealPoint& point) const {
  if (m_pEditedComponent == nullptr) return point;
  // Pins to the upright rectangle around the component, so on a rotated picture a pinned point can
  // still lie outside its slanted edges.
  return m_pEditedComponent->GetBoundingRect().GetBoundingRect().PinPoint(point);
}

RRealPoint REditCropView::CursorPoint() const {
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ::ScreenToClient(GetSafeHwnd(), &cursor);
  return ConvertPointToLocalCoordinateSystem(RRealPoint(static_cast<float>(cursor.x), static_cast<float>(cursor.y)));
}

void REditCropView::OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers) {
  if (m_Mode < kFreeHandArmedMode || m_Mode > kDraggingCornerMode) {
    RScrollControlView::OnXLButtonDown(point, modifiers);
    return;
  }
  HWND window = GetSafeHwnd();
  if (window != nullptr && ::GetFocus() != window) ::SetFocus(window);
  // This block falls through to the next test with the mode already changed, so the click that
  // starts the polygon also places its first corner.
  if (m_Mode == kFreeHandArmedMode && IsInsidePicture(point)) {
    m_Corners.Empty();
    m_Handles.Empty();
    m_Mode = kPlacingCornersMode;
    SetMouseCapture();
  }
  if (m_Mode == kPlacingCornersMode && IsInsidePicture(point)) {
    PlaceCorner(point);
  } else if (m_Mode == kClosedMode) {
    const int32_t hit = HitTestHandle(point);
    if (hit >= 0) {
      m_GrabbedCorner = hit;
      // DragCorner moves the corner directly, so its starting place is kept here for the undo step
      // sent on release.
      m_DragStart = m_Corners[hit];
      m_Mode = kDraggingCornerMode;
      SetMouseCapture();
    }
  }
  OnXSetCursor(point, modifiers);
}

void REditCropView::PlaceCorner(const RRealPoint& point) {
  // A click on the first corner's handle closes the polygon and adds no corner.
  if (m_Handles.Count() > 0 && m_Handles[0].PointInRect(point)) {
    ReleaseMouseCapture();
    m_Mode = kNormalMode;
    // The corners are copied and the view is set to empty and normal before the action is built,
    // because its constructor records the view's state as the old one. Undoing the closing
    // therefore leads to no polygon, not to a half-placed one without mouse capture.
    const RArray<RRealPoint> closed = m_Corners;
    m_Corners.Empty();
    Send(new REditModeAction(this, closed, kClosedMode));
    return;
  }
  AddCorner(point);
  RViewDrawingSurface surface(GetSafeHwnd());
  R2dTransform transform;
  GetViewTransform(transform, surface, true);
  DrawShape(surface, transform, m_Corners.Count() - 1, false);
  // The next band starts with no length, so the first erasing stroke in DrawBand has no earlier
  // line to take away.
  m_BandEnd = point;
}

void REditCropView::AddCorner(const RRealPoint& point) {
  RViewDrawingSurface surface(GetSafeHwnd());
  const RIntSize dpi = surface.GetDPI();
  // The handle goes in before the corner, while the corner count is still the new corner's index.
  // In the other order the first corner would get index 1 and the smaller handle.
  m_Handles.InsertAtEnd(HandleAround(point, m_Corners.Count(), static_cast<float>(dpi.width),
                                     static_cast<float>(dpi.height)));
  m_Corners.InsertAtEnd(point);
}

void REditCropView::OnXMouseMove(const RRealPoint& point, YModifierKey modifiers) {
  if (m_Mode != kPlacingCornersMode && m_Mode != kDraggingCornerMode) {
    RScrollControlView::OnXMouseMove(point, modifiers);
    return;
  }
  // In these two modes the cursor is read afresh and the point passed in is not used.
  const RRealPoint at = CursorPoint();
  SetupAutoScrollTimer(at);
  if (WillAutoScroll(at)) AutoScroll(at, kAutoScrollSpeed, true, kAllDirections);
  if (m_Mode == kPlacingCornersMode) DrawBand(at);
  else DragCorner(at);
  OnXSetCursor(at, modifiers);
}

void REditCropView::DrawBand(const RRealPoint& point) {
  if (m_Corners.Count() == 0) return;
  RViewDrawingSurface surface(GetSafeHwnd());
  R2dTransform transform;
  GetViewTransform(transform, surface, true);
  const RSurfaceStateSaver saved(surface);
  surface.SetForegroundMode(kXOR);
  surface.SetPenColor(RColor(RSolidColor(kWhite)));
  const RRealPoint& last = m_Corners[m_Corners.Count() - 1];
  surface.MoveTo(last, transform);
  // Drawing the old band a second time in exclusive-or erases it; the new one is then drawn, and
  // its end is kept for the next erasing.
  surface.LineTo(m_BandEnd, transform);
  surface.MoveTo(last, transform);
  surface.LineTo(point, transform);
  m_BandEnd = point;
}

void REditCropView::DragCorner(const RRealPoint& point) {
  const int32_t index = m_GrabbedCorner;
  const int32_t count = m_Corners.Count();
  if (index < 0 || index >= count || index >= m_Handles.Count()) return;
  const RRealPoint pinned = PinToPicture(point);
  // A move that leaves the corner where it is repaints nothing (a repaint is followed
  // by a mouse move of its own).
  if (pinned == m_Corners[index]) return;
  // Copied, because MovePoint overwrites the handle and the old square has to be repainted as
  // well.
  const RRealRect oldHandle = m_Handles[index];
  // Neighbours wrap around the closed polygon: with four corners, corner 0 lies between 3 and 1,
  // and corner 3 between 2 and 0.
  const RRealPoint& before = m_Corners[index == 0 ? count - 1 : index - 1];
  const RRealPoint& after = m_Corners[index == count - 1 ? 0 : index + 1];
  MovePoint(index, pinned);
  // The old handle, the new position and both neighbours together span the two sides as they were
  // and as they are now.
  RRealRect repaint = Including(Including(Including(oldHandle, pinned), before), after);
  // The handle at its new place too, so none of it is left out of the repaint.
  repaint.UnionRect(repaint, m_Handles[index]);
  InvalidateVectorRect(RRealVectorRect(repaint), true);
}

void REditCropView::OnXLButtonUp(const RRealPoint& point, YModifierKey modifiers) {
  if (m_Mode == kDraggingCornerMode) {
    ReleaseMouseCapture();
    // The whole drag becomes one undo step, from the place saved on the press to the pinned
    // release point. Do moves the corner there once more, which also covers a release beyond the
    // last mouse move.
    Send(new REditPointAction(this, m_GrabbedCorner, m_DragStart, PinToPicture(point)));
    m_Mode = kClosedMode;
    OnXSetCursor(point, modifiers);
    return;
  }
  // The corner was already placed on the press, and the mouse stays captured for the next one, so
  // the scrolling view is not told of this release.
  if (m_Mode == kPlacingCornersMode) {
    OnXSetCursor(point, modifiers);
    return;
  }
  RScrollControlView::OnXLButtonUp(point, modifiers);
}

void REditCropView::OnXSetCursor(const RRealPoint& point, YModifierKey modifiers) {
  const bool freeHand = m_Mode == kFreeHandArmedMode || m_Mode == kPlacingCornersMode;
  // Away from the component, or when the application has no cursor object, the scrolling view
  // chooses the cursor.
  if (freeHand && m_pEditedComponent != nullptr && m_pEditedComponent->HitTest(point)) {
    RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
    if (globals != nullptr && globals->m_pCursor != nullptr) {
      globals->m_pCursor->SetCursor(kFreeHandCursorId);
      return;
    }
  }
  RScrollControlView::OnXSetCursor(point, modifiers);
}
