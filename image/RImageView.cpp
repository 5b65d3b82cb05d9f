/*
 * Lets the user pick, scale and query a picture on the page. A hit is first tested against the
 * view's bounds and then, for a bitmap with a clipping path, by drawing that path into a tiny
 * bitmap around the point. Requests for interfaces go through a table of factories and fall back
 * to the base class, with tinting and editing open to bitmaps only. The view keeps no render
 * cache, because the document holds the transformed picture itself.
 */
#include "RImageView.h"

#include <algorithm>

#include "CommandIds.h"
#include "InterfaceIds.h"
#include "RImageDocument.h"
#include "RImageInterfaces.h"
#include "ROffscreenDrawingSurface.h"

namespace {

struct RInterfaceEntry {
  uint32_t id;
  RInterface* (*factory)(const RComponentView* view);
};

// GetInterface searches this table by id; an id without a row here, such as the one for tinting,
// goes on to the base class.
const RInterfaceEntry kInterfaces[] = {
    {kImageInterfaceId, &RImageInterfaceImp::CreateInterface},
    {kEditImageInterfaceId, &REditImageInterfaceImp::CreateInterface},
};

// Side of the bitmap the hit test fills; the point lands on pixel (2, 2).
constexpr int32_t kHitTestSide = 8;

}  // namespace

RImageView::RImageView(const RVectorRect<float>& bounds, RComponentDocument* document, RView* parent)
    : RComponentView(bounds, document, parent) {
  EnableRenderCache(false);
}

RImageView::~RImageView() = default;

RImageDocument* RImageView::GetImageDocument() const { return dynamic_cast<RImageDocument*>(GetComponentDocument()); }

// Deliberately empty: activating a picture starts no editing in place.
void RImageView::OnEditComponent(EActivationMethod, const RRealPoint&) {}

bool RImageView::EnableRenderCacheByDefault() const { return false; }

// Draws the path in white on black at screen scale around the point and looks for pixels that
// changed. This leaves curves and holes to the same code that draws the path.
bool RImageView::PathCovers(const RPath& path, const RBitmapImage& bitmap, const RRealPoint& local) const {
  RBitmapImage pixels;
  pixels.Initialize(kHitTestSide, kHitTestSide, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&pixels);
  const RIntSize dpi = GetDPI();
  const RRealSize size = GetReferenceSize();
  const float w = float(bitmap.GetWidthInPixels()), h = float(bitmap.GetHeightInPixels());
  // In order: flip the path, scale it to document units, move the point to the origin, go to
  // pixels, then shift by 2. At 96 dpi a spot 15 units right of the point lands on pixel 3 and
  // still counts, while one 30 units away lands on pixel 4 and does not.
  const R2dTransform toDevice = R2dTransform(1, 0, 0, -1, 0, h) * R2dTransform::Scaling(size.width / w, size.height / h) *
                                R2dTransform::Translation(-local.x, -local.y) *
                                R2dTransform::Scaling(dpi.width / 1440.0f, dpi.height / 1440.0f) *
                                R2dTransform::Translation(2, 2);
  const RSolidColor ground(kBlack);
  surface.SetFillColor(RColor(ground));
  surface.SetPenColor(RColor(ground));
  surface.FillRectangle(RIntRect(0, 0, kHitTestSide, kHitTestSide));
  // The pen has the colour of the ground, so only the filled inside can count as a hit.
  path.Render(surface, toDevice, RIntRect(), kFilled, RColor(ground), 1, RColor(RSolidColor(kWhite)));
  surface.ReleaseImage();
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x)
      if (!(pixels.GetPixelColor(x, y) == ground)) return true;
  return false;
}

bool RImageView::HitTest(const RRealPoint& point) const {
  if (!RComponentView::HitTest(point)) return false;
  if (GetBackgroundColor().GetColorType() != RColor::kTransparent) return true;
  // A selected picture can be grabbed anywhere within its bounds, even where the path cuts it
  // away.
  if (RView* parent = GetParentView(); parent != nullptr && parent->GetSelection().IsSelected(this)) return true;
  RImageDocument* document = GetImageDocument();
  auto* bitmap = document != nullptr ? dynamic_cast<RBitmapImage*>(document->GetImage()) : nullptr;
  // Without a path there is nothing to cut away, so the bounds decide. This covers vector pictures
  // as well.
  if (bitmap == nullptr || bitmap->GetRPath() == nullptr || !bitmap->GetRPath()->IsDefined()) return true;
  R2dTransform inverse = GetBoundingRect().GetTransform();
  if (!inverse.Invert()) return false;
  // Undoes the view's position and rotation, since PathCovers expects the point in the picture's
  // own units.
  const RRealPoint local = point * inverse;
  if (PathCovers(*bitmap->GetRPath(), *bitmap, local)) return true;
  const RPath* frame = bitmap->GetFramePath();
  const RColor& fill = document->GetFrameFillColor();
  // The frame takes hits only when its fill is a gradient or a solid colour other than black.
  const bool filled = fill.GetColorType() == RColor::kGradient ||
                      (fill.GetColorType() == RColor::kSolid && !(fill.GetSolidColor() == RSolidColor(kBlack)));
  return frame != nullptr && frame->IsDefined() && filled && PathCovers(*frame, *bitmap, local);
}

void RImageView::Scale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) {
  RRealSize scale = factors;
  if (GetParentView() != nullptr) {
    const RRealSize size = GetSize(), minimum = GetMinimumSize(), maximum = GetMaximumSize();
    // Limits the factor rather than the resulting size: a width of 2000 with limits of 500 and
    // 6000 allows factors from 0.25 to 3. The test for a positive size avoids a division by zero.
    if (size.width > 0) scale.width = std::clamp(scale.width, minimum.width / size.width, maximum.width / size.width);
    if (size.height > 0)
      scale.height = std::clamp(scale.height, minimum.height / size.height, maximum.height / size.height);
  }
  // Comes after the limits, so the smaller of the two permitted factors applies to both sides.
  if (maintainAspectRatio) scale.width = scale.height = std::min(scale.width, scale.height);
  RRealVectorRect rect = GetBoundingRect();
  rect.ScaleAboutPoint(centre, scale);
  SetBoundingRect(rect);
  // The outline path was made for the old rectangle and has to be built again.
  UndefineOutlinePath();
}

void RImageView::CopyBoundingRect(const RComponentView& other) { CopyTransform(other); }

// Besides taking over the rectangle, this resets the document's default size in relation to the
// parent of the other view's document.
void RImageView::CopyTransform(const RComponentView& other) {
  SetBoundingRect(other.GetBoundingRect());
  RComponentDocument* otherDocument = other.GetComponentDocument();
  if (RImageDocument* document = GetImageDocument())
    document->ResetToDefaultSize(otherDocument != nullptr ? otherDocument->GetParentDocument() : nullptr);
}

bool RImageView::GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const {
  if (commandId >= kCmdTintFirst && commandId <= kCmdTintLast) {
    // Set even when the answer is false, so callers must go by the return value.
    interfaceId = kTintInterfaceId;
    RImageDocument* document = GetImageDocument();
    return document != nullptr && document->IsBitmapImage();
  }
  return RComponentView::GetInterfaceId(commandId, interfaceId);
}

RInterface* RImageView::GetInterface(uint32_t interfaceId) const {
  RImageDocument* document = GetImageDocument();
  // Checked before the table, because the edit factory itself would accept any picture document,
  // vector pictures included.
  if ((interfaceId == kTintInterfaceId || interfaceId == kEditImageInterfaceId) &&
      (document == nullptr || !document->IsBitmapImage()))
    return nullptr;
  for (const RInterfaceEntry& entry : kInterfaces)
    if (entry.id == interfaceId) return entry.factory(this);
  return RComponentView::GetInterface(interfaceId);
}
