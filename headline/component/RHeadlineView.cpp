/*
 * Connects a headline document to its place on the page: sizing, outline, tracking feedback,
 * colour and the interfaces other code asks for. Changes of rectangle or frame mark the headline's
 * layout stale, and methods that need the graphic ask for it laid out, which redoes the layout at
 * that point. Colour goes through a short-lived RHeadlineInterfaceImp, whose changes must be
 * committed. Interface requests are looked up in a table first and then passed to the base view.
 */
#include "RHeadlineView.h"

#include <algorithm>
#include <new>

#include "CommandIds.h"
#include "InterfaceIds.h"
#include "RHLFindReplaceInterface.h"
#include "RHeadlineActions.h"
#include "RHeadlineDocument.h"
#include "RHeadlineInterfaceImp.h"

namespace {

using YFactory = RInterface* (*)(RHeadlineView&);

struct YInterfaceEntry {
  uint32_t id;
  YFactory factory;
};

// The nothrow form makes a failed allocation come back as null, so callers of GetInterface must be
// ready for null. A successful call makes a new object each time.
RInterface* MakeSpellCheck(RHeadlineView& view) { return new (std::nothrow) RHLSpellCheckInterface(view); }
RInterface* MakeFindReplace(RHeadlineView& view) { return new (std::nothrow) RHLFindReplaceInterface(view); }
RInterface* MakeHeadline(RHeadlineView& view) { return new (std::nothrow) RHeadlineInterfaceImp(view); }

// Find and replace are two ids for one class. A new interface needs a factory and a row here; ids
// without a row go to the base view.
constexpr YInterfaceEntry kInterfaces[] = {{kSpellCheckInterfaceId, MakeSpellCheck},
                                           {kFindInterfaceId, MakeFindReplace},
                                           {kReplaceInterfaceId, MakeFindReplace},
                                           {kHeadlineInterfaceId, MakeHeadline}};

// `factor` kept so that `length` × factor lies between the two lengths.
float ClampFactor(float factor, float length, float minimum, float maximum) {
  // Written as a negated test so that zero, negative and NaN lengths all leave the factor alone
  // and never reach the division.
  if (!(length > 0.0f)) return factor;
  // With length 200, minimum 50 and maximum 400 the factor is held between 0.25 and 2, so 3
  // becomes 2. Raising the maximum to at least the minimum keeps the bounds in the order
  // std::clamp requires.
  return std::clamp(factor, minimum / length, std::max(minimum, maximum) / length);
}

bool InRange(float factor, float length, float minimum, float maximum) {
  return !(length > 0.0f) || (factor >= minimum / length && factor <= maximum / length);
}

}  // namespace

// The document is kept again under its derived type, so the methods below can reach the headline
// without a cast.
RHeadlineView::RHeadlineView(const RVectorRect<float>& bounds, RHeadlineDocument* document, RView* parent)
    : RComponentView(bounds, document, parent), m_pHeadline(document) {}

RHeadlineView::~RHeadlineView() = default;

bool RHeadlineView::HasOldStyleShadow() const { return false; }

void RHeadlineView::OnEditComponent(EActivationMethod, const RRealPoint&) {
  m_pHeadline->SendAction(new REditHeadlineAction(m_pHeadline));
}

bool RHeadlineView::WantsGlowAndShadowInsideBounds() const { return false; }

void RHeadlineView::Scale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) {
  RRealSize scale = factors;
  // A view without a parent takes the factors unchanged, with no size limits and no aspect
  // correction.
  if (GetParentView() != nullptr) {
    const RRealSize size = GetBoundingRect().GetTransformedSize();
    const RRealSize minimum = GetMinimumSize(), maximum = GetMaximumSize();
    scale.width = ClampFactor(scale.width, size.width, minimum.width, maximum.width);
    scale.height = ClampFactor(scale.height, size.height, minimum.height, maximum.height);
    if (maintainAspectRatio) {
      // After clamping, the two factors may differ. The width's factor is used for both if the
      // height allows it, otherwise the height's if the width allows it; failing both, they stay
      // different. For a 200 by 100 view limited to 10 to 300 each way, a factor of 2 clamps to
      // 1.5 for the width, and the height then takes 1.5 too.
      if (InRange(scale.width, size.height, minimum.height, maximum.height))
        scale.height = scale.width;
      else if (InRange(scale.height, size.width, minimum.width, maximum.width))
        scale.width = scale.height;
    }
  }
  RRealVectorRect rect = GetBoundingRect();
  rect.ScaleAboutPoint(centre, scale);
  SetBoundingRect(rect);
  InvalidateHeadline();
  // The stored outline belongs to the old size and has to be worked out again.
  UndefineOutlinePath();
}

void RHeadlineView::RenderTrackingFeedback(RDrawingSurface& surface, const R2dTransform& transform,
                                           const RView& trackingView) const {
  // Although this method is const, the call may redo a stale layout, so the feedback matches the
  // current size.
  RHeadlineGraphic* graphic = m_pHeadline->GetPersistantObject().GetGraphic(true);
  RComponentView::RenderTrackingFeedback(surface, transform, trackingView);
  if (graphic != nullptr) graphic->RenderTrackingFeedback(surface, GetBoundingRect().GetUntransformedSize(), transform);
}

RInterface* RHeadlineView::GetInterface(uint32_t interfaceId) const {
  // Tested before the table lookup, so no interface object is made just to be thrown away.
  if (interfaceId == kSpellCheckInterfaceId) {
    RMBCString text;
    m_pHeadline->GetHeadlineText(text);
    if (text.IsEmpty()) return nullptr;
  }
  for (const YInterfaceEntry& entry : kInterfaces)
    if (entry.id == interfaceId) return entry.factory(const_cast<RHeadlineView&>(*this));
  return RComponentView::GetInterface(interfaceId);
}

bool RHeadlineView::GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const {
  // The fixed colour range includes both of its ends. The id returned below has no row in
  // kInterfaces, so GetInterface leaves it to the base view.
  if (commandId != kCmdObjectColor && (commandId < kCmdFixedColorFirst || commandId > kCmdFixedColorLast))
    return RComponentView::GetInterfaceId(commandId, interfaceId);
  interfaceId = kColorSettingsInterfaceId;
  return true;
}

RColor RHeadlineView::GetColor() const {
  RHeadlineInterfaceImp headline(const_cast<RHeadlineView&>(*this));
  return headline.GetFillColor();
}

void RHeadlineView::ApplyColor(const RColor& color) {
  RHeadlineInterfaceImp headline(*this);
  // Changes the temporary's snapshot; the commit passes it to the headline, and the render cache
  // is dropped last so that it is not rebuilt from the old colour.
  headline.SetFillColor(color);
  headline.CommitAttributes();
  InvalidateRenderCache();
}

void RHeadlineView::InvalidateHeadline() {
  // Held until the method returns, so the invalidation takes place under the lock.
  RDataObjectLock lock(m_pHeadline->GetPersistantObject());
  m_pHeadline->GetPersistantObject().Invalidate();
}

void RHeadlineView::SetBoundingRect(const RRealVectorRect& rect) {
  // The base call comes first, so the new rectangle is in place before a later layout asks for the
  // view's size.
  RComponentView::SetBoundingRect(rect);
  InvalidateHeadline();
}

void RHeadlineView::SetFrame(EFrameType type) {
  RComponentView::SetFrame(type);
  InvalidateHeadline();
}

void RHeadlineView::CalculateOutlinePath() {
  RHeadlineGraphic* graphic = m_pHeadline->GetPersistantObject().GetGraphic(true);
  // The outline follows the graphic when there is neither a frame nor a background colour.
  // Otherwise, or if the graphic gives no outline, the base view's outline is used.
  if (graphic != nullptr && GetFrameType() == kNoFrame && !HasBackgroundColor()) {
    RPath& path = GetOutlinePathStore();
    // The store may still hold an earlier outline, which would mix with the new one.
    path.Undefine();
    if (graphic->GetOutlinePath(path, GetReferenceSize(), GetBoundingRect().GetTransform())) return;
  }
  RComponentView::CalculateOutlinePath();
}

bool RHeadlineView::MaintainAspectRatioIsDefault() const { return false; }

bool RHeadlineView::HasSoftEffects() const {
  RHeadlineGraphic* graphic = m_pHeadline->GetPersistantObject().GetGraphic(true);
  // Soft rendering in the graphic is enough by itself; the base view's effects are asked about
  // when the graphic has none.
  if (graphic != nullptr && graphic->UsesSoftRendering()) return true;
  return RComponentView::HasSoftEffects();
}
