/*
 * Implements a node in a tree of views that places component views, draws them, and routes mouse
 * and key input to them. m_ComponentViews lists the placed views from back to front, while
 * m_Children lists the views that name this one as parent; a placed view must be in both. A
 * running mouse tracker takes moves and releases, and otherwise they go to the active component,
 * with points converted by the inverse of its placement transform. Requests for the window,
 * resolution, focus, repainting and scrolling climb from parent to parent.
 */
#include "RView.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_set>

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCaret.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RDataTransfer.h"
#include "RDocument.h"
#include "RDragDrop.h"
#include "RDrawingSurface.h"
#include "RInterface.h"
#include "RSelectionTracker.h"
#include "win/window.h"

namespace {

constexpr float kUnitsPerInch = 1440.0f;
constexpr float kInsertionStep = 360.0f;

// An empty rectangle counts as nothing here. A plain minimum and maximum would stretch the union
// to the origin: a zero rectangle joined with 100 to 200 would give 0 to 200.
RRealRect UnionOf(const RRealRect& a, const RRealRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return RRealRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom));
}

}  // namespace

RView::RView() : m_Selection(this) {}

RView::RView(RDocument* document, RView* parent) : m_pDocument(document), m_Selection(this) { SetParentView(parent); }

// Keeps both ends of the link in step: the view leaves the old parent's child list and joins the
// new one's. It does not touch m_ComponentViews, so a view the old parent still places must be
// removed there first, or the check below asserts in debug builds.
void RView::SetParentView(RView* parent) {
  if (parent == m_pParentView) return;
  RView* old = m_pParentView;
  if (old != nullptr) std::erase(old->m_Children, this);
  m_pParentView = parent;
  if (parent != nullptr) parent->m_Children.push_back(this);
  // The checks wait until both lists and the parent pointer have changed, because in between the
  // tree is inconsistent.
  if (old != nullptr) old->CheckViewTree();
  if (parent != nullptr) parent->CheckViewTree();
}

void RView::CheckViewTree() const {
#ifndef NDEBUG
  std::unordered_set<const RView*> placed;
  for (const RComponentView* child : m_ComponentViews) {
    assert(child != nullptr && "a placed view is a view");
    assert(child->GetParentView() == this && "a placed view names the view that places it");
    // The set is filled inside the assert, which works because this whole block exists only when
    // asserts are active. The later asserts rely on the filled set.
    assert(placed.insert(child).second && "a placed view is listed once");
    assert(std::find(m_Children.begin(), m_Children.end(), child) != m_Children.end() &&
           "a placed view is among the views that name this one");
  }
  assert((m_pActiveComponent == nullptr || placed.contains(m_pActiveComponent)) && "the active view is placed");
  for (RCompositeSelection::YIterator it = m_Selection.Start(); it != m_Selection.End(); ++it)
    assert(placed.contains(*it) && "a selected view is placed");
#endif
}

RView::~RView() {
  // The tracker goes first because the trackers made here point to m_Selection, which must outlive
  // them.
  m_pTracker.reset();
  // The drag state, the drop target registration and the caret can each refer to this view, so
  // they are told to let go before it disappears.
  RDragDropInfo::ForgetView(this);
  framework::RevokeDropTargetView(this);
  if (RApplicationGlobals* globals = RApplication::GetApplicationGlobals(); globals != nullptr && globals->m_pCaret) {
    globals->m_pCaret->ForgetView(this);
  }
  m_ComponentViews.Empty();
  // Children are detached, not deleted. Their pointer is cleared directly because SetParentView
  // would erase from m_Children while this loop walks it.
  for (RView* child : m_Children) child->m_pParentView = nullptr;
  m_Children.clear();
  // This makes the parent check its tree, so a placed view has to be removed from its parent
  // before it is destroyed.
  SetParentView(nullptr);
}

// The nearest entry wins: the view's own, then its parent's, and so on up to the root.
RMergeEntry* RView::GetMergeEntry() const {
  for (const RView* view = this; view != nullptr; view = view->m_pParentView)
    if (view->m_pMergeEntry != nullptr) return view->m_pMergeEntry;
  return nullptr;
}

RView* RView::GetTopLevelView() {
  RView* view = this;
  while (view->m_pParentView != nullptr) view = view->m_pParentView;
  return view;
}

void RView::AddComponentView(RComponentView* view) {
  // A view that is already placed keeps its position; calling InsertComponentViewAt for it would
  // move it to the front.
  if (view == nullptr || GetComponentViewIndex(view) >= 0) return;
  InsertComponentViewAt(view, GetNumComponents());
}

// Undoes whatever depends on the view before unlisting it: a tracker that holds it, its activation
// and its selection. The parent pointer stays set, so the view remains in m_Children until
// SetParentView is called or it is destroyed.
void RView::RemoveComponentView(RComponentView* view) {
  for (YComponentViewIterator it = m_ComponentViews.Start(); it != m_ComponentViews.End(); ++it) {
    if (*it != view) continue;
    if (auto* tracker = dynamic_cast<RSelectionTracker*>(m_pTracker.get()); tracker != nullptr && tracker->Holds(view)) {
      CancelTracking();
    }
    if (m_pActiveComponent == view) DeactivateComponentView();
    m_Selection.Unselect(view, false);
    // The repaint is requested while the view is still placed.
    view->Invalidate(true);
    m_ComponentViews.RemoveAt(it);
    CheckViewTree();
    // The search ends here because the iterator's entry is gone and must not be advanced.
    return;
  }
}

// Places a view or moves one that is already placed. Position 0 is the back, and positions out of
// range are clamped to the back or the front.
void RView::InsertComponentViewAt(RComponentView* view, int32_t zPosition) {
  if (view == nullptr) return;
  // The view is taken out first, so zPosition refers to the list without it. Moving A in A, B, C
  // to position 1 inserts it into B, C and gives B, A, C.
  for (YComponentViewIterator it = m_ComponentViews.Start(); it != m_ComponentViews.End(); ++it) {
    if (*it == view) {
      m_ComponentViews.RemoveAt(it);
      break;
    }
  }
  zPosition = std::clamp(zPosition, 0, GetNumComponents());
  YComponentViewIterator position = m_ComponentViews.Start();
  for (int32_t i = 0; i < zPosition; ++i) ++position;
  m_ComponentViews.InsertAt(position, view);
  view->SetParentView(this);
  // The repaint follows the linking because the base Invalidate reaches the window through the
  // parent.
  view->Invalidate(true);
  CheckViewTree();
}

// Returns -1 for a view that is not placed, which the other methods use as their membership test.
int32_t RView::GetComponentViewIndex(const RComponentView* view) const {
  int32_t index = 0;
  for (const RComponentView* child : m_ComponentViews) {
    if (child == view) return index;
    ++index;
  }
  return -1;
}

// A negative or too large position matches no child and gives null.
RComponentView* RView::GetComponentViewByIndex(int32_t zPosition) const {
  int32_t index = 0;
  for (RComponentView* child : m_ComponentViews) {
    if (index++ == zPosition) return child;
  }
  return nullptr;
}

RComponentView* RView::GetComponentViewWithUniqueId(uint32_t uniqueId) const {
  for (RComponentView* child : m_ComponentViews) {
    if (child->GetComponentAttributes().GetUniqueId() == uniqueId) return child;
  }
  return nullptr;
}

RArray<RComponentView*> RView::GetZOrderState() const {
  RArray<RComponentView*> order;
  for (RComponentView* child : m_ComponentViews) order.InsertAtEnd(child);
  return order;
}

// Restores an order taken by GetZOrderState. Views no longer placed are skipped without using up a
// position, and placed views absent from the list end up in front in their present order: applying
// C, A to A, B, C, D gives C, A, B, D.
void RView::SetZOrderState(const RArray<RComponentView*>& order) {
  int32_t position = 0;
  for (RComponentView* view : order) {
    if (GetComponentViewIndex(view) < 0) continue;
    InsertComponentViewAt(view, position++);
  }
}

void RView::SendToBack(RComponentView* view) {
  if (GetComponentViewIndex(view) >= 0) InsertComponentViewAt(view, 0);
}

void RView::BringToFront(RComponentView* view) {
  // The count still includes the view itself, so one less is the end of the list once it has been
  // taken out.
  if (GetComponentViewIndex(view) >= 0) InsertComponentViewAt(view, GetNumComponents() - 1);
}

void RView::SendBackward(RComponentView* view) {
  const int32_t index = GetComponentViewIndex(view);
  // The test excludes both a view already at the back (0) and one that is not placed (-1).
  if (index > 0) InsertComponentViewAt(view, index - 1);
}

void RView::BringForward(RComponentView* view) {
  const int32_t index = GetComponentViewIndex(view);
  if (index >= 0 && index + 1 < GetNumComponents()) InsertComponentViewAt(view, index + 1);
}

RComponentView* RView::GetHitComponentView(const RRealPoint& point, bool selectableOnly) {
  RComponentView* hit = nullptr;
  for (RComponentView* child : m_ComponentViews) {
    if (selectableOnly && !child->GetComponentAttributes().IsSelectable()) continue;
    // The list runs from back to front, so the last match is the topmost one and the loop must not
    // stop at the first.
    if (child->HitTest(point)) hit = child;
  }
  return hit;
}

// Finds the deepest view under the point that accepts the data, trying the front child first. A
// child whose whole subtree refuses does not block the ones behind it, and this view is asked only
// after them. localPoint is set by the view that accepts, in its own coordinates.
RView* RView::GetLowestViewSupportingData(RDataTransferSource& source, const RRealPoint& point,
                                          RRealPoint& localPoint) {
  // The iterator starts past the last entry, so it is stepped back before use and the loop has no
  // step of its own.
  for (YComponentViewIterator it = m_ComponentViews.End(); it != m_ComponentViews.Start();) {
    --it;
    RComponentView* child = *it;
    if (!child->HitTest(point)) continue;
    R2dTransform inverse = child->GetBoundingRect().GetTransform();
    // A child squashed to nothing has no inverse and therefore no local point, so it is passed
    // over.
    if (!inverse.Invert()) continue;
    const RRealPoint childPoint = point * inverse;
    RView* taker = child->GetLowestViewSupportingData(source, childPoint, localPoint);
    if (taker != nullptr) return taker;
  }
  if (m_pDocument != nullptr && m_pDocument->CanIncorporateData(source)) {
    localPoint = point;
    return this;
  }
  return nullptr;
}

void RView::GetViewTransform(R2dTransform& transform, bool includeParents) const {
  transform.MakeIdentity();
  ApplyTransform(transform, includeParents, false);
}

void RView::GetViewTransform(R2dTransform& transform, RDrawingSurface& surface, bool includeParents) const {
  GetViewTransform(transform, includeParents);
  const RIntSize surfaceDpi = surface.GetDPI();
  const RIntSize viewDpi = GetDPI();
  if (viewDpi.width > 0 && viewDpi.height > 0 && (surfaceDpi.width != viewDpi.width || surfaceDpi.height != viewDpi.height)) {
    // The scale is applied after the conversion to view pixels: with the view at 96 dpi and a
    // printer at 600, everything grows by 6.25.
    transform.PostScale(static_cast<float>(surfaceDpi.width) / static_cast<float>(viewDpi.width),
                        static_cast<float>(surfaceDpi.height) / static_cast<float>(viewDpi.height));
  }
}

// Only the root contributes here, by turning units of 1/1440 inch into pixels: at 96 dpi the
// factor is 1/15, so 1440 units become 96 pixels. Asked of a view with a parent and without
// including parents, it leaves the transform unchanged.
void RView::ApplyTransform(R2dTransform& transform, bool includeParents, bool) const {
  if (includeParents && m_pParentView != nullptr) m_pParentView->ApplyTransform(transform, true, false);
  if (m_pParentView == nullptr) {
    const RIntSize dpi = GetDPI();
    transform.PreScale(static_cast<float>(dpi.width) / kUnitsPerInch,
                       static_cast<float>(dpi.height) / kUnitsPerInch);
  }
}

RRealRect RView::GetViewableArea() const {
  const RRealSize size = GetSize();
  return RRealRect(0.0f, 0.0f, size.width, size.height);
}

RRealRect RView::GetUseableArea(bool) const {
  const RRealSize size = GetUseableSize();
  return RRealRect(0.0f, 0.0f, size.width, size.height);
}

// The base view has no extent. The useable size, the reference size and the area methods above all
// derive from this one, so overriding it changes them too.
RRealSize RView::GetSize() const { return RRealSize(0.0f, 0.0f); }

RRealSize RView::GetUseableSize() const { return GetSize(); }

RRealSize RView::GetReferenceSize() const { return GetSize(); }

RIntSize RView::GetDPI() const {
  // The root's answer holds for the whole tree; 96 is used when no override supplies another.
  if (m_pParentView != nullptr) return m_pParentView->GetDPI();
  return RIntSize(96, 96);
}

HWND RView::GetViewWindow() const { return m_pParentView != nullptr ? m_pParentView->GetViewWindow() : nullptr; }

RRealPoint RView::ConvertPointToLocalCoordinateSystem(const RRealPoint& devicePoint) const {
  R2dTransform transform;
  GetViewTransform(transform, true);
  // Without an inverse the device point is returned as it came.
  if (!transform.Invert()) return devicePoint;
  return devicePoint * transform;
}

RRealRect RView::GetBoundingRectOfEmbeddedComponents(bool selectedOnly) const {
  // This empty start drops out of the union, and it is also the result when no child qualifies.
  RRealRect bounds(0.0f, 0.0f, 0.0f, 0.0f);
  for (const RComponentView* child : m_ComponentViews) {
    if (selectedOnly && !m_Selection.IsSelected(child)) continue;
    bounds = UnionOf(bounds, child->GetBoundingRect().GetBoundingRect());
  }
  return bounds;
}

// Hands out cascading centre points for new components. The first is the middle of the useable
// area and each later one lies 360 units further right and down. With a 7200-unit square and
// components of 2880, the points run from 3600 to 5760 and then start again at 3600.
RRealPoint RView::GetInsertionPoint(const RRealSize& componentSize) {
  const RRealRect area = GetUseableArea(false);
  if (!m_fInsertionPointSet) {
    m_InsertionPoint = RRealPoint((area.left + area.right) * 0.5f, (area.top + area.bottom) * 0.5f);
    m_fInsertionPointSet = true;
  }
  const RRealPoint point = m_InsertionPoint;
  m_InsertionPoint.x += kInsertionStep;
  m_InsertionPoint.y += kInsertionStep;
  // The test looks ahead to the next point using this component's half size. A component too big
  // for the area resets the cascade each time and so lands in the middle.
  if (m_InsertionPoint.x + componentSize.width * 0.5f > area.right ||
      m_InsertionPoint.y + componentSize.height * 0.5f > area.bottom) {
    m_fInsertionPointSet = false;
  }
  return point;
}

void RView::ResetInsertionPoint() { m_fInsertionPointSet = false; }

void RView::OnXRender(RDrawingSurface& surface, const RIntRect& rect) {
  R2dTransform transform;
  GetViewTransform(transform, surface, true);
  Render(surface, transform, rect);
  // Selection and tracker come after the content so that handles and outlines stay on top of it.
  RenderSelection(surface, transform, rect);
  RenderActiveTracker(surface, transform);
}

void RView::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  RenderBackground(surface, transform, rect);
  RenderComponents(surface, transform, rect, nullptr);
  // On screen the active component is drawn after its siblings and covers them, whatever its
  // position in the list.
  RenderActiveComponent(surface, transform, rect);
}

void RView::RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&) {
  const RColor color = GetBackgroundColor();
  if (color.IsTransparent()) return;
  const RRealSize size = GetSize();
  const RRealRect area(0.0f, 0.0f, size.width, size.height);
  surface.SetFillColor(color.FittedTo(area));
  surface.FillRectangle(area, transform);
}

void RView::RenderComponents(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                             RPrinterStatus*) {
  for (RComponentView* child : m_ComponentViews) {
    // Skipped here because RenderActiveComponent draws it later. That method does nothing when
    // printing, so on paper the active component is drawn here in its normal place.
    if (child == m_pActiveComponent && !surface.IsPrinting()) continue;
    // The child's placement comes first and the view's transform second, taking child coordinates
    // through this view to the surface.
    const R2dTransform childTransform = child->GetBoundingRect().GetTransform() * transform;
    const RRealRect bounds = (RRealVectorRect(child->GetBoundingRect().GetUntransformedSize(), childTransform)).GetBoundingRect();
    using shared::detail::TruncateToInteger;
    // Edges are rounded outwards so that partly covered pixels count: 10.2 to 20.1 becomes 10 to
    // 21.
    const RIntRect device(TruncateToInteger<int32_t>(std::floor(bounds.left)),
                          TruncateToInteger<int32_t>(std::floor(bounds.top)),
                          TruncateToInteger<int32_t>(std::ceil(bounds.right)),
                          TruncateToInteger<int32_t>(std::ceil(bounds.bottom)));
    // Visibility is judged by the bare bounding rectangle, so a child that reports soft effects is
    // drawn without this test.
    if (!child->HasSoftEffects() && !surface.IsVisible(device)) continue;
    child->Render(surface, childTransform, rect);
  }
}

void RView::RenderSelection(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&) {
  if (surface.IsPrinting()) return;
  m_Selection.Render(surface, transform);
}

void RView::RenderActiveTracker(RDrawingSurface& surface, const R2dTransform& transform) {
  if (m_pTracker != nullptr && m_pTracker->IsTracking()) m_pTracker->Render(surface, transform);
}

void RView::RenderActiveComponent(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  if (m_pActiveComponent == nullptr || surface.IsPrinting()) return;
  m_pActiveComponent->Render(surface, m_pActiveComponent->GetBoundingRect().GetTransform() * transform, rect);
}

// Paints what lies behind this view, outermost ancestor first, so that each nearer background
// covers those further out.
void RView::RenderSurfaceAdornments(RComponentView*, RDrawingSurface& surface, const R2dTransform& transform,
                                    const RIntRect& rect) {
  if (m_pParentView != nullptr) {
    R2dTransform parentTransform = transform;
    R2dTransform own;
    ApplyTransform(own, false, false);
    // The incoming transform starts from this view's coordinates. Putting the inverse of its own
    // step in front makes it start from the parent's; if there is no inverse, the parent gets the
    // transform unchanged.
    if (own.Invert()) parentTransform = own * transform;
    m_pParentView->RenderSurfaceAdornments(nullptr, surface, parentTransform, rect);
  }
  RenderBackground(surface, transform, rect);
}

bool RView::NeedsOffscreenDrawingEnvironment(const RDrawingSurface&, const R2dTransform&) const { return false; }

RColor RView::GetBackgroundColor() const { return RColor(); }

void RView::Invalidate(bool erase) {
  if (m_pParentView != nullptr) m_pParentView->Invalidate(erase);
}

void RView::InvalidateVectorRect(const RRealVectorRect& rect, bool erase) {
  // At a root without an override the request ends here and nothing is repainted.
  if (m_pParentView == nullptr) return;
  R2dTransform own;
  ApplyTransform(own, false, false);
  // Each level converts the rectangle into its parent's coordinates before passing it on.
  m_pParentView->InvalidateVectorRect(rect * own, erase);
}

void RView::OnXDisplayChange() {
  for (RComponentView* child : m_ComponentViews) child->OnXDisplayChange();
}

void RView::UpdateScrollBars(uint32_t) {}

void RView::OnXMouseMessage(EMouseMessage kind, const RRealPoint& point, YModifierKey modifiers) {
  switch (kind) {
    case kLeftButtonDown:
      // The count is set before the handler runs so that the handler can read it.
      m_ClickCount = 1;
      OnXLButtonDown(point, modifiers);
      break;
    case kLeftButtonDoubleClick:
      m_ClickCount = 2;
      OnXLButtonDoubleClick(point, modifiers);
      break;
    case kLeftButtonUp: OnXLButtonUp(point, modifiers); break;
    case kRightButtonDown: OnXRButtonDown(point, modifiers); break;
    case kRightButtonUp: OnXRButtonUp(point, modifiers); break;
    case kMouseMove:
    case kMouseAfterPaint: OnXMouseMove(point, modifiers); break;
    case kContextMenu: OnXContextMenu(point); break;
    default: break;
  }
}

// Offers the press to the active component first, then to the handles of the selection, then to
// the topmost selectable component, and treats what is left as empty space.
void RView::OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers) {
  // ShouldStartTracking measures later movement from this point.
  m_PressPoint = point;
  if (m_pActiveComponent != nullptr) {
    if (m_pActiveComponent->HitTest(point)) {
      R2dTransform inverse = m_pActiveComponent->GetBoundingRect().GetTransform();
      if (inverse.Invert()) {
        m_pActiveComponent->SetClickCount(1);
        m_pActiveComponent->OnXLButtonDown(point * inverse, modifiers);
      }
      // The press is used up even when it could not be converted, so it never falls through to
      // selecting.
      return;
    }
    // A press outside the edited component ends the editing and then goes on as an ordinary press.
    DeactivateComponentView();
  }
  if (!m_Selection.IsEmpty()) {
    R2dTransform transform;
    GetViewTransform(transform, true);
    // The handles are tested in device coordinates, so the point is transformed and the transform
    // passed along with it.
    const RSelection::EHitLocation location = m_Selection.HitTest(point * transform, transform);
    if (location == RSelection::kRotateHandle) {
      StartTracking(GetRotateTracker(), point, modifiers);
      return;
    }
    // The range test relies on the resize handles lying together in the enum from kLeft to
    // kBottomLeft.
    if (location >= RSelection::kLeft && location <= RSelection::kBottomLeft) {
      StartTracking(GetResizeTracker(location), point, modifiers);
      return;
    }
  }
  RComponentView* hit = GetHitComponentView(point, true);
  if (hit == nullptr) {
    // Shift keeps the existing selection while the marquee is drawn.
    if ((modifiers & kModifierShift) == 0) m_Selection.UnselectAll();
    StartTracking(new RMarqueeTracker(&m_Selection), point, modifiers);
    return;
  }
  // With Shift the press only toggles the component; no drag starts.
  if ((modifiers & kModifierShift) != 0) {
    if (m_Selection.IsSelected(hit)) m_Selection.Unselect(hit);
    else m_Selection.Select(hit);
    return;
  }
  // A component that is already selected leaves the selection alone, so several can be dragged
  // together.
  if (!m_Selection.IsSelected(hit)) {
    m_Selection.UnselectAll();
    m_Selection.Select(hit);
  }
  // Activation comes before dragging, so a component that opens on one click at this point is not
  // dragged by it.
  if (hit->CanSingleClickActivate(point)) {
    CallEditComponent(hit, kSingleClick, point);
    return;
  }
  StartTracking(GetDragTracker(), point, modifiers);
}

void RView::OnXLButtonDoubleClick(const RRealPoint& point, YModifierKey modifiers) {
  if (m_pActiveComponent != nullptr && m_pActiveComponent->HitTest(point)) {
    R2dTransform inverse = m_pActiveComponent->GetBoundingRect().GetTransform();
    if (inverse.Invert()) {
      m_pActiveComponent->SetClickCount(2);
      m_pActiveComponent->OnXLButtonDoubleClick(point * inverse, modifiers);
    }
    return;
  }
  RComponentView* hit = GetHitComponentView(point, true);
  // Only the second click of a double-click on an editable component opens it; the first was
  // handled as a normal press.
  if (hit != nullptr && hit->GetComponentAttributes().IsEditable()) CallEditComponent(hit, kDoubleClick, point);
}

void RView::OnXLButtonUp(const RRealPoint& point, YModifierKey modifiers) {
  if (m_pTracker != nullptr) {
    // The tracker moves to a local first, so a call back into this view while it finishes finds no
    // tracker and cannot destroy the running one. It is deleted on return.
    std::unique_ptr<RMouseTracker> tracker = std::move(m_pTracker);
    if (tracker->IsTracking()) tracker->EndTracking(point, modifiers);
    return;
  }
  if (m_pActiveComponent == nullptr) return;
  R2dTransform inverse = m_pActiveComponent->GetBoundingRect().GetTransform();
  // There is no hit test: a drag that began inside the active component still gets its release
  // outside the bounds.
  if (inverse.Invert()) m_pActiveComponent->OnXLButtonUp(point * inverse, modifiers);
}

void RView::OnXRButtonDown(const RRealPoint&, YModifierKey) {}

void RView::OnXRButtonUp(const RRealPoint&, YModifierKey) {}

void RView::OnXMouseMove(const RRealPoint& point, YModifierKey modifiers) {
  if (m_pTracker != nullptr) {
    // An installed tracker absorbs the move even when it is not tracking, so the active component
    // doesn't see it.
    if (m_pTracker->IsTracking()) m_pTracker->ContinueTracking(point, modifiers);
    return;
  }
  if (m_pActiveComponent == nullptr) return;
  R2dTransform inverse = m_pActiveComponent->GetBoundingRect().GetTransform();
  if (inverse.Invert()) m_pActiveComponent->OnXMouseMove(point * inverse, modifiers);
}

void RView::OnXContextMenu(const RRealPoint&) {}

RPopupMenu* RView::GetContextMenu() { return nullptr; }

void RView::OnXCharacter(const RCharacter& character, YModifierKey modifiers) {
  // The active component does the same with its own active component, so keys reach the innermost
  // one; without any they are dropped.
  if (m_pActiveComponent != nullptr) m_pActiveComponent->OnXCharacter(character, modifiers);
}

void RView::OnXKeyDown(uint32_t virtualKey, YModifierKey modifiers) {
  if (m_pActiveComponent != nullptr) m_pActiveComponent->OnXKeyDown(virtualKey, modifiers);
}

void RView::OnXKeyUp(uint32_t virtualKey, YModifierKey modifiers) {
  if (m_pActiveComponent != nullptr) m_pActiveComponent->OnXKeyUp(virtualKey, modifiers);
}

void RView::OnXSetCursor(const RRealPoint&, YModifierKey) {}

void RView::OnXSetKeyFocus() {
  if (m_pActiveComponent != nullptr) m_pActiveComponent->OnXSetKeyFocus();
}

void RView::OnXKillKeyFocus() {
  if (m_pActiveComponent != nullptr) m_pActiveComponent->OnXKillKeyFocus();
}

void RView::SetKeyFocus() {
  if (m_pParentView != nullptr) m_pParentView->SetKeyFocus();
}

void RView::OnXActivate(bool active) {
  // Only losing activation is passed on; the focus message handles the regaining.
  if (!active && m_pActiveComponent != nullptr) m_pActiveComponent->OnXKillKeyFocus();
}

void RView::OnXActivateApp(bool) {}

void RView::OnXResize(const RRealSize&) {}

// The bit 0x8000 tells that a key is down, while the low bit is only its toggle state. GetKeyState
// reflects the keyboard as of the messages already retrieved by this thread.
YModifierKey RView::GetModifierKeyState() {
  YModifierKey state = kModifierNone;
  if ((::GetKeyState(VK_SHIFT) & 0x8000) != 0) state |= kModifierShift;
  if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0) state |= kModifierControl;
  if ((::GetKeyState(VK_MENU) & 0x8000) != 0) state |= kModifierAlt;
  return state;
}

// Answers from the trackers of this view and its ancestors; the capture held by Windows is not
// consulted.
bool RView::IsMouseCaptured() const {
  if (m_pTracker != nullptr && m_pTracker->IsTracking()) return true;
  return m_pParentView != nullptr && m_pParentView->IsMouseCaptured();
}

void RView::SetMouseCapture() {
  if (HWND window = GetViewWindow()) ::SetCapture(window);
}

void RView::ReleaseMouseCapture() {
  // Capture is released only when this view's window holds it, so that of another window is left
  // alone.
  if (GetViewWindow() != nullptr && ::GetCapture() == GetViewWindow()) ::ReleaseCapture();
}

bool RView::WillAutoScroll(const RRealPoint& point) const {
  if (m_pParentView == nullptr) return false;
  R2dTransform own;
  ApplyTransform(own, false, false);
  // The point is carried up one level at a time until an ancestor that scrolls answers; a plain
  // root says no.
  return m_pParentView->WillAutoScroll(point * own);
}

void RView::AutoScroll(const RRealPoint& point, float speed, bool updateNow, uint32_t directions) {
  if (m_pParentView == nullptr) return;
  R2dTransform own;
  ApplyTransform(own, false, false);
  m_pParentView->AutoScroll(point * own, speed, updateNow, directions);
}

bool RView::ShouldStartTracking(const RRealPoint& point) const {
  // Three device pixels, measured in local units.
  const RIntSize dpi = GetDPI();
  // At 96 dpi this gives 45 units. The horizontal resolution serves both axes, and a lower bound
  // of 1 avoids dividing by zero.
  const float limit = 3.0f * 1440.0f / static_cast<float>(std::max(1, dpi.width));
  return std::fabs(point.x - m_PressPoint.x) > limit || std::fabs(point.y - m_PressPoint.y) > limit;
}

void RView::CancelTracking() {
  // The member is emptied before the tracker is told, so a nested call finds nothing left to
  // cancel.
  std::unique_ptr<RMouseTracker> tracker = std::move(m_pTracker);
  if (tracker != nullptr && tracker->IsTracking()) tracker->CancelTracking();
}

// The three tracker factories return new objects; StartTracking takes ownership of them.
RSelectionTracker* RView::GetDragTracker() { return new RDragSelectionTracker(&m_Selection); }

RSelectionTracker* RView::GetResizeTracker(RSelection::EHitLocation handle) {
  return new RResizeSelectionTracker(&m_Selection, handle);
}

RSelectionTracker* RView::GetRotateTracker() { return new RRotateSelectionTracker(&m_Selection); }

void RView::StartTracking(RMouseTracker* tracker, const RRealPoint& point, YModifierKey modifiers) {
  // The old tracker is cancelled before the new one is installed, so its cleanup cannot hit the
  // new one. Passing null therefore just cancels.
  CancelTracking();
  m_pTracker.reset(tracker);
  if (m_pTracker == nullptr) return;
  m_pTracker->Initialize();
  m_pTracker->BeginTracking(point, modifiers);
}

// Makes a placed view the active one. Null or a view not placed here only ends the current
// activation, and the view that is already active is left undisturbed.
void RView::ActivateComponentView(RComponentView* view, EActivationMethod, const RRealPoint&) {
  if (view == m_pActiveComponent) return;
  DeactivateComponentView();
  if (view == nullptr || GetComponentViewIndex(view) < 0) return;
  // Set before the view is told, so that calls it makes back into this one already see it as
  // active.
  m_pActiveComponent = view;
  view->ActivateComponent();
  view->Invalidate(true);
  // The edited component takes the keys: at once when this view's window has them,
  // else through the window's focus, which reaches it as the view's own.
  const HWND window = GetViewWindow();
  if (window != nullptr && ::GetFocus() == window)
    view->OnXSetKeyFocus();
  else
    SetKeyFocus();
  CheckViewTree();
}

void RView::DeactivateComponentView() {
  RComponentView* view = m_pActiveComponent;
  if (view == nullptr) return;
  // Cleared before the callbacks, so a nested call returns at once and a repaint draws the view in
  // its normal place again.
  m_pActiveComponent = nullptr;
  const HWND window = GetViewWindow();
  // The loss of focus is reported only if the window really has it, and before the component is
  // deactivated.
  if (window != nullptr && ::GetFocus() == window) view->OnXKillKeyFocus();
  view->DeactivateComponent();
  view->Invalidate(true);
  CheckViewTree();
}

RComponentView* RView::EditComponent(RComponentView* view, EActivationMethod method, const RRealPoint& point,
                                     uint32_t&, uint32_t) {
  // The base version just forwards the request; it sets no undo string and has no replacement view
  // to return.
  if (view != nullptr) view->OnEditComponent(method, point);
  return nullptr;
}

void RView::CallEditComponent(RComponentView* view, EActivationMethod method, const RRealPoint& point) {
  uint32_t undoStringId = 0;
  EditComponent(view, method, point, undoStringId, 0);
}

void RView::OnFrameComponent(RComponentView*) {}

void RView::CreateInterfaceCollection(uint32_t interfaceId, RArray<RInterface*>& interfaces, bool recurse,
                                      bool selectedOnly) const {
  for (const RComponentView* child : m_ComponentViews) {
    if (selectedOnly && !m_Selection.IsSelected(child)) continue;
    if (RInterface* found = child->GetInterface(interfaceId)) interfaces.InsertAtEnd(found);
    // The selection filters only this level: everything inside a selected child is collected,
    // whether or not the child itself has the interface.
    if (recurse) child->CreateInterfaceCollection(interfaceId, interfaces, true, false);
  }
}

// A plain view refuses drags: the drag methods report no effect, and the drop returns false.
uint32_t RView::OnXDragEnter(RDataTransferSource&, uint32_t, const RRealPoint&) { return kDropEffectNone; }

uint32_t RView::OnXDragOver(RDataTransferSource&, uint32_t, const RRealPoint&) { return kDropEffectNone; }

void RView::OnXDragLeave() {}

bool RView::OnXDrop(RDataTransferSource&, const RRealPoint&, uint32_t) { return false; }

RAction* RView::GetDragDropDeleteAction() { return nullptr; }

RAction* RView::CreateScriptAction(const RMBCString&, RScript&) { return nullptr; }

// Read and Write do nothing at this level, so a derived view with state to keep must override
// both.
void RView::Read(RChunkStorage&, EReadReason) {}

void RView::Write(RChunkStorage&, EWriteReason) {}
