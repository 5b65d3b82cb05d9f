/*
 * Places a component on its parent view and draws it with a frame, tiles and soft effects. One
 * vector rectangle, an untransformed size plus a transform, carries position, scale, rotation and
 * flips. Changes to it or to the effects clear the render cache and have the parent repaint the
 * bounds grown by the effects' margin; a plain move keeps the cache. Render() draws the content
 * straight to the surface, or through a bitmap when effects are on or the cache is in use. Write()
 * and Read() store the view's settings in one chunk and must keep the same field order.
 */
#include "RComponentView.h"

#include <algorithm>
#include <cmath>

#include "CommandIds.h"
#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RComponentDocument.h"
#include "RComponentRendering.h"
#include "RCompositeSelection.h"
#include "RDrawingSurface.h"
#include "RImageLibrary.h"
#include "RSelectedChunkScope.h"
#include "RTintInterface.h"

namespace {

constexpr YChunkTag kViewDataTag = MakeChunkTag("CVDT");
constexpr float kMinimumSide = 36.0f;         // a fortieth of an inch
constexpr float kMaximumSide = 1440.0f * 100;  // a hundred inches

// Stands in when a view has no document, so that GetComponentAttributes() can return a reference
// in either case.
const RComponentAttributes& NoAttributes() {
  static const RComponentAttributes attributes;
  return attributes;
}

void WriteColor(RArchive& archive, const RSolidColor& color) { archive << static_cast<uint32_t>(COLORREF(color)); }

// Only the low 24 bits are colour; the mask drops whatever the top byte holds, so 0xFF102030 is
// read as 0x102030.
RSolidColor ReadColor(RArchive& archive) {
  uint32_t value = 0;
  archive >> value;
  return RSolidColor(static_cast<COLORREF>(value & 0xFFFFFFu));
}

// Stored floats pass through here before std::clamp or std::max, because a NaN fails every
// comparison and would come out of both unchanged.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// The special edge follows the tiles: u8 present; then its values and the mask as a PNG.
void WriteSpecialEdge(RArchive& archive, const RSpecialEdgeSettings& edge) {
  RBuffer mask;
  // A mask that cannot be exported is written as absent, so the flag and the data after it agree.
  const bool present = edge.fMask != nullptr && edge.fMask->IsInitialized() &&
                       RImageLibrary::ExportImage(*edge.fMask, mask, kImageFormatPNG);
  archive << static_cast<uint8_t>(present ? 1 : 0);
  if (present) archive << edge.fMaskItemValue << edge.fKind << edge.fReserved << mask;
}

// None when the chunk ends before it (files written without it). Throws kErrDamagedFile.
std::shared_ptr<RBitmapImage> ReadSpecialEdge(RChunkStorage& storage, RSpecialEdgeSettings& edge) {
  edge = RSpecialEdgeSettings();
  if (storage.GetPosition() >= storage.GetCurrentChunkSize()) return nullptr;
  // Whatever YException the storage or the importer throws leaves here as kErrDamagedFile, so the
  // caller sees one error for a bad edge.
  try {
    uint8_t present = 0;
    storage >> present;
    if (present == 0) return nullptr;
    if (present != 1) throw YException(kErrDamagedFile);
    RBuffer bytes;
    storage >> edge.fMaskItemValue >> edge.fKind >> edge.fReserved >> bytes;
    // The format is checked first so that the importer is only given bytes recognised as PNG, the
    // one format WriteSpecialEdge() produces.
    if (RImageLibrary::GetImageFormat(bytes) != kImageFormatPNG) throw YException(kErrDamagedFile);
    std::shared_ptr<RBitmapImage> mask = RImageLibrary::ImportImage(bytes, 0);
    if (mask == nullptr) throw YException(kErrDamagedFile);
    return mask;
  } catch (YException) {
    throw YException(kErrDamagedFile);
  }
}

}  // namespace

RCommandMap<RComponentView, RPaneView> RComponentView::m_CommandMap(RComponentView::BuildCommandMap);

void RComponentView::BuildCommandMap(RCommandMap<RComponentView, RPaneView>& map) {
  map.AddRoute(&RComponentView::GetSettingsCommandTarget);
}

RComponentView::RComponentView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent)
    : RPaneView(document, parent), m_pDocument(document), m_BoundingRect(bounds) {
  // Called from a constructor, this runs RComponentView's own version even if a derived class
  // overrides it. No cache object exists yet, so there is nothing to clear.
  EnableRenderCache(false);
}

// The index test covers a view its parent no longer lists; one still listed is taken out so that
// the parent keeps no pointer to a destroyed view.
RComponentView::~RComponentView() {
  RView* parent = GetParentView();
  if (parent != nullptr && parent->GetComponentViewIndex(this) >= 0) parent->RemoveComponentView(this);
}

RCommandMapBase* RComponentView::GetRCommandMap() { return &m_CommandMap; }

const RComponentAttributes& RComponentView::GetComponentAttributes() const {
  return m_pDocument != nullptr ? m_pDocument->GetComponentAttributes() : NoAttributes();
}

// Each successful call allocates a new RTintInterface for this view and keeps no record of it
// here. Null means another interface was asked for or there is no document.
RInterface* RComponentView::GetInterface(uint32_t interfaceId) const {
  if (interfaceId == kTintInterfaceId && m_pDocument != nullptr) return new RTintInterface(*this);
  return nullptr;
}

bool RComponentView::GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const {
  if (commandId >= kCmdTintFirst && commandId <= kCmdTintLast) {
    interfaceId = kTintInterfaceId;
    return true;
  }
  return false;
}

// Editing in place: the component becomes the one its parent's input goes to.
void RComponentView::OnEditComponent(EActivationMethod method, const RRealPoint& point) {
  if (RView* parent = GetParentView()) parent->ActivateComponentView(this, method, point);
}

// The component's document is active while its view is edited (its selection shows).
void RComponentView::ActivateComponent() {
  // The flag also answers IsRenderActiveFrame(). The IsActive() test below keeps a document that
  // is already active from being told again.
  m_fActive = true;
  if (RComponentDocument* document = GetComponentDocument(); document != nullptr && !document->IsActive())
    document->OnXActivate(true);
}

void RComponentView::DeactivateComponent() {
  m_fActive = false;
  if (RComponentDocument* document = GetComponentDocument(); document != nullptr && document->IsActive())
    document->OnXActivate(false);
}

bool RComponentView::CanSingleClickActivate(const RRealPoint&) const { return false; }

void RComponentView::SetBoundingRect(const RRealVectorRect& rect) {
  // The old area has to be invalidated while m_BoundingRect still describes it; Changed() then
  // covers the new one. Without this call a moved or shrunk component would leave its former
  // picture behind.
  InvalidateArea(true);
  m_BoundingRect = rect;
  Changed();
}

void RComponentView::CopyBoundingRect(const RComponentView& other) { SetBoundingRect(other.GetBoundingRect()); }

RRealSize RComponentView::GetReferenceSize() const { return m_BoundingRect.GetUntransformedSize(); }

RRealSize RComponentView::GetSize() const { return m_BoundingRect.GetUntransformedSize(); }

RRealSize RComponentView::GetUseableSize() const { return GetSize(); }

RRealRect RComponentView::GetUseableArea(bool) const {
  const RRealSize size = GetSize();
  return RRealRect(0.0f, 0.0f, size.width, size.height);
}

RRealRect RComponentView::GetViewableArea() const { return GetUseableArea(false); }

// The floor of 1 keeps both minimum sides above zero even when the document reports none.
RRealSize RComponentView::GetMinimumSize() const {
  if (m_pDocument == nullptr) return RRealSize(kMinimumSide, kMinimumSide);
  const RRealSize size = m_pDocument->GetMinObjectSize(m_pDocument->GetComponentType(), false);
  return RRealSize(std::max(size.width, 1.0f), std::max(size.height, 1.0f));
}

// A side the document reports as zero or less counts as having no limit of its own and gets the
// hundred inches.
RRealSize RComponentView::GetMaximumSize() const {
  if (m_pDocument == nullptr) return RRealSize(kMaximumSide, kMaximumSide);
  const RRealSize size = m_pDocument->GetMaxObjectSize(m_pDocument->GetComponentType());
  return RRealSize(size.width > 0.0f ? size.width : kMaximumSide, size.height > 0.0f ? size.height : kMaximumSide);
}

RRealSize RComponentView::ApplyResizeConstraint(const RRealSize& size, bool maintainAspectRatio) const {
  const RRealSize minimum = GetMinimumSize();
  const RRealSize maximum = GetMaximumSize();
  // A side that is NaN or infinite becomes the minimum, as does a negative one. std::clamp
  // requires each minimum to be no greater than its maximum, so a document's two limits must not
  // cross.
  RRealSize result(std::clamp(Finite(size.width, minimum.width), minimum.width, maximum.width),
                   std::clamp(Finite(size.height, minimum.height), minimum.height, maximum.height));
  if (!maintainAspectRatio || size.width <= 0.0f || size.height <= 0.0f) return result;
  // Scale by the factor that keeps both sides inside the limits.
  const float factor = std::min(result.width / size.width, result.height / size.height);
  // Growing to reach the minimum is capped by the maximum, which wins when the two conflict. With
  // limits of 36 and 144000, a size of 18 by 72 gives factor 1 and grown 2, so 2 is chosen and the
  // result is 36 by 144. A size of 288000 by 1440 gives factor 0.5 and grown 0.025, so the result
  // is 144000 by 720.
  const float grown = std::max(minimum.width / size.width, minimum.height / size.height);
  const float chosen = std::max(factor, std::min(grown, std::min(maximum.width / size.width, maximum.height / size.height)));
  return RRealSize(size.width * chosen, size.height * chosen);
}

// Changes the untransformed size and leaves the transform alone, so the document is laid out at a
// new size instead of being stretched. The two sides are limited separately.
void RComponentView::Resize(const RRealSize& size) {
  RRealVectorRect rect = m_BoundingRect;
  rect.SetUntransformedSize(ApplyResizeConstraint(size, false));
  SetBoundingRect(rect);
}

// Scales the transform only: the untransformed size stays, so the content is stretched, and the
// size limits are not applied. `centre` is in the parent's coordinates because the scale comes
// after the placement. With the aspect ratio kept, factors of 2 and 1.5 both become 1.5.
void RComponentView::Scale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) {
  RRealSize scale = factors;
  if (maintainAspectRatio) scale.width = scale.height = std::min(factors.width, factors.height);
  RRealVectorRect rect = m_BoundingRect;
  R2dTransform transform = rect.GetTransform();
  transform.PostScaleAboutPoint(centre.x, centre.y, scale.width, scale.height);
  rect.SetTransform(transform);
  SetBoundingRect(rect);
}

// Unlike Scale(), leaves it to the vector rectangle's ScaleAboutPoint() to take up the factors.
void RComponentView::AlternateScale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) {
  RRealSize scale = factors;
  if (maintainAspectRatio) scale.width = scale.height = std::min(factors.width, factors.height);
  RRealVectorRect rect = m_BoundingRect;
  rect.ScaleAboutPoint(centre, scale);
  SetBoundingRect(rect);
}

// Calls InvalidateArea() and not Changed(), so the kept bitmaps survive a move: the cache stores
// their origin relative to the transform's whole-pixel translation. The area is invalidated before
// and after, for the old place and the new. With `invalidate` false the caller has to see to the
// repaint.
void RComponentView::Offset(const RRealSize& offset, bool invalidate) {
  if (invalidate) InvalidateArea(true);
  m_BoundingRect.Offset(RRealPoint(offset.width, offset.height));
  if (invalidate) InvalidateArea(true);
}

void RComponentView::Rotate(float angle) {
  RRealVectorRect rect = m_BoundingRect;
  rect.RotateAboutCenter(angle);
  SetBoundingRect(rect);
}

void RComponentView::FlipHorizontal() {
  RRealVectorRect rect = m_BoundingRect;
  R2dTransform transform = rect.GetTransform();
  const RRealSize size = rect.GetUntransformedSize();
  // Multiplied in front, the mirror acts in the component's own coordinates before the placement,
  // so a rotated component flips about its own axis. A point at x goes to width - x: with a width
  // of 200, 50 becomes 150.
  transform.PreMultiply(R2dTransform(-1, 0, 0, 1, size.width, 0));
  rect.SetTransform(transform);
  SetBoundingRect(rect);
}

void RComponentView::FlipVertical() {
  RRealVectorRect rect = m_BoundingRect;
  R2dTransform transform = rect.GetTransform();
  const RRealSize size = rect.GetUntransformedSize();
  // The same mirror for the other axis: y goes to height - y, so the component keeps its place.
  transform.PreMultiply(R2dTransform(1, 0, 0, -1, 0, size.height));
  rect.SetTransform(transform);
  SetBoundingRect(rect);
}

void RComponentView::FitToParent() {
  RView* parent = GetParentView();
  if (parent == nullptr) return;
  const RRealRect area = parent->GetUseableArea(false);
  if (area.IsEmpty()) return;
  // The new rectangle is built from the area alone, so any earlier rotation or flip is dropped.
  SetBoundingRect(RRealVectorRect(area));
}

void RComponentView::FitInsideParent() {
  RView* parent = GetParentView();
  if (parent == nullptr) return;
  const RRealRect area = parent->GetUseableArea(false);
  const RRealRect bounds = m_BoundingRect.GetBoundingRect();
  if (area.IsEmpty() || bounds.IsEmpty()) return;
  // The smaller ratio makes both sides fit: an area of 1000 by 800 and bounds of 2000 by 1000 give
  // 0.5 and 0.8, so the result is 1000 by 500. A factor of 1 or more is ignored, as this method
  // does not enlarge. The empty tests above keep the divisions from meeting a zero side.
  const float factor = std::min(area.Width() / bounds.Width(), area.Height() / bounds.Height());
  if (factor < 1.0f) Scale(RRealPoint(bounds.left, bounds.top), RRealSize(factor, factor), true);
  const RRealRect scaled = m_BoundingRect.GetBoundingRect();
  float dx = 0.0f;
  float dy = 0.0f;
  // Moves by no more than the overhang. With an area from 0 to 1000 and bounds from 800 to 1300,
  // dx is -300; a component already inside stays where it is.
  if (scaled.left < area.left) dx = area.left - scaled.left;
  else if (scaled.right > area.right) dx = area.right - scaled.right;
  if (scaled.top < area.top) dy = area.top - scaled.top;
  else if (scaled.bottom > area.bottom) dy = area.bottom - scaled.bottom;
  if (dx != 0.0f || dy != 0.0f) Offset(RRealSize(dx, dy));
}

void RComponentView::FitOutsideParent() {
  RView* parent = GetParentView();
  if (parent == nullptr) return;
  const RRealRect area = parent->GetUseableArea(false);
  const RRealRect bounds = m_BoundingRect.GetBoundingRect();
  if (area.IsEmpty() || bounds.IsEmpty()) return;
  // The larger ratio makes the component cover the area, growing or shrinking it as needed: for an
  // area of 1000 by 800 and bounds of 2000 by 1000 it is 0.8, giving 1600 by 800. The overhang is
  // then shared equally by centring.
  const float factor = std::max(area.Width() / bounds.Width(), area.Height() / bounds.Height());
  const RRealPoint centre = m_BoundingRect.GetCenterPoint();
  Scale(centre, RRealSize(factor, factor), true);
  const RRealPoint moved = m_BoundingRect.GetCenterPoint();
  Offset(RRealSize((area.left + area.right) * 0.5f - moved.x, (area.top + area.bottom) * 0.5f - moved.y));
}

void RComponentView::FitFullSoftEffectsInsideParent() {
  RView* parent = GetParentView();
  if (parent == nullptr) return;
  const RRealRect area = parent->GetUseableArea(false);
  const RRealRect full = GetFullSoftEffectsBoundingRect();
  const RRealRect bounds = m_BoundingRect.GetBoundingRect();
  if (area.IsEmpty() || full.IsEmpty() || bounds.IsEmpty()) return;
  const float factor = std::min(area.Width() / full.Width(), area.Height() / full.Height());
  if (factor < 1.0f) Scale(m_BoundingRect.GetCenterPoint(), RRealSize(factor, factor), true);
  // Measured again, not scaled by the factor, because the margin does not follow it evenly: the
  // shadow's and glow's parts depend on the component's size, the edge outline's part does not.
  const RRealRect fitted = GetFullSoftEffectsBoundingRect();
  float dx = 0.0f;
  float dy = 0.0f;
  if (fitted.left < area.left) dx = area.left - fitted.left;
  else if (fitted.right > area.right) dx = area.right - fitted.right;
  if (fitted.top < area.top) dy = area.top - fitted.top;
  else if (fitted.bottom > area.bottom) dy = area.bottom - fitted.bottom;
  if (dx != 0.0f || dy != 0.0f) Offset(RRealSize(dx, dy));
}

// InvalidateArea() repaints exactly this rectangle, so an effect drawn beyond EffectMargin() would
// leave traces when the component moves or changes.
RRealRect RComponentView::GetFullSoftEffectsBoundingRect() const {
  RRealRect bounds = m_BoundingRect.GetBoundingRect();
  const RRealSize margin = EffectMargin();
  bounds.Inflate(margin);
  return bounds;
}

bool RComponentView::HitTest(const RRealPoint& point) const {
  // The point is taken back into the component's own coordinates, where the test is against an
  // upright rectangle whatever the rotation. Points on the edges count as hits; a transform that
  // cannot be inverted, such as one with a zero scale, gives none.
  R2dTransform inverse = m_BoundingRect.GetTransform();
  if (!inverse.Invert()) return false;
  const RRealPoint local = point * inverse;
  const RRealSize size = m_BoundingRect.GetUntransformedSize();
  return local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height;
}

bool RComponentView::IntersectsRect(const RRealRect& rect) const {
  // Tests the upright bounds, so a rotated component also meets rectangles that only touch the
  // empty corners around it.
  return m_BoundingRect.GetBoundingRect().Intersects(rect);
}

bool RComponentView::CanChangeDefaultAspect() const { return true; }

bool RComponentView::CanResizeHorizontal() const { return true; }

bool RComponentView::CanResizeVertical() const { return true; }

bool RComponentView::CanResizeHorizontallyandVertically() const { return true; }

void RComponentView::DrawSelectionFrame(RDrawingSurface& surface, const R2dTransform& transform) const {
  // The frame rectangle is already in device coordinates, hence the identity transform.
  surface.FrameVectorRect(RSingleSelection::SelectionRectFromObjectRect(m_BoundingRect, transform, false),
                          R2dTransform());
}

// Any point within the frame counts, its interior included, and not just its lines. The test is
// made in device coordinates, with the same rectangle DrawSelectionFrame() draws.
bool RComponentView::HitTestSelectionFrame(const RRealPoint& devicePoint, const R2dTransform& transform) const {
  const RRealVectorRect frame = RSingleSelection::SelectionRectFromObjectRect(m_BoundingRect, transform, false);
  R2dTransform inverse = frame.GetTransform();
  if (!inverse.Invert()) return false;
  const RRealPoint local = devicePoint * inverse;
  const RRealSize size = frame.GetUntransformedSize();
  return local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height;
}

void RComponentView::RenderTrackingFeedback(RDrawingSurface& surface, const R2dTransform& transform,
                                            const RView&) const {
  // The rectangle starts at the origin with the untransformed size, so `transform` must already
  // include the component's placement.
  surface.FrameVectorRect(RRealVectorRect(m_BoundingRect.GetUntransformedSize()), transform);
}

// Gives the border in the parent's coordinates, turned with the component, and not its upright
// bounds.
void RComponentView::CalculateBorderPath(RPath& path) const {
  const RRealSize size = m_BoundingRect.GetUntransformedSize();
  path.Define(RRealRect(0.0f, 0.0f, size.width, size.height));
  path.ApplyTransform(m_BoundingRect.GetTransform());
}

void RComponentView::TileView(float width, float height, float xOffset, float yOffset) {
  m_TileSize = RRealSize(std::max(width, 0.0f), std::max(height, 0.0f));
  m_TileOffset = RRealSize(xOffset, yOffset);
  Changed();
}

void RComponentView::ApplyTransform(R2dTransform& transform, bool includeParents, bool keepPosition) const {
  RView::ApplyTransform(transform, includeParents, keepPosition);
  // Multiplied in front, so that a point in the component goes through its own placement first and
  // then through what the base class added.
  transform.PreMultiply(m_BoundingRect.GetTransform());
}

void RComponentView::SetFrame(EFrameType type) {
  if (m_Frame.GetType() == type) return;
  m_Frame.SetType(type);
  Changed();
}

void RComponentView::RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RColor& color) {
  if (m_Frame.GetType() == kNoFrame) return;
  framework::rendering::RenderFrameLines(surface, transform, GetReferenceSize(), m_Frame, color);
}

bool RComponentView::IsRenderActiveFrame() const { return m_fActive; }

RColor RComponentView::GetColor() const { return RColor(); }

void RComponentView::ApplyColor(const RColor&) {}

RColor RComponentView::GetBackgroundColor() const { return RPaneView::GetBackgroundColor(); }

const RPath& RComponentView::GetOutlinePath() {
  if (!m_OutlinePath.IsDefined()) CalculateOutlinePath();
  return m_OutlinePath;
}

void RComponentView::CalculateOutlinePath() {
  const RRealSize size = m_BoundingRect.GetUntransformedSize();
  m_OutlinePath.Define(RRealRect(0.0f, 0.0f, size.width, size.height));
  m_OutlinePath.ApplyTransform(m_BoundingRect.GetTransform());
}

void RComponentView::UndefineOutlinePath() { m_OutlinePath.Undefine(); }

void RComponentView::SetShadowSettings(const RSoftShadowSettings& settings) {
  // Needed while the old settings are still in force: turning the shadow off shrinks the margin,
  // and the invalidation in Changed() would then miss the pixels the old shadow covered. The glow
  // and edge outline setters do the same.
  Invalidate(true);
  m_Shadow = settings;
  Changed();
}

void RComponentView::SetGlowSettings(const RSoftGlowSettings& settings) {
  Invalidate(true);
  m_Glow = settings;
  Changed();
}

// One invalidation is enough, as the vignette adds nothing to EffectMargin().
void RComponentView::SetVignetteSettings(const RSoftVignetteSettings& settings) {
  m_Vignette = settings;
  Changed();
}

void RComponentView::SetEdgeOutlineSettings(const REdgeOutlineSettings& settings) {
  Invalidate(true);
  m_EdgeOutline = settings;
  Changed();
}

void RComponentView::SetSpecialEdgeSettings(const RSpecialEdgeSettings& settings) {
  // settings.fMask is a bare pointer to the caller's bitmap, so the view makes its own copy and
  // does not depend on how long the original lives.
  SetSpecialEdge(settings, settings.fMask != nullptr ? std::make_shared<RBitmapImage>(*settings.fMask) : nullptr);
}

void RComponentView::SetSpecialEdge(const RSpecialEdgeSettings& settings, std::shared_ptr<RBitmapImage> mask) {
  m_pSpecialEdgeMask = std::move(mask);
  m_SpecialEdge = settings;
  // Keeps the rule that fMask points at the bitmap m_pSpecialEdgeMask holds, or is null with it;
  // the pointer that came in with `settings` is overwritten.
  m_SpecialEdge.fMask = m_pSpecialEdgeMask.get();
  Changed();
}

// Drops the two effects that work on the coverage mask; shadow, glow and edge outline stay as they
// are.
void RComponentView::ClearAlphaMask() {
  m_SpecialEdge = RSpecialEdgeSettings();
  m_pSpecialEdgeMask.reset();
  m_Vignette = RSoftVignetteSettings(false);
  Changed();
}

// The special edge is tested by its mask; the other effects each have a switch.
bool RComponentView::HasSoftEffects() const {
  return m_Shadow.fOn || m_Glow.fOn || m_Vignette.fOn || m_EdgeOutline.fOn || m_SpecialEdge.fMask != nullptr;
}

bool RComponentView::HasOldStyleShadow() const { return false; }

bool RComponentView::WantsGlowAndShadowInsideBounds() const { return true; }

void RComponentView::CopyViewAttributes(const RComponentView& other) {
  m_Frame = other.m_Frame;
  m_Shadow = other.m_Shadow;
  m_Glow = other.m_Glow;
  m_Vignette = other.m_Vignette;
  m_EdgeOutline = other.m_EdgeOutline;
  m_SpecialEdge = other.m_SpecialEdge;
  // Both views now share one mask bitmap, which keeps the pointer copied in m_SpecialEdge valid
  // even after `other` is gone. Position and size are not copied, and this view keeps its own
  // background when `other` has none.
  m_pSpecialEdgeMask = other.m_pSpecialEdgeMask;
  m_TileSize = other.m_TileSize;
  m_TileOffset = other.m_TileOffset;
  if (other.HasBackgroundColor()) SetBackgroundColor(other.GetBackgroundColor());
  Changed();
}

void RComponentView::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  m_fLastRenderCached = false;
  // Effects need the bitmap even in print; the cache alone is no reason for one there, so a
  // component without effects prints directly.
  const bool throughBitmap = HasSoftEffects() || (IsRenderCacheEnabled() && !surface.IsPrinting());
  if (!throughBitmap) {
    RenderContent(surface, transform, rect);
    return;
  }
  RenderThroughBitmap(surface, transform, rect);
}

// Fits the view into `rect` on the surface, leaving its placement on the parent out of it. The
// result is the whole rectangle rounded outward, not the clipped part, and is empty when nothing
// is drawn. Writing the factor tests as !(x > 0) also turns away NaN.
RIntRect RComponentView::Render(RDrawingSurface& surface, const RRealRect& rect, const RRealSize& sizeFactor) {
  const RRealSize size = GetReferenceSize();
  if (size.width <= 0.0f || size.height <= 0.0f || rect.IsEmpty() || !(sizeFactor.width > 0.0f) ||
      !(sizeFactor.height > 0.0f))
    return RIntRect();
  const RIntRect drawn(static_cast<int32_t>(std::floor(rect.left)), static_cast<int32_t>(std::floor(rect.top)),
                       static_cast<int32_t>(std::ceil(rect.right)), static_cast<int32_t>(std::ceil(rect.bottom)));
  RIntRect clip;
  clip.IntersectRect(drawn, surface.GetClipRect());
  if (clip.IsEmpty()) return RIntRect();
  R2dTransform transform;
  // A view 200 wide drawn into a rectangle 300 wide gets a scale of 1.5, then moves to the
  // rectangle's corner.
  transform.PreScale(rect.Width() / size.width, rect.Height() / size.height);
  transform.PostTranslate(rect.left, rect.top);
  // A cached picture drawn at another factor is not this one.
  if (sizeFactor.width != m_LastSizeFactor.width || sizeFactor.height != m_LastSizeFactor.height) {
    if (m_pRenderCache) m_pRenderCache->Clear();
    m_LastSizeFactor = sizeFactor;
  }
  // The destructor puts the factor back to 1 even if rendering throws; otherwise later renders
  // through the other overload would still use it.
  struct FactorScope {
    RComponentView& view;
    ~FactorScope() { view.m_DocumentSizeFactor = RRealSize(1.0f, 1.0f); }
  } scope{*this};
  m_DocumentSizeFactor = sizeFactor;
  Render(surface, transform, clip);
  return drawn;
}

bool RComponentView::NeedsOffscreenDrawingEnvironment(const RDrawingSurface&, const R2dTransform&) const {
  return HasSoftEffects();
}

// Clears the kept bitmaps as well as asking for a repaint; InvalidateArea() alone would let the
// next render reuse the old picture.
void RComponentView::Invalidate(bool erase) {
  InvalidateRenderCache();
  InvalidateArea(erase);
}

void RComponentView::InvalidateArea(bool erase) {
  RView* parent = GetParentView();
  if (parent == nullptr) return;
  parent->InvalidateVectorRect(RRealVectorRect(GetFullSoftEffectsBoundingRect()), erase);
}

void RComponentView::EnableRenderCache(bool enable) {
  RView::EnableRenderCache(enable);
  if (!enable) InvalidateRenderCache();
}

void RComponentView::InvalidateRenderCache() {
  if (m_pRenderCache) m_pRenderCache->Clear();
}

void RComponentView::SetRenderCacheThreshold(uint32_t renders) {
  // The threshold lives in the cache object, so one is created here even if nothing has been
  // rendered yet.
  if (!m_pRenderCache) m_pRenderCache = std::make_unique<RRenderCache>();
  m_pRenderCache->SetThreshold(renders);
}

bool RComponentView::MaintainAspectRatioIsDefault() const { return false; }

bool RComponentView::EnableRenderCacheByDefault() const { return false; }

void RComponentView::RenderContent(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  // Must live to the end of the method, as the tint covers all that is drawn below. It multiplies
  // with the surface's current tint, so half of the maximum inside another half gives a quarter.
  framework::rendering::ScopedTint tint(surface, m_pDocument != nullptr ? static_cast<YTint>(m_pDocument->GetTint())
                                                                        : kMaxTint);
  const RRealSize size = GetReferenceSize();
  const RColor background = RPaneView::GetBackgroundColor();
  if (!background.IsTransparent()) {
    const RRealRect area(0.0f, 0.0f, size.width, size.height);
    surface.SetFillColor(background.FittedTo(area));
    surface.FillRectangle(area, transform);
  }
  if (m_pDocument != nullptr) {
    // The document is told a larger size and drawn correspondingly smaller, so it fills the same
    // place: with a factor of 2, a view of 200 by 100 is rendered as 400 by 200 at half scale. The
    // division relies on factors above zero, which Render() checks before setting them.
    const RRealSize factor = m_DocumentSizeFactor;
    const auto renderDocument = [&](const R2dTransform& placed, const RRealSize& drawn) {
      R2dTransform shrunk = placed;
      shrunk.PreScale(1.0f / factor.width, 1.0f / factor.height);
      m_pDocument->Render(surface, shrunk, rect, RRealSize(drawn.width * factor.width, drawn.height * factor.height));
    };
    // Only the document is repeated, each time at the tile's size; the background, the components
    // on it and the frame are drawn once for the whole view.
    if (IsViewTiled()) {
      framework::rendering::RenderTiled(surface, transform, size, m_TileSize, m_TileOffset,
                                        [&](const R2dTransform& tileTransform) { renderDocument(tileTransform, m_TileSize); });
    } else {
      renderDocument(transform, size);
    }
  }
  RenderComponents(surface, transform, rect, nullptr);
  RenderFrame(surface, transform, RColor(RSolidColor(kBlack)));
}

void RComponentView::RenderThroughBitmap(RDrawingSurface& surface, const R2dTransform& transform,
                                         const RIntRect& rect) {
  // RenderComposed() takes the cache by reference, so the object has to exist even when caching is
  // off; the useCache argument decides whether it is used.
  if (!m_pRenderCache) m_pRenderCache = std::make_unique<RRenderCache>();
  framework::rendering::REffects effects{m_Shadow, m_Glow, m_Vignette, m_EdgeOutline, m_SpecialEdge};
  m_fLastRenderCached = framework::rendering::RenderComposed(
      *this, surface, transform, rect, effects, *m_pRenderCache, IsRenderCacheEnabled() && !surface.IsPrinting(),
      [this](RDrawingSurface& target, const R2dTransform& contentTransform, const RIntRect& contentRect) {
        RenderContent(target, contentTransform, contentRect);
      });
}

// The largest single reach counts, not the sum. For sides of 2000 and 1000, a shadow with distance
// 0.1 and softness 0.2 needs 300, a glow of thickness 0.2 needs 400 and an outline of width 3
// needs 60 (20 units to the point), so the margin is 400.
RRealSize RComponentView::EffectMargin() const {
  const RRealSize size = m_BoundingRect.GetTransformedSize();
  const float reach = std::min(std::fabs(size.width), std::fabs(size.height));
  float margin = 0.0f;
  if (m_Shadow.fOn) {
    margin = std::max(margin, (std::clamp(m_Shadow.fDistance, 0.0f, 1.0f) + std::clamp(m_Shadow.fSoftness, 0.0f, 1.0f)) *
                                  reach);
  }
  if (m_Glow.fOn) margin = std::max(margin, std::clamp(m_Glow.fThickness, 0.0f, 1.0f) * reach * 2.0f);
  if (m_EdgeOutline.fOn) margin = std::max(margin, 1440.0f / 72.0f * std::max(1.0f, m_EdgeOutline.fWidth));
  return RRealSize(margin, margin);
}

void RComponentView::Changed() { Invalidate(true); }

// Read() takes the fields in exactly this order. The special edge stays last because its reader
// recognises older data by the chunk ending there.
void RComponentView::Write(RChunkStorage& storage, EWriteReason reason) {
  RPaneView::Write(storage, reason);
  const RSelectedChunkScope level(storage);
  storage.AddChunk(kViewDataTag);
  storage << static_cast<uint32_t>(m_Frame.GetType());
  m_Shadow.Write(storage);
  m_Glow.Write(storage);
  storage << static_cast<uint8_t>(m_Vignette.fOn ? 1 : 0) << m_Vignette.fWidth;
  storage << static_cast<uint8_t>(m_EdgeOutline.fOn ? 1 : 0) << m_EdgeOutline.fWidth;
  WriteColor(storage, m_EdgeOutline.fColor);
  storage << m_TileSize.width << m_TileSize.height << m_TileOffset.width << m_TileOffset.height;
  WriteSpecialEdge(storage, m_SpecialEdge);
}

// Reads this chunk into locals and sets the members only once all of it has been checked, so
// damaged data leaves the settings held here untouched. The rectangle is not stored in the chunk:
// the view must already have its size, which the tile check uses.
void RComponentView::Read(RChunkStorage& storage, EReadReason reason) {
  RPaneView::Read(storage, reason);
  RSelectedChunkScope level(storage);
  if (storage.Start(kViewDataTag, false).AtEnd()) return;
  uint32_t frame = 0;
  storage >> frame;
  // An unknown frame type becomes no frame, which keeps the cast to EFrameType below within the
  // known values.
  if (frame > kDoubleLineFrame) frame = kNoFrame;
  RSoftShadowSettings shadow;
  shadow.Read(storage);
  RSoftGlowSettings glow;
  glow.Read(storage);
  uint8_t vignetteOn = 0;
  float vignetteWidth = 0.0f;
  storage >> vignetteOn >> vignetteWidth;
  uint8_t outlineOn = 0;
  float outlineWidth = 0.0f;
  storage >> outlineOn >> outlineWidth;
  const RSolidColor outlineColor = ReadColor(storage);
  RRealSize tile;
  RRealSize tileOffset;
  storage >> tile.width >> tile.height >> tileOffset.width >> tileOffset.height;
  RSpecialEdgeSettings edge;
  std::shared_ptr<RBitmapImage> edgeMask = ReadSpecialEdge(storage, edge);
  level.Restore();
  tile = RRealSize(std::max(Finite(tile.width, 0.0f), 0.0f), std::max(Finite(tile.height, 0.0f), 0.0f));
  // A tile so small that the view would hold more tiles than it may is damaged data.
  if (framework::rendering::TileCount(GetReferenceSize(), tile) > framework::rendering::kMaxTilesPerView) {
    throw YException(kErrDamagedFile);
  }

  m_Frame.SetType(static_cast<EFrameType>(frame));
  m_Shadow = shadow;
  m_Glow = glow;
  m_Vignette = RSoftVignetteSettings(vignetteOn != 0);
  // A width that is not finite falls back to 0.2, while a finite one out of range is pulled to the
  // nearer limit: 3 becomes 1.
  m_Vignette.fWidth = std::clamp(Finite(vignetteWidth, 0.2f), 0.0f, 1.0f);
  m_EdgeOutline = REdgeOutlineSettings(outlineOn != 0);
  m_EdgeOutline.fWidth = std::clamp(Finite(outlineWidth, 2.0f), 0.0f, 100.0f);
  m_EdgeOutline.fColor = outlineColor;
  m_TileSize = tile;
  m_TileOffset = RRealSize(Finite(tileOffset.width, 0.0f), Finite(tileOffset.height, 0.0f));
  m_pSpecialEdgeMask = std::move(edgeMask);
  m_SpecialEdge = edge;
  // Taken after the move, when the member holds the bitmap, so that the pointer and its owner
  // agree as in SetSpecialEdge().
  m_SpecialEdge.fMask = m_pSpecialEdgeMask.get();
  // Only the cache is cleared; reading asks for no repaint.
  InvalidateRenderCache();
}
