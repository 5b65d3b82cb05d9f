/*
 * Draws a vector graphic by replaying a list of operations whose operands lie in separate arrays.
 * Walk decodes the list and hands each defined path, with the fill method and pen state then in
 * force, to a visitor; rendering and outline building are two such visitors. Render draws straight
 * to the surface or, on screen and from a set number of points, through bitmaps kept in fCaches,
 * which are reused when just the translation differs. Setters that change the look must therefore
 * invalidate the cache.
 */
#include "RGraphic.h"

#include <algorithm>
#include <cmath>

#include "FrameworkErrors.h"
#include "RDrawingSurface.h"
#include "ROffscreenDrawingSurface.h"

namespace {

struct DrawState {
  RColor fill = RColor(kBlack);
  RColor pen = RColor(kBlack);
  float penWidth = 1.0f;
  int16_t lineFlags = 0;
};

// The darker the colour, the higher the factor given to Blend for mono: luminance 0 gives 1.0, 51
// gives 1 - 0.2 = 0.8 and 255 gives 0.0.
RSolidColor Monochrome(const RSolidColor& color, const RSolidColor& mono) {
  return RSolidColor(kWhite).Blend(mono, 1.0 - color.GetLuminance() / 255.0);
}

RColor Monochrome(const RColor& color, const RColor& mono) {
  if (color.IsTransparent() || mono.IsTransparent()) return color;
  return RColor(Monochrome(color.GetSolidColor(50), mono.GetSolidColor(0)));
}

}  // namespace

// Each operand array has its own read position, so operands must be stored in the order in which
// the operations use them. False means that an array ran out, a count was bad or an operation was
// unknown; figures before that point have already gone to the visitor.
template <class Visitor>
bool RSingleGraphic::Walk(Visitor&& shape) const {
  size_t colour = 0, longValue = 0, shortValue = 0, kind = 0, count = 0, op = 0, point = 0, selection = 0;
  DrawState state;
  if (fUsesDefaults) {
    state.fill = fDefaultFill;
    state.pen = fDefaultPen;
    state.penWidth = fDefaultPenWidth;
  }
  const std::vector<RRealPoint>& points = DrawnPoints();
  for (const int32_t operation : fOperations) {
    switch (operation) {
      case kPenWidth:
        if (longValue >= fLongValues.size()) return false;
        state.penWidth = static_cast<float>(fLongValues[longValue++]);
        break;
      case kLineFlags:
        if (shortValue >= fShortValues.size()) return false;
        state.lineFlags = fShortValues[shortValue++];
        break;
      case kFillColor:
      case kPenColor:
        if (colour >= fColors.size()) return false;
        (operation == kFillColor ? state.fill : state.pen) = fColors[colour++];
        break;
      case kGradientFill: {
        if (selection >= fGradientSelections.size()) return false;
        const int32_t index = fGradientSelections[selection++];
        // An index outside fFills keeps the current fill, but the selection has been used up, so
        // later gradients stay in step.
        if (index >= 0 && static_cast<size_t>(index) < fFills.size())
          state.fill = RColor(fFills[static_cast<size_t>(index)]);
        break;
      }
      case kPolyline:
      case kPolygon:
      case kPathOperation: {
        int16_t method = kStroked;
        if (operation != kPolyline) {
          if (kind >= fKinds.size()) return false;
          method = fKinds[kind++];
        }
        // A graphic-wide method overrides that of the figure, polylines included; the figure's own
        // entry in fKinds was still read to keep the position right.
        if (fFillMethods != kFigureFillMethods) method = fFillMethods;
        if (count >= fCounts.size()) return false;
        const int32_t n = fCounts[count++];
        // point never exceeds fPoints.size(), so the subtraction cannot wrap: with 10 points and
        // point at 7, n may be at most 3.
        if (n < 0 || static_cast<size_t>(n) > fPoints.size() - point) return false;
        RPath path;
        if (operation == kPathOperation) {
          // The path's operators run to their end operator.
          const size_t first = op;
          while (op < fPathOperators.size() && fPathOperators[op] != kEnd) {
            const EPathOperator code = fPathOperators[op++];
            // The entry after these codes is an operand, not an operator; skipping it keeps a
            // value that equals kEnd from ending the path early.
            if ((code == kLine || code == kBezier || code == kSpline) && op < fPathOperators.size()) ++op;
          }
          if (op >= fPathOperators.size()) return false;
          ++op;
          path.Define(fPathOperators.data() + first, static_cast<int>(op - first), points.data() + point, n);
        } else if (n >= 2) {
          // A figure of 4 points becomes move to, line, 3: one point starts it and the other 3 are
          // joined by lines. With fewer than 2 points nothing is defined.
          std::vector<EPathOperator> ops{kMoveTo, kLine, EPathOperator(n - 1)};
          if (operation == kPolygon) ops.push_back(kClose);
          path.Define(ops.data(), static_cast<int>(ops.size()), points.data() + point, n);
        }
        // Moves on even for a skipped figure, or the next one would start at the wrong point.
        point += static_cast<size_t>(n);
        if (path.IsDefined()) shape(path, static_cast<YFillMethod>(std::clamp<int16_t>(method, 0, 2)), state);
        break;
      }
      case kEndGraphic:
        return true;
      default:
        return false;
    }
  }
  return true;
}

void RSingleGraphic::RenderModel(RDrawingSurface& surface, const R2dTransform& toDevice, const RIntRect& clip,
                                 const RColor& monochromeColor, bool monochrome) const {
  // One graphic unit in device pixels, for pen widths.
  const float unit = std::sqrt(std::fabs(toDevice.Determinant()));
  const bool mono = (fMonochrome || monochrome) && !monochromeColor.IsTransparent();
  Walk([&](const RPath& path, YFillMethod method, const DrawState& state) {
    RColor fill = state.fill, pen = state.pen;
    if (mono) {
      fill = Monochrome(fill, monochromeColor);
      pen = Monochrome(pen, monochromeColor);
    }
    // With scaling by 2 and 8 the determinant is 16 and the unit 4, so a pen of 1.5 becomes 6
    // pixels wide. Thin pens are held at 1 pixel.
    const int32_t width = std::max<int32_t>(1, RoundToLong(state.penWidth * unit));
    path.Render(surface, toDevice, clip, method, pen, width, fill);
  });
}

void RSingleGraphic::Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                            const RIntRect& clip, const RColor& monochromeColor, bool monochrome) {
  if (fGraphicSize.width <= 0 || fGraphicSize.height <= 0) return;
  // A false result from RenderFromCache means that nothing has been drawn yet, so the model is
  // drawn directly.
  if (!surface.IsPrinting() && fCacheEnabled && fPoints.size() >= fCacheThreshold &&
      RenderFromCache(surface, size, transform, clip, monochromeColor, monochrome))
    return;
  RenderModel(surface, CalcRenderXform(size, transform), clip, monochromeColor, monochrome);
}

// Scales the graphic to the wanted size first and applies the transform after that: a graphic 200
// wide drawn at 50 is scaled by 0.25. A graphic without a size gives the transform unchanged,
// which avoids dividing by zero.
R2dTransform RSingleGraphic::CalcRenderXform(const RRealSize& size, const R2dTransform& transform) const {
  if (fGraphicSize.width <= 0 || fGraphicSize.height <= 0) return transform;
  return R2dTransform::Scaling(size.width / fGraphicSize.width, size.height / fGraphicSize.height) * transform;
}

void RSingleGraphic::SetDefaultColors(const RColor& pen, const RColor& fill) {
  if (pen == fDefaultPen && fill == fDefaultFill) return;
  fDefaultPen = pen;
  fDefaultFill = fill;
  InvalidateRenderCache();
}

void RSingleGraphic::SetDefaultPenWidth(float width) {
  if (width == fDefaultPenWidth) return;
  fDefaultPenWidth = width;
  InvalidateRenderCache();
}

void RSingleGraphic::SetFillMethods(int16_t method) {
  if (method == fFillMethods) return;
  fFillMethods = method;
  InvalidateRenderCache();
}

void RSingleGraphic::RefreshWorkingPoints() {
  fWorkingPoints = fPoints;
  fHasWorkingPoints = true;
  InvalidateRenderCache();
}

// Successive calls add up, unless fromPoints starts again from fPoints. The points are also copied
// anew when their number no longer matches, because Walk checks its point positions against
// fPoints.size().
void RSingleGraphic::TransformWorkingPoints(const R2dTransform& transform, bool fromPoints) {
  if (fromPoints || !fHasWorkingPoints || fWorkingPoints.size() != fPoints.size()) fWorkingPoints = fPoints;
  fHasWorkingPoints = true;
  for (RRealPoint& p : fWorkingPoints) p = p * transform;
  InvalidateRenderCache();
}

bool RSingleGraphic::RenderFromCache(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                                     const RIntRect& clip, const RColor& monochromeColor, bool monochrome) {
  // Translation is left out of the match, so a graphic that has just moved reuses its bitmaps.
  const auto same = [&](const RenderCache& cache) {
    return cache.size.IsNear(size) && cache.transform.AreScaleAndRotateEqual(transform) &&
           cache.monochrome == monochromeColor && cache.monochromeDrawing == monochrome;
  };
  auto found = std::find_if(fCaches.begin(), fCaches.end(), same);
  if (found == fCaches.end()) {
    // The entry joins the list before it is filled; each failure below must go through drop, which
    // takes it off again and makes Render draw directly.
    RenderCache& made = fCaches.emplace_back();
    const auto drop = [this] {
      fCaches.pop_back();
      return false;
    };
    R2dTransform linear = transform;
    linear.SetTranslation(0, 0);
    const R2dTransform toDevice =
        R2dTransform::Scaling(size.width / fGraphicSize.width, size.height / fGraphicSize.height) * linear;
    RPath outline;
    if (!GetOutlinePath(outline, size, linear)) return drop();
    RRealRect bounds = outline.CalcBoundingRect();
    // Room for pens on every side.
    float widest = 1;
    for (int32_t width : fLongValues) widest = std::max(widest, static_cast<float>(width));
    // A pen of 3 at a scale of 2 gives 3 * 2 + 2 = 8 pixels on each side.
    const float margin = widest * std::sqrt(std::fabs(toDevice.Determinant())) + 2;
    const RIntRect device(RoundToLong(bounds.left - margin), RoundToLong(bounds.top - margin),
                          RoundToLong(bounds.right + margin), RoundToLong(bounds.bottom + margin));
    // At most 1 << 22 = 4194304 pixels are cached, such as 2048 by 2048. The product is taken in
    // 64 bits, as two large 32-bit sides could overflow.
    if (device.IsEmpty() || int64_t(device.Width()) * device.Height() > (int64_t(1) << 22)) return drop();
    const R2dTransform shifted = toDevice * R2dTransform::Translation(float(-device.left), float(-device.top));
    RBitmapImage onBlack;
    try {
      // 32-bit pixels, as screens have them, copy without conversion.
      made.picture.Initialize(device.Width(), device.Height(), 32);
      onBlack.Initialize(device.Width(), device.Height(), 32);
      made.mask.Initialize(device.Width(), device.Height(), 32);
    } catch (YException) {
      return drop();
    }
    for (RBitmapImage* image : {&made.picture, &onBlack}) {
      ROffscreenDrawingSurface offscreen(false, false, &surface);
      offscreen.SetImage(image);
      offscreen.SetFillColor(RColor(image == &onBlack ? kBlack : kWhite));
      offscreen.FillRectangle(RIntRect(0, 0, device.Width(), device.Height()));
      RenderModel(offscreen, shifted, RIntRect(), monochromeColor, monochrome);
      offscreen.ReleaseImage();
    }
    // The mask is white where the two drawings differ (the ground shows), black where
    // the model drew; the picture keeps the model's pixels, black elsewhere.
    for (int32_t y = 0; y < device.Height(); ++y) {
      const size_t at = size_t(y) * size_t(made.picture.GetRowBytes());
      uint32_t* picture = reinterpret_cast<uint32_t*>(made.picture.GetRawData() + at);
      const uint32_t* black = reinterpret_cast<const uint32_t*>(onBlack.GetRawData() + at);
      uint32_t* mask = reinterpret_cast<uint32_t*>(made.mask.GetRawData() + at);
      for (int32_t x = 0; x < device.Width(); ++x) {
        // The top byte is ignored. Bare ground is 0xFFFFFF against 0, which differs, while a pixel
        // the model covers has the same colour in both.
        const bool ground = ((picture[x] ^ black[x]) & 0xFFFFFF) != 0;
        mask[x] = ground ? 0xFFFFFF : 0;
        if (ground) picture[x] = 0;
      }
    }
    made.size = size;
    made.transform = transform;
    made.monochrome = monochromeColor;
    made.monochromeDrawing = monochrome;
    made.deviceBounds = device;
    // The oldest entry makes room; the new one stays at the end, where found picks it up.
    if (fCaches.size() > kRenderCacheEntries) fCaches.pop_front();
    found = std::prev(fCaches.end());
  }
  RenderCache& cache = *found;
  // Only the translation may have changed since the cache was made.
  const RRealPoint moved = transform.GetTranslation();
  RIntRect target = cache.deviceBounds;
  // A bitmap at left -3 with a translation of 10.4 lands at -3 + 10 = 7.
  target.Offset(RIntPoint(RoundToLong(moved.x), RoundToLong(moved.y)));
  HDC dc = surface.GetSurfaceDC();
  // Without a device context there is nothing to draw on, so Render is told that the work is done.
  if (!dc) return true;
  const int saved = SaveDC(dc);
  if (!clip.IsEmpty()) surface.IntersectClipRect(clip);
  // On pixels of 24 or 32 bits white is every bit set: the mask keeps the ground and
  // the picture is laid into the hole. Other depths take the general masked copy.
  BITMAP pixels{};
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  if (!surface.GetRecordingImage() && bitmap && GetObjectA(bitmap, sizeof pixels, &pixels) &&
      pixels.bmBitsPixel >= 24) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, cache.mask.GetSystemHandle());
    // Where the model drew, the mask is 0 and clears the target; elsewhere 0xFFFFFF leaves it.
    // With a target pixel of 0x123456 and a picture pixel of 0xFF0000, AND gives 0 and OR then
    // gives 0xFF0000; on ground the target stays 0x123456.
    BitBlt(dc, target.left, target.top, target.Width(), target.Height(), source, 0, 0, SRCAND);
    SelectObject(source, cache.picture.GetSystemHandle());
    BitBlt(dc, target.left, target.top, target.Width(), target.Height(), source, 0, 0, SRCPAINT);
    // The cached bitmap must be out of the device context before that is deleted, as it will be
    // used again.
    SelectObject(source, old);
    DeleteDC(source);
  } else {
    cache.picture.RenderWithMask(surface, target, cache.mask);
  }
  RestoreDC(dc, saved);
  return true;
}

// Appends to the path without clearing it first. The result is false when the graphic has no size
// or no figure was found.
bool RSingleGraphic::GetOutlinePath(RPath& path, const RRealSize& size, const R2dTransform& transform) {
  if (fGraphicSize.width <= 0 || fGraphicSize.height <= 0) return false;
  R2dTransform toTarget = R2dTransform::Scaling(size.width / fGraphicSize.width, size.height / fGraphicSize.height);
  toTarget = toTarget * transform;
  bool any = false;
  Walk([&](const RPath& shape, YFillMethod, const DrawState&) {
    path.Append(shape, toTarget);
    any = true;
  });
  return any;
}

float RSingleGraphic::GetAspectRatio() const {
  return fGraphicSize.height != 0 ? fGraphicSize.width / fGraphicSize.height : 1.0f;
}

// The operand arrays go together with the operations, since Walk reads them in step. The graphic
// size and the default pen and fill stay.
void RSingleGraphic::Undefine() {
  fOperations.clear();
  fColors.clear();
  fLongValues.clear();
  fShortValues.clear();
  fKinds.clear();
  fCounts.clear();
  fPathOperators.clear();
  fPoints.clear();
  fFills.clear();
  fRamps.clear();
  fGradientSelections.clear();
  fHasFirstBox = false;
  fWorkingPoints.clear();
  fHasWorkingPoints = false;
  fCaches.clear();
}

void RSingleGraphic::EnableRenderCache(bool enable) {
  fCacheEnabled = enable;
  if (!enable) fCaches.clear();
}

bool RSingleGraphic::GetFirstBox(RRealRect& box) const {
  if (fHasFirstBox) box = fFirstBox;
  return fHasFirstBox;
}

void RSingleGraphic::SetFirstBox(const RRealRect& box) {
  fFirstBox = box;
  fHasFirstBox = true;
}
