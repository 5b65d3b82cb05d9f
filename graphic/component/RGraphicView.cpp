/*
 * Shows a graphic document on the page and decides where it can be clicked, which colour it
 * reports and which interfaces it hands out. The view keeps no graphic of its own: its methods ask
 * the document for the current one and have a fallback for when there is none. Hit testing draws
 * the graphic into a small shared bitmap and looks for pixels that differ from the ground.
 * Interface requests go through one table, after checks that the current graphic suits the id.
 */
#include "RGraphicView.h"

#include <algorithm>
#include <iterator>

#include "CommandIds.h"
#include "InterfaceIds.h"
#include "RBitmapImage.h"
#include "RColorSettingsInterface.h"
#include "RCompositeSelection.h"
#include "RGraphicActions.h"
#include "RGraphicDocument.h"
#include "RGraphicInterfaces.h"
#include "ROffscreenDrawingSurface.h"
#include "RZyl3GraphicInterfaceImp.h"
#include "RZyl3TimepieceGraphic.h"

namespace {

struct RInterfaceEntry {
  uint32_t id;
  RInterface* (*factory)(const RComponentView* view);
};

// Side of the bitmap the hit test draws into; the point lands on pixel (2, 2).
constexpr int32_t kHitTestSide = 8;
// Rows and columns 0 to 3 are examined, which puts the tested point, at coordinate 2, in the
// middle with two pixels on either side.
constexpr int32_t kHitTestWindow = 4;

// Made on the first hit test, kept until the plug-in unloads.
RBitmapImage& HitTestBitmap() {
  // One bitmap serves every view, so it still holds the last test's drawing and has to be cleared
  // before each use.
  static RBitmapImage bitmap = [] {
    RBitmapImage image;
    image.Initialize(kHitTestSide, kHitTestSide, 24);
    return image;
  }();
  return bitmap;
}

bool IsColorCommand(YCommandID command) {
  return command == kCmdPageColor || command == kCmdObjectColor ||
         (command >= kCmdFixedColorFirst && command <= kCmdFixedColorLast);
}

}  // namespace

RGraphicView::RGraphicView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent)
    : RComponentView(bounds, document, parent) {}

RGraphicView::~RGraphicView() = default;

RGraphicDocument* RGraphicView::GetGraphicDocument() const {
  return dynamic_cast<RGraphicDocument*>(GetComponentDocument());
}

void RGraphicView::OnXDisplayChange() {
  RGraphicDocument* document = GetGraphicDocument();
  if (document != nullptr && document->GetGraphic() != nullptr) document->GetGraphic()->OnXDisplayChange();
}

void RGraphicView::OnEditComponent(EActivationMethod, const RRealPoint&) {
  RGraphicDocument* document = GetGraphicDocument();
  if (document == nullptr) return;
  try {
    document->SendAction(new REditGraphicAction(*document));
  } catch (...) {
    // Editing ends silently: nothing changed.
  }
}

// Takes the point into the graphic's own units, draws the graphic so that the point falls in the
// examined window, and reports whether anything but ground is found there. Parts drawn in pure
// white look like ground and do not count.
bool RGraphicView::HitsDrawnPixels(const RRealPoint& point) const {
  RGraphicDocument* document = GetGraphicDocument();
  RGraphic* graphic = document != nullptr ? document->GetGraphic() : nullptr;
  if (graphic == nullptr) return true;
  R2dTransform inverse = GetBoundingRect().GetTransform();
  // A bounding rectangle that cannot be inverted, such as one with no width, has no local point to
  // test and is never hit.
  if (!inverse.Invert()) return false;
  const RRealPoint local = point * inverse;
  RBitmapImage& pixels = HitTestBitmap();
  ROffscreenDrawingSurface surface;
  surface.SetImage(&pixels);
  const RSolidColor ground(kWhite);
  surface.SetFillColor(RColor(ground));
  surface.SetPenColor(RColor(ground));
  surface.FillRectangle(RIntRect(0, 0, kHitTestSide, kHitTestSide));
  const RIntSize dpi = GetDPI();
  // The steps apply from left to right: the point moves to the origin, units become pixels, and
  // the result shifts to (2, 2). At 96 dpi a pixel is 1440 / 96 = 15 units, so with the point at
  // local (300, 150) a spot at (315, 150) lands on (3, 2).
  const R2dTransform toPixels = R2dTransform::Translation(-local.x, -local.y) *
                                R2dTransform::Scaling(dpi.width / 1440.0f, dpi.height / 1440.0f) *
                                R2dTransform::Translation(2, 2);
  // Black is passed in place of the graphic's own monochrome colour, so that a one-colour graphic
  // set to white can still be hit.
  graphic->Render(surface, GetReferenceSize(), toPixels, RIntRect(0, 0, kHitTestSide, kHitTestSide),
                  RColor(RSolidColor(kBlack)), true);
  // The surface gives up the shared bitmap before its pixels are read and before the surface
  // itself is destroyed.
  surface.ReleaseImage();
  for (int32_t y = 0; y < kHitTestWindow; ++y)
    for (int32_t x = 0; x < kHitTestWindow; ++x)
      if (!(pixels.GetPixelColor(x, y) == ground)) return true;
  return false;
}

// The cheap tests come first, and the drawing is made only when they do not settle the answer. A
// view that is already selected can be hit anywhere in its bounds, so it can be grabbed through
// its gaps.
bool RGraphicView::HitTest(const RRealPoint& point) const {
  if (!RComponentView::HitTest(point)) return false;
  if (HasBackgroundColor()) return true;
  if (RView* parent = GetParentView(); parent != nullptr && parent->GetSelection().IsSelected(this)) return true;
  return HitsDrawnPixels(point);
}

RColor RGraphicView::GetColor() const {
  RGraphicDocument* document = GetGraphicDocument();
  if (document == nullptr || document->GetGraphic() == nullptr) return RComponentView::GetColor();
  return document->GetGraphic()->GetMonochromeColor();
}

void RGraphicView::ApplyColor(const RColor& color) {
  RGraphicDocument* document = GetGraphicDocument();
  if (document == nullptr || document->GetGraphic() == nullptr) return;
  document->GetGraphic()->SetMonochromeColor(color);
  document->InvalidateAllViews(true);
  // The active view's render cache is dropped as well, so that a picture in the old colour is not
  // shown again.
  if (auto* active = dynamic_cast<RComponentView*>(document->GetActiveView())) active->InvalidateRenderCache();
}

bool RGraphicView::GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const {
  if (!IsColorCommand(commandId)) return RComponentView::GetInterfaceId(commandId, interfaceId);
  // The id is filled in even when the result is false, so callers must go by the return value. The
  // condition matches the one GetGraphicInterface applies to the same id.
  interfaceId = kColorSettingsInterfaceId;
  RGraphicDocument* document = GetGraphicDocument();
  return document != nullptr && document->GetGraphic() != nullptr && document->GetGraphic()->IsMonochrome();
}

RInterface* RGraphicView::GetGraphicInterface(uint32_t interfaceId) const {
  // Filled on the first call: its first row is the framework's.
  static RInterfaceEntry table[6];
  static bool filled = false;
  if (!filled) {
    const RInterfaceEntry rows[] = {
        {kColorSettingsInterfaceId, &RColorSettingsInterface::CreateInterface},
        {kGraphicInterfaceId, &RGraphicInterfaceImp::CreateInterface},
        {kGraphicColorInterfaceId, &RGraphicColorInterfaceImp::CreateInterface},
        {kDateTimeInterfaceId, &RGraphicDateTimeInterfaceImp::CreateInterface},
        {kTimepiecePlacementInterfaceId, &RTimepiecePlacementInterfaceImp::CreateInterface},
        {kLibraryGraphicInterfaceId, &RZyl3GraphicInterfaceImp::CreateInterface}};
    std::copy(std::begin(rows), std::end(rows), table);
    filled = true;
  }
  RGraphicDocument* document = GetGraphicDocument();
  RGraphic* graphic = document != nullptr ? document->GetGraphic() : nullptr;
  RZyl3TimepieceGraphic* timepiece = document != nullptr ? document->GetTimepiece() : nullptr;
  // These checks come before the table because the factories do not make them all: the placement
  // factory, for one, accepts a document without a timepiece. A request that fails here gets null
  // and is not passed on to the base class.
  if (interfaceId == kColorSettingsInterfaceId && (graphic == nullptr || !graphic->IsMonochrome())) return nullptr;
  if (interfaceId == kDateTimeInterfaceId && (timepiece == nullptr || timepiece->HasNoHands())) return nullptr;
  if (interfaceId == kTimepiecePlacementInterfaceId && timepiece == nullptr) return nullptr;
  for (const RInterfaceEntry& entry : table)
    if (entry.id == interfaceId) return entry.factory(this);
  // The base class is named outright; a plain GetInterface call would come back here and never
  // end.
  return RComponentView::GetInterface(interfaceId);
}

RInterface* RGraphicView::GetInterface(uint32_t interfaceId) const { return GetGraphicInterface(interfaceId); }

void RGraphicView::CalculateOutlinePath() {
  RGraphicDocument* document = GetGraphicDocument();
  RGraphic* graphic = document != nullptr ? document->GetGraphic() : nullptr;
  // The graphic's own shape is used only when neither a frame nor a background colour surrounds
  // it; otherwise the base class makes the outline.
  if (graphic == nullptr || GetFrameType() != kNoFrame || HasBackgroundColor()) {
    RComponentView::CalculateOutlinePath();
    return;
  }
  // The hook runs first so that a derived view can adjust the graphic before its outline is taken.
  // The old path is then cleared, and a graphic that supplies no path falls back to the base
  // outline.
  PrepareOutline();
  UndefineOutlinePath();
  if (!graphic->GetOutlinePath(GetOutlinePathStore(), GetReferenceSize(), GetBoundingRect().GetTransform()))
    RComponentView::CalculateOutlinePath();
}

bool RGraphicView::CanChangeDefaultAspect() const { return false; }

bool RGraphicView::CanResizeHorizontallyandVertically() const { return false; }
