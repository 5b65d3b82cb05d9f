/*
 * Holds one component's graphic and draws it, choosing the view class, the placeholder and the
 * drawing setup by the component's type name. A null m_pGraphic is a normal state: Render then
 * draws a temporary placeholder, which is not stored. Before a graphic is drawn, PrepareForDrawing
 * copies the line direction or the band's thickness into it, the latter from the active view.
 * Replacing the graphic hands the old one back, which lets an undoable action keep it.
 */
#include "RGraphicDocument.h"

#include <algorithm>
#include <new>

#include "ComponentTypes.h"
#include "LibraryGraphics.h"
#include "RBackdropView.h"
#include "RBorderView.h"
#include "RDrawingSurface.h"
#include "RGraphicView.h"
#include "RLineView.h"
#include "RZyl3BorderGraphic.h"
#include "RZyl3RuledLineGraphic.h"
#include "RZyl3SingleGraphic.h"
#include "RZyl3TimepieceGraphic.h"

namespace {

// The 'PHDR' resources of the placeholders.
constexpr uint16_t kSquarePlaceholder = 13000;
constexpr uint16_t kColumnPlaceholder = 13001;
constexpr uint16_t kRowPlaceholder = 13002;
constexpr uint16_t kRuledLinePlaceholder = 13003;
constexpr uint16_t kBorderPlaceholder = 13004;

}  // namespace

RGraphicDocument::RGraphicDocument(RApplication* application, const RComponentAttributes& attributes,
                                   const RMBCString& type, uint8_t flag)
    : RComponentDocument(application, attributes, type, flag) {}

RGraphicDocument::~RGraphicDocument() = default;

RZyl3Graphic* RGraphicDocument::GetLibraryGraphic() const { return library_graphics::DataOf(m_pGraphic.get()); }

RZyl3TimepieceGraphic* RGraphicDocument::GetTimepiece() const {
  return dynamic_cast<RZyl3TimepieceGraphic*>(m_pGraphic.get());
}

// The caller receives the displaced graphic and decides its fate; dropping the result deletes it.
// Either side may be null.
std::unique_ptr<RGraphic> RGraphicDocument::SetGraphic(std::unique_ptr<RGraphic> graphic) {
  std::unique_ptr<RGraphic> previous = std::move(m_pGraphic);
  m_pGraphic = std::move(graphic);
  // An outline path worked out from the old graphic would no longer fit the new one.
  if (auto* view = dynamic_cast<RComponentView*>(GetActiveView())) view->UndefineOutlinePath();
  return previous;
}

RComponentView* RGraphicDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  const RMBCString& type = GetComponentType();
  if (type == kHorizontalLineComponent || type == kVerticalLineComponent)
    return new (std::nothrow) RLineView(bounds, this, parent);
  if (type == kBorderComponent) return new (std::nothrow) RBorderView(bounds, this, parent);
  if (type == kMiniBorderComponent) return new (std::nothrow) RMiniBorderView(bounds, this, parent);
  if (type == kBackdropComponent) return new (std::nothrow) RBackdropView(bounds, this, parent);
  // Square, row and column graphics and timepieces end up here, as would any type not named above.
  return new (std::nothrow) RGraphicView(bounds, this, parent);
}

bool RGraphicDocument::IsFrameable() {
  const RMBCString& type = GetComponentType();
  if (type == kHorizontalLineComponent || type == kVerticalLineComponent || type == kBorderComponent ||
      type == kMiniBorderComponent)
    return false;
  return RComponentDocument::IsFrameable();
}

// Builds a new placeholder on each call and hands it to the caller. Backdrops and timepieces have
// none, so without a graphic of their own they draw nothing.
std::unique_ptr<RGraphic> RGraphicDocument::MakePlaceholder() const {
  const RMBCString& type = GetComponentType();
  int32_t graphicType = kSingleGraphicType;
  uint16_t resource = 0;
  if (type == kSquareGraphicComponent) {
    resource = kSquarePlaceholder;
  } else if (type == kRowGraphicComponent) {
    resource = kRowPlaceholder;
  } else if (type == kColumnGraphicComponent) {
    resource = kColumnPlaceholder;
  } else if (type == kHorizontalLineComponent || type == kVerticalLineComponent) {
    graphicType = kRuledLineGraphicType;
    resource = kRuledLinePlaceholder;
  } else if (type == kBorderComponent || type == kMiniBorderComponent) {
    graphicType = kBorderGraphicType;
    resource = kBorderPlaceholder;
  } else {
    return nullptr;
  }
  std::unique_ptr<RZyl3Graphic> placeholder = RZyl3Graphic::Create(graphicType);
  placeholder->LoadFromResource(resource);
  return library_graphics::Drawable(std::move(placeholder));
}

// Changes the graphic itself, so it has to run before each drawing. One ruled-line class serves
// both line components, and the direction comes from the component's type, not from the graphic.
void RGraphicDocument::PrepareForDrawing(RGraphic& graphic) {
  const RMBCString& type = GetComponentType();
  if (auto* line = dynamic_cast<RZyl3RuledLineGraphic*>(&graphic)) {
    if (type == kHorizontalLineComponent) line->SetHorizontal();
    if (type == kVerticalLineComponent) line->SetVertical();
  }
  auto* border = dynamic_cast<RZyl3BorderGraphic*>(&graphic);
  if (border == nullptr || (type != kBorderComponent && type != kMiniBorderComponent)) return;
  // Without a border view there is no inner rectangle: the band stays as it is.
  auto* view = dynamic_cast<RBorderView*>(GetActiveView());
  if (view == nullptr) return;
  const RRealSize outer = view->GetBoundingRect().GetTransformedSize();
  const RRealSize inner = view->GetInnerRect().GetTransformedSize();
  // The larger of the two bands wins. An outer size of 1000 by 600 and an inner one of 800 by 420
  // give 100 and 90, so the thickness is 100.
  border->SetThickness(std::max((outer.width - inner.width) / 2, (outer.height - inner.height) / 2));
}

void RGraphicDocument::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                              const RRealSize& size) {
  surface.SetTint(static_cast<YTint>(GetTint()));
  // Declared outside the branch so that the placeholder lives until the drawing is done; graphic
  // merely points to it.
  std::unique_ptr<RGraphic> placeholder;
  RGraphic* graphic = m_pGraphic.get();
  if (graphic == nullptr) {
    placeholder = MakePlaceholder();
    graphic = placeholder.get();
  }
  if (graphic == nullptr) return;
  PrepareForDrawing(*graphic);
  graphic->Render(surface, size, transform, clip, graphic->GetMonochromeColor(), false);
}

void RGraphicDocument::RenderShadow(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                                    const RRealSize& size, const RSolidColor& shadowColor) {
  auto* view = dynamic_cast<RComponentView*>(GetActiveView());
  // With a background the component is a solid rectangle, so its shadow is one too and the
  // graphic's shape does not matter. The surface's fill colour is put back afterwards for whoever
  // draws next.
  if (view != nullptr && view->HasBackgroundColor()) {
    const RColor fill = surface.GetFillColor();
    surface.SetFillColor(RColor(shadowColor));
    surface.FillRectangle(RRealRect(0, 0, size.width, size.height), transform);
    surface.SetFillColor(fill);
    return;
  }
  // Unlike Render, this makes no placeholder: an empty component without a background casts at
  // most the shadow of its frame.
  if (m_pGraphic != nullptr) {
    PrepareForDrawing(*m_pGraphic);
    m_pGraphic->Render(surface, size, transform, clip, RColor(shadowColor), true);
  }
  if (view != nullptr && view->GetFrameType() != 0) view->RenderFrame(surface, transform, RColor(shadowColor));
}
