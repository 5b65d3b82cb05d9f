/*
 * Keeps a border view's hole in step with its bounding rectangle and uses it for hit tests,
 * outlines and selection frames. The hole is derived state: a change of bounds, position or width
 * flag ends in CalculateInnerRect, which takes a fraction of a reference length off the sides and
 * drops the outline path. Mini-borders share this machinery but supply their own reference length,
 * fractions and size limits, and they also change their width when the flag changes.
 */
#include "RBorderView.h"

#include <algorithm>
#include <cmath>

#include "ComponentTypes.h"
#include "EPathOperator.h"
#include "GeometryUnits.h"
#include "InterfaceIds.h"
#include "OwnAxesScaling.h"
#include "RBorderInterfaceImp.h"
#include "RChunkStorage.h"
#include "RComponentDocument.h"
#include "RCompositeSelection.h"
#include "RDrawingSurface.h"
#include "RGraphicDocument.h"
#include "RZyl3BorderGraphic.h"

namespace {

// Tests in the rectangle's own coordinates, so rotation needs no special case. Points on the edge
// count as inside, and a transform that cannot be inverted contains nothing.
bool Inside(const RRealVectorRect& rect, const RRealPoint& point) {
  R2dTransform inverse = rect.GetTransform();
  if (!inverse.Invert()) return false;
  const RRealPoint local = point * inverse;
  const RRealSize size = rect.GetUntransformedSize();
  return local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height;
}

// The rectangle's corners, top left, top right, bottom right, bottom left, in whole units.
void AddCorners(const RRealVectorRect& rect, std::vector<RRealPoint>& points) {
  const RRealSize size = rect.GetUntransformedSize();
  // The first corner is repeated at the end, so each rectangle adds five points.
  // CalculateBorderPath's operator list relies on that number.
  for (const RRealPoint& corner : {RRealPoint(0, 0), RRealPoint(size.width, 0), RRealPoint(size.width, size.height),
                                   RRealPoint(0, size.height), RRealPoint(0, 0)}) {
    const RRealPoint placed = corner * rect.GetTransform();
    points.emplace_back(float(shared::detail::RoundToInteger<int32_t>(placed.x)),
                        float(shared::detail::RoundToInteger<int32_t>(placed.y)));
  }
}

}  // namespace

RBorderView::RBorderView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent)
    : RGraphicView(bounds, document, parent) {
  CalculateInnerRect();
  EnableRenderCache(false);
}

RBorderView::~RBorderView() = default;

float RBorderView::ReferenceLength() const {
  const RRealSize size = GetReferenceSize();
  return std::min(size.width, size.height);
}

float RBorderView::BandFactor() const { return IsWideBorder() ? kWideFactor : kNarrowFactor; }

// Works out the hole from the current bounds and width flag, so both must be set before the call.
// A narrow full-page border with reference length 1000 gets a band of 1000 * 0.0906 = 90.6; in a
// view only 150 high the clamp cuts that to 75.
void RBorderView::CalculateInnerRect() {
  const RRealSize size = GetBoundingRect().GetTransformedSize();
  // The band never grows past the middle.
  const float thickness = std::clamp(ReferenceLength() * BandFactor(), 0.0f, std::min(size.width, size.height) / 2);
  m_InnerRect = GetBoundingRect();
  m_InnerRect.Inflate(RRealSize(-thickness, -thickness));
  UndefineOutlinePath();
}

// The flag goes first because the band factor is read from it during the recalculation.
void RBorderView::SetWideBorder(uint8_t wide) {
  SetWideFlag(wide);
  CalculateInnerRect();
  Invalidate(true);
}

void RBorderView::PrepareOutline() {
  RGraphicDocument* document = GetGraphicDocument();
  auto* border = document != nullptr ? dynamic_cast<RZyl3BorderGraphic*>(document->GetGraphic()) : nullptr;
  if (border == nullptr) return;
  // The band is read back from the two rectangles: the inflate took it from both sides, hence the
  // half. This hands the graphic the clamped thickness, not the nominal one.
  border->SetThickness(
      (GetBoundingRect().GetTransformedSize().width - m_InnerRect.GetTransformedSize().width) / 2);
}

void RBorderView::Read(RChunkStorage& storage, EReadReason reason) {
  RGraphicView::Read(storage, reason);
  // Remembered so that the selection can be put back when the border chunk is absent. In that case
  // the width flag keeps the value it had.
  RChunkStorage::RChunk* level = storage.GetSelectedChunk();
  if (storage.Start(kBorderViewChunk, false).AtEnd()) {
    storage.SetSelectedChunk(level);
  } else {
    uint8_t wide = 0;
    storage >> wide;
    SetWideFlag(wide);
    storage.SelectParentChunk();
  }
  // Has to follow the flag, and runs even without the chunk, since the base class may have read
  // new bounds.
  CalculateInnerRect();
}

void RBorderView::Write(RChunkStorage& storage, EWriteReason reason) {
  RGraphicView::Write(storage, reason);
  storage.AddChunk(kBorderViewChunk);
  storage << m_fWide;
  storage.SelectParentChunk();
}

RInterface* RBorderView::GetInterface(uint32_t interfaceId) const {
  if (interfaceId == kBorderInterfaceId) return RBorderInterfaceImp::CreateInterface(this);
  return GetGraphicInterface(interfaceId);
}

bool RBorderView::InHole(const RRealPoint& point) const { return Inside(m_InnerRect, point); }

// The cheap rejections come first: points outside the bounds or in the hole are misses, and for
// the band itself the base class decides.
bool RBorderView::HitTest(const RRealPoint& point) const {
  if (!Inside(GetBoundingRect(), point) || InHole(point)) return false;
  return RGraphicView::HitTest(point);
}

// The hole is stored in the same units as the bounds, so it has to be derived again after they
// change. Scale relies on this by going through SetBoundingRect.
void RBorderView::SetBoundingRect(const RRealVectorRect& rect) {
  RGraphicView::SetBoundingRect(rect);
  CalculateInnerRect();
}

void RBorderView::Offset(const RRealSize& offset, bool invalidate) {
  RGraphicView::Offset(offset, invalidate);
  CalculateInnerRect();
}

void RBorderView::Scale(const RRealPoint& centre, const RRealSize& factors, bool) {
  // With a parent, the minimum and maximum are both the parent's size for a full-page border, so
  // the factors asked for do not matter: a view 500 wide in a parent 1000 wide gets factor 2.
  const RRealSize scale = GetParentView() != nullptr ? own_axes::LimitedFactors(*this, factors) : factors;
  SetBoundingRect(own_axes::Scaled(GetBoundingRect(), centre, scale));
}

void RBorderView::AlternateScale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) {
  Scale(centre, factors, maintainAspectRatio);
}

void RBorderView::DrawSelectionFrame(RDrawingSurface& surface, const R2dTransform& transform) const {
  RGraphicView::DrawSelectionFrame(surface, transform);
  // The hole's frame already includes the transform, so a default one is passed for the drawing.
  surface.FrameVectorRect(RSingleSelection::SelectionRectFromObjectRect(m_InnerRect, transform, false),
                          R2dTransform());
}

bool RBorderView::HitTestSelectionFrame(const RRealPoint& devicePoint, const R2dTransform& transform) const {
  if (!RGraphicView::HitTestSelectionFrame(devicePoint, transform)) return false;
  // Both the point and the converted hole are in device units here, unlike in InHole, which takes
  // the parent's units.
  return !Inside(RSingleSelection::SelectionRectFromObjectRect(m_InnerRect, transform, false), devicePoint);
}

void RBorderView::RenderTrackingFeedback(RDrawingSurface& surface, const R2dTransform& transform,
                                         const RView& trackingView) const {
  RGraphicView::RenderTrackingFeedback(surface, transform, trackingView);
  // The band is measured on the view as it stands, then taken off the frame of the rectangle being
  // tracked, because m_InnerRect does not follow the tracking transform.
  const float band =
      (GetBoundingRect().GetTransformedSize().width - m_InnerRect.GetTransformedSize().width) / 2;
  const RIntSize dpi = trackingView.GetDPI();
  RRealVectorRect inner = RSingleSelection::SelectionRectFromDeviceObjectRect(
      RRealVectorRect(GetBoundingRect().GetUntransformedSize(), transform), false);
  // Converts the band to the tracking view's resolution, separately for each axis: a band of 144
  // at 96 dpi becomes 144 * 96 / 1440 = 9.6.
  inner.Inflate(RRealSize(-band * dpi.width / 1440.0f, -band * dpi.height / 1440.0f));
  surface.FrameVectorRect(inner, R2dTransform());
}

void RBorderView::CalculateBorderPath(RPath& path) const {
  path.Undefine();
  std::vector<RRealPoint> points;
  AddCorners(GetBoundingRect(), points);
  AddCorners(m_InnerRect, points);
  // Four operators up to kClose describe the outer rectangle and the next four the inner one, in
  // the order in which the points were added. A change in AddCorners has to be matched here.
  const std::vector<EPathOperator> operators = {kMoveTo, kLine, EPathOperator(4), kClose, kMoveTo,
                                                kLine, EPathOperator(4), kClose, kEnd};
  path.Define(operators, points);
}

bool RBorderView::IntersectsRect(const RRealRect& rect) const {
  if (!GetBoundingRect().GetBoundingRect().Intersects(rect)) return false;
  RRealRect overlap;
  overlap.IntersectRect(rect, m_InnerRect.GetBoundingRect());
  // If cutting the marquee to the hole's bounds leaves it unchanged, it lies wholly within them.
  // With a hole from 5 to 95, a marquee from 10 to 20 misses the border, while one from 10 to 100
  // is cut to 95, differs and so hits.
  return !(overlap == rect);
}

RRealSize RBorderView::GetMinimumSize() const {
  if (RView* parent = GetParentView()) return parent->GetSize();
  return GetComponentDocument()->GetMinObjectSize(kMiniBorderComponent, false);
}

RRealSize RBorderView::GetMaximumSize() const {
  if (RView* parent = GetParentView()) return parent->GetSize();
  return GetComponentDocument()->GetMaxObjectSize(kMiniBorderComponent);
}

bool RBorderView::MaintainAspectRatioIsDefault() const { return false; }

bool RBorderView::CanChangeDefaultAspect() const { return false; }

bool RBorderView::CanResizeHorizontallyandVertically() const { return false; }

bool RBorderView::EnableRenderCacheByDefault() const { return false; }

RMiniBorderView::RMiniBorderView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent)
    : RBorderView(bounds, document, parent) {
  // The base constructor's call could not reach this class's overrides, as virtual calls there
  // stop at the base. The repeat replaces the full-page band with the mini-border one.
  CalculateInnerRect();
}

RMiniBorderView::~RMiniBorderView() = default;

float RMiniBorderView::ReferenceLength() const {
  RComponentDocument* document = GetComponentDocument();
  // A component without a parent is its own top-level document: it has none above it.
  RDocument* topDocument = document != nullptr ? document->GetTopLevelDocument() : nullptr;
  auto* top = topDocument != document ? dynamic_cast<IComponentInfo*>(topDocument) : nullptr;
  if (top == nullptr) return RBorderView::ReferenceLength();
  // With this length the band follows the document's default size, not the view's own, so resizing
  // the view changes the thickness only through the clamp.
  const RRealSize size = top->GetDefaultObjectSize(kMiniBorderComponent);
  return std::min(size.width, size.height);
}

float RMiniBorderView::BandFactor() const { return IsWideBorder() ? kWideFactor : kNarrowFactor; }

void RMiniBorderView::SetWideBorder(uint8_t wide) {
  const bool becomesWide = wide != 0;
  // Setting the same width again must not stretch the view a second time.
  if (becomesWide == IsWideBorder()) return;
  const RRealSize reference = GetReferenceSize();
  const float width = float(shared::detail::RoundToInteger<int32_t>(reference.width));
  const float height = float(shared::detail::RoundToInteger<int32_t>(reference.height));
  // Widening and narrowing undo each other, apart from rounding: 1000 becomes 1220, and 1220 /
  // 1.22 gives 1000 again. The height keeps its rounded value.
  const float stretched = becomesWide ? width * kWideStretch : width / kWideStretch;
  Resize(RRealSize(float(shared::detail::RoundToInteger<int32_t>(stretched)), height));
  // Comes after the resize, so that the final band is worked out from the new size and the new
  // flag together.
  RBorderView::SetWideBorder(wide);
}

// Goes back to the limits of the component type; the base class would force a mini-border to its
// parent's size.
RRealSize RMiniBorderView::GetMinimumSize() const {
  return GetComponentDocument()->GetMinObjectSize(kMiniBorderComponent, false);
}

RRealSize RMiniBorderView::GetMaximumSize() const {
  return GetComponentDocument()->GetMaxObjectSize(kMiniBorderComponent);
}
