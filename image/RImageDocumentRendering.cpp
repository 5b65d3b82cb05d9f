// Drawing the picture document: bitmaps through the render cache, vector pictures
// straight or, when turned, through the cache as well.
#include <algorithm>
#include <cmath>

#include "RComponentView.h"
#include "RDrawingSurface.h"
#include "RImageDocument.h"
#include "ROffscreenDrawingSurface.h"

namespace {

// Printers get at most this many picture pixels to the inch (more with the
// high-resolution photo preference).
constexpr float kPrinterPixelsPerInch = 200.0f;
// Chosen over the 200 limit when m_fHiResPhoto is set. Both limits cap the size of the cached copy
// made for printing and never enlarge it.
constexpr float kHiResPrinterPixelsPerInch = 300.0f;
// Sizes are in units of 1/1440 inch, so 2880 units are 2 inches. RenderVector's divisor of 15
// follows from this: 1440 / 15 = 96 pixels to the inch.
constexpr float kUnitsPerInch = 1440.0f;

// Looks only at the off-diagonal terms. A half turn has none (m0 and m3 are both negative), so it
// does not count as rotated and RenderVector draws it as a picture mirrored both ways.
bool HasRotation(const R2dTransform& transform) {
  return std::fabs(transform.m1) > 1e-6f || std::fabs(transform.m2) > 1e-6f;
}

// Leaves the translation out, so a picture that is only moved keeps its cached copy. The tolerance
// grows with a's term: 0.0001 up to a value of 1, 0.002 for a value of 20.
bool SameScaleAndRotation(const R2dTransform& a, const R2dTransform& b) {
  auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-4f * std::max(1.0f, std::fabs(x)); };
  return near(a.m0, b.m0) && near(a.m1, b.m1) && near(a.m2, b.m2) && near(a.m3, b.m3);
}

// The upright box around all four mapped corners. For a turned picture it is larger than the
// picture, and for a mirrored one the sides are in order again, so the sign of the scale is lost
// here.
RIntRect DeviceRect(const RRealSize& size, const R2dTransform& transform) {
  // Starting from the mapped origin, not from an empty rectangle at (0, 0), keeps the device
  // origin out of the box.
  RRealRect bounds(RRealPoint(0, 0) * transform, RRealPoint(0, 0) * transform);
  for (const RRealPoint& corner : {RRealPoint(size.width, 0), RRealPoint(0, size.height),
                                   RRealPoint(size.width, size.height)})
    bounds.AddPoint(corner * transform);
  return RIntRect(RoundToLong(bounds.left), RoundToLong(bounds.top), RoundToLong(bounds.right),
                  RoundToLong(bounds.bottom));
}

// Maps a bitmap's clipping path (pixels, y growing upwards) to the device.
R2dTransform PathToDevice(const RBitmapImage& bitmap, const RRealSize& size, const R2dTransform& transform) {
  const float w = float(bitmap.GetWidthInPixels()), h = float(bitmap.GetHeightInPixels());
  // Factors apply from left to right: flip, scale to document units, then go to the device. With h
  // = 100 and a height of 1500, the path's top at y = 100 becomes 0 and its bottom at y = 0
  // becomes 100, then 1500.
  return R2dTransform(1, 0, 0, -1, 0, h) * R2dTransform::Scaling(size.width / w, size.height / h) * transform;
}

}  // namespace

// The outline belongs to the active view, not to the document. With no active component view the
// default settings apply.
REdgeOutlineSettings RImageDocument::ActiveEdgeOutline() {
  auto* view = dynamic_cast<RComponentView*>(GetActiveView());
  return view != nullptr ? view->GetEdgeOutlineSettings() : REdgeOutlineSettings();
}

// The edge outline is not compared here; RenderBitmap checks it separately. The tint is, because
// it is worked into the cached pixels.
bool RImageDocument::CacheMatches(const RRealSize& size, const R2dTransform& transform, bool printing) const {
  return m_CachedImage.IsInitialized() && printing == m_fCachedForPrinter && std::fabs(size.width - m_CachedSize.width) < 0.01f &&
         std::fabs(size.height - m_CachedSize.height) < 0.01f && SameScaleAndRotation(transform, m_CachedTransform) &&
         GetTint() == m_CachedTint;
}

// Call this only after m_CachedImage has been filled and tinted: the values stored here are what
// CacheMatches later trusts to describe those pixels. m_fCacheMade stays set until the next
// Render, showing that the last one rebuilt the cache.
void RImageDocument::RememberCache(const RRealSize& size, const R2dTransform& transform, bool printing) {
  m_fCachedForPrinter = printing;
  m_CachedSize = size;
  m_CachedTransform = transform;
  m_CachedTint = GetTint();
  m_fCacheMade = true;
}

void RImageDocument::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                            const RRealSize& size) {
  m_fCacheMade = false;
  RImage* image = GetImage();
  if (auto* vector = dynamic_cast<RVectorImage*>(image)) {
    RenderVector(surface, transform, size, *vector);
    return;
  }
  // A null image and one of any other kind both end at the placeholder.
  auto* bitmap = dynamic_cast<RBitmapImage*>(image);
  RenderBitmap(surface, transform, clip, size, bitmap != nullptr ? *bitmap : m_Placeholder);
}

void RImageDocument::RenderBitmap(RDrawingSurface& surface, const R2dTransform& givenTransform, const RIntRect& clip,
                                  const RRealSize& size, RBitmapImage& bitmap) {
  if (!bitmap.IsInitialized() || size.width <= 0 || size.height <= 0) return;
  surface.SetForegroundMode(kNormal);
  const REdgeOutlineSettings outline = ActiveEdgeOutline();
  R2dTransform transform = givenTransform;
  if (outline.fOn) {
    // Makes room for the outline around the picture. A width of 3 gives 1 - 4 * 0.0025 = 0.99,
    // which leaves half a percent free on each side.
    const float shrink = 1.0f - (outline.fWidth + 1.0f) * 0.0025f;
    transform.PreScaleAboutPoint(size.width / 2, size.height / 2, shrink, shrink);
  }
  const RIntRect device = DeviceRect(size, transform);
  if (device.IsEmpty()) return;
  // The transform compared and remembered is the shrunk one, so the cache has to be looked up
  // after the outline has been applied to it.
  if (!CacheMatches(size, transform, surface.IsPrinting()) || !(outline == m_CachedEdgeOutline)) {
    // Takes bitmap pixels to document units first and then to the device, so the cached copy
    // already has its final size and rotation.
    R2dTransform toCache = R2dTransform::Scaling(size.width / float(bitmap.GetWidthInPixels()),
                                                 size.height / float(bitmap.GetHeightInPixels())) *
                           transform;
    if (surface.IsPrinting()) {
      const float limit = m_fHiResPhoto ? kHiResPrinterPixelsPerInch : kPrinterPixelsPerInch;
      // Device pixels to the inch of picture. A picture 2880 units wide that covers 1200 device
      // pixels has 1200 / 2 = 600; with the limit at 200 the cached copy is scaled by 1/3 to 400
      // pixels, while the drawing calls below still get the full device rectangle.
      const float xPerInch = float(device.Width()) / (size.width / kUnitsPerInch);
      const float yPerInch = float(device.Height()) / (size.height / kUnitsPerInch);
      toCache.PostScale(xPerInch > limit ? limit / xPerInch : 1.0f, yPerInch > limit ? limit / yPerInch : 1.0f);
    }
    // On failure nothing is drawn, and the cache is dropped so that a later call cannot take a
    // half-made copy for a match.
    if (!RImageLibrary::Transform(bitmap, m_CachedImage, m_CachedMask, toCache)) {
      ClearRenderCache();
      return;
    }
    // Only the cached copy is tinted. The document's bitmap keeps its own colours, so another tint
    // can start from them again.
    if (GetTint() != kNoTint) RImageLibrary::Tint(m_CachedImage, int32_t(GetTint()));
    RememberCache(size, transform, surface.IsPrinting());
    m_CachedEdgeOutline = outline;
  }
  const RClippingPath* path = bitmap.GetRPath();
  // A turned picture leaves the corners of its device rectangle uncovered, and a 32-bit one may
  // have transparent pixels; both need the mask.
  const bool withMask = HasRotation(transform) || bitmap.GetBitDepth() == 32;
  YPenWidth penWidth = 1;
  if (outline.fOn) {
    // The width follows the shorter side: 2880 units with a setting of 3 give 2880 * 4 * 0.002 =
    // 23.04 units, which are then turned into a device width.
    penWidth = TransformedPenWidth(std::min(size.width, size.height) * (outline.fWidth + 1.0f) * 0.4f * 0.5f * 0.01f,
                                   transform);
    if (surface.IsPrinting()) {
      if (penWidth <= 1) penWidth = 2;
      else {
        // Thicker pens are thinned on paper: 10 becomes 6, and at 300 dpi 40 percent of that. A 2
        // would fall below 1 this way, hence the lower bound at the end.
        penWidth = YPenWidth(penWidth * 0.6f);
        if (surface.GetDPI().width == 300) penWidth = YPenWidth(penWidth * 0.4f);
      }
      penWidth = std::max<YPenWidth>(1, penWidth);
    }
  }
  if (path != nullptr && path->IsDefined()) {
    const R2dTransform pathToDevice = PathToDevice(bitmap, size, transform);
    if (outline.fOn) {
      // Stroked before the picture is drawn, so that the picture covers the inner part of the line
      // and the outer part remains as the outline.
      path->Render(surface, pathToDevice, clip, kStroked, RColor(outline.fColor), penWidth, RColor());
      m_CachedImage.RenderAsObject(surface, device, withMask ? &m_CachedMask : nullptr, *path, pathToDevice);
      return;
    }
    m_CachedImage.RenderAsObject(surface, device, withMask ? &m_CachedMask : nullptr, *path, pathToDevice);
    if (const RPath* frame = bitmap.GetFramePath(); frame != nullptr && frame->IsDefined()) {
      // The frame is enlarged about the bitmap's centre, not its origin, so it stands out equally
      // on opposite sides: with 200 pixels across, 0 moves to -8 and 200 to 208.
      const float cx = bitmap.GetWidthInPixels() / 2.0f, cy = bitmap.GetHeightInPixels() / 2.0f;
      const R2dTransform frameToDevice = R2dTransform::Translation(-cx, -cy) * R2dTransform::Scaling(1.08f, 1.08f) *
                                         R2dTransform::Translation(cx, cy) * pathToDevice;
      frame->Render(surface, frameToDevice, clip, kFilled, RColor(RSolidColor(kBlack)), 1, GetFrameFillColor());
      // The filled frame has just covered the picture, so it is drawn once more on top.
      m_CachedImage.RenderAsObject(surface, device, withMask ? &m_CachedMask : nullptr, *path, pathToDevice);
    }
    return;
  }
  if (withMask) m_CachedImage.RenderWithMask(surface, device, m_CachedMask);
  else m_CachedImage.Render(surface, device);
  if (outline.fOn) {
    R2dTransform inverse = transform;
    if (!inverse.Invert()) return;
    // One device pixel across and two down, expressed in document units; subtracting the mapped
    // origin removes the translation. At 15 units to the pixel the frame becomes 15 units narrower
    // and 30 lower, which pulls its right and bottom edges inwards.
    const RRealPoint inset = RRealPoint(1, 2) * inverse - RRealPoint(0, 0) * inverse;
    const RRealRect frame(0, 0, size.width - std::fabs(inset.x), size.height - std::fabs(inset.y));
    surface.SetPenColor(RColor(outline.fColor));
    surface.SetPenWidth(penWidth);
    surface.FrameRectangle(frame, transform);
  }
}

void RImageDocument::RenderVector(RDrawingSurface& surface, const R2dTransform& transform, const RRealSize& size,
                                  RVectorImage& picture) {
  const RIntRect device = DeviceRect(size, transform);
  if (device.IsEmpty()) return;
  if (!HasRotation(transform)) {
    const bool mirrorX = transform.m0 < 0, mirrorY = transform.m3 < 0;
    const bool wasX = picture.IsMirroredHorizontally(), wasY = picture.IsMirroredVertically();
    // The device rectangle no longer tells the direction, so the mirroring goes to the picture
    // itself. It is combined with the picture's own: one already mirrored and drawn with a
    // negative scale comes out the right way round.
    picture.SetMirrored(wasX != mirrorX, wasY != mirrorY);
    picture.Render(surface, device);
    // The picture is the document's own object, so its state must be as before once it is drawn.
    picture.SetMirrored(wasX, wasY);
    return;
  }
  if (!CacheMatches(size, transform, surface.IsPrinting())) {
    // Drawn flat at no more than 96 pixels to the inch, once on white and once on
    // black: a pixel that differs from the ground in either is part of the picture.
    const int32_t width = std::clamp(int32_t(std::lround(size.width / 15.0f)), 1, std::max(1, device.Width()));
    // 1440 units give 96 rows, or fewer if the device rectangle is lower than that. The inner max
    // keeps the upper bound from falling below the lower one, which std::clamp requires.
    const int32_t height = std::clamp(int32_t(std::lround(size.height / 15.0f)), 1, std::max(1, device.Height()));
    RBitmapImage onWhite, onBlack, combined;
    onWhite.Initialize(width, height, 24);
    onBlack.Initialize(width, height, 24);
    combined.Initialize(width, height, 32);
    for (auto [image, ground] : {std::pair{&onWhite, RSolidColor(kWhite)}, std::pair{&onBlack, RSolidColor(kBlack)}}) {
      ROffscreenDrawingSurface flat;
      flat.SetImage(image);
      flat.SetFillColor(RColor(ground));
      flat.SetPenColor(RColor(ground));
      flat.FillRectangle(RIntRect(0, 0, width, height));
      picture.Render(flat, RIntRect(0, 0, width, height));
      flat.ReleaseImage();
    }
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const RSolidColor white = onWhite.GetPixelColor(x, y), black = onBlack.GetPixelColor(x, y);
        // A white shape vanishes on the white ground but shows on the black one, and a black shape
        // the other way round, so both tests are needed.
        const bool inside = !(white == RSolidColor(kWhite)) || !(black == RSolidColor(kBlack));
        // Rows are stored bottom up: with a height of 96, y = 0 goes to row 95. The bytes of a
        // pixel are blue, green, red and alpha.
        uint8_t* pixel = combined.GetRawData() + size_t(height - 1 - y) * size_t(combined.GetRowBytes()) + 4 * size_t(x);
        pixel[0] = white.GetBlue();
        pixel[1] = white.GetGreen();
        pixel[2] = white.GetRed();
        // There is no partial alpha. A pixel the picture touches even lightly becomes opaque, with
        // the colour it had over white.
        pixel[3] = inside ? 255 : 0;
      }
    }
    // The scaling undoes the reduction to width by height pixels before the caller's transform
    // applies.
    const R2dTransform toCache =
        R2dTransform::Scaling(size.width / float(width), size.height / float(height)) * transform;
    if (!RImageLibrary::Transform(combined, m_CachedImage, m_CachedMask, toCache)) {
      ClearRenderCache();
      return;
    }
    if (GetTint() != kNoTint) RImageLibrary::Tint(m_CachedImage, int32_t(GetTint()));
    RememberCache(size, transform, surface.IsPrinting());
  }
  m_CachedImage.RenderWithMask(surface, device, m_CachedMask);
}

// The shadow takes the shape of what is visible: the whole rectangle for a view with a background
// or a bitmap without a path, the clipping path where there is one. Vector pictures and outlined
// bitmaps go to the base class.
void RImageDocument::RenderShadow(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                                  const RRealSize& size, const RSolidColor& shadowColor) {
  auto* view = dynamic_cast<RComponentView*>(GetActiveView());
  const RRealRect whole(0, 0, size.width, size.height);
  if (view != nullptr && view->GetBackgroundColor().GetColorType() != RColor::kTransparent) {
    // The caller's fill colour is put back after the rectangle, since the surface is shared with
    // whatever is drawn next.
    const RColor fill = surface.GetFillColor();
    surface.SetFillColor(RColor(shadowColor));
    surface.FillRectangle(whole, transform);
    surface.SetFillColor(fill);
  } else if (RBitmapImage* bitmap = GetBitmap(); bitmap != nullptr && !ActiveEdgeOutline().fOn) {
    const RClippingPath* path = bitmap->GetRPath();
    if (path != nullptr && path->IsDefined()) {
      path->Render(surface, PathToDevice(*bitmap, size, transform), clip, kFilled, RColor(shadowColor), 1,
                   RColor(shadowColor));
    } else {
      const RColor fill = surface.GetFillColor();
      surface.SetFillColor(RColor(shadowColor));
      surface.FillRectangle(whole, transform);
      surface.SetFillColor(fill);
    }
  } else {
    RDocument::RenderShadow(surface, transform, clip, size, shadowColor);
  }
  // The view's frame casts its shadow in every case, whichever branch ran before.
  if (view != nullptr) view->RenderFrame(surface, transform, RColor(shadowColor));
}
