/*
 * Draws lines, polygons, ellipses, gradients and text on a Windows device context, or turns
 * strokes and fills into shapes of a vector image while one is set for recording. Outlines and
 * fills are brought to device points and mostly meet in StrokePoints and FillPolyPolygon, which
 * choose between recording, plain GDI calls and the gradient painters. Pens and brushes are made
 * for a single call from the surface's state, whereas the font stays selected and has to be taken
 * out of the context before it is deleted. Drawing calls do nothing without a device context, even
 * while recording.
 */
#include "RDrawingSurface.h"

#include <algorithm>
#include <cmath>

#include "GradientShading.h"
#include "PathGeometry.h"
#include "RPath.h"
#include "RVectorImage.h"

namespace {

// In device units, because FlattenedEllipse transforms the curve before flattening it.
constexpr double kCurveTolerance = 0.25;
// 16777216, the end of the range in which a float holds each whole number exactly.
constexpr int32_t kRecordingReach = 1 << 24;

POINT ToPoint(const RIntPoint& p) { return POINT{p.x, p.y}; }

}  // namespace

// Selects a pen made from the surface's state for one drawing call.
class RDrawingSurface::ScopedPen {
 public:
  ScopedPen(const RDrawingSurface& surface) : fDC(surface.fDC) {
    const RSolidColor color = surface.PenColor();
    // A transparent pen becomes a null pen, so the call still runs and moves the current position
    // but leaves no line.
    const int style = surface.fPenColor.IsTransparent() ? PS_NULL : surface.fPenStyle;
    fPen = CreatePen(style, std::max<YPenWidth>(1, surface.fPenWidth), color);
    fOld = SelectObject(fDC, fPen);
  }
  ~ScopedPen() {
    // The old pen goes back first, since GDI does not delete an object properly while it is
    // selected.
    SelectObject(fDC, fOld);
    DeleteObject(fPen);
  }

 private:
  HDC fDC;
  HPEN fPen;
  HGDIOBJ fOld;
};

// Takes its colour as an argument instead of from the surface, because the gradient painters need
// a new brush for each band. The old brush is selected back before this one is deleted, as with
// the pen.
class RDrawingSurface::ScopedBrush {
 public:
  ScopedBrush(HDC dc, const RSolidColor& color) : fDC(dc), fBrush(CreateSolidBrush(color)) {
    fOld = SelectObject(fDC, fBrush);
  }
  ~ScopedBrush() {
    SelectObject(fDC, fOld);
    DeleteObject(fBrush);
  }

 private:
  HDC fDC;
  HBRUSH fBrush;
  HGDIOBJ fOld;
};

RDrawingSurface::RDrawingSurface(bool isPrinting) : fIsPrinting(isPrinting) { RestoreDefaults(); }

RDrawingSurface::~RDrawingSurface() { SetSurfaceDC(nullptr); }

void RDrawingSurface::SetSurfaceDC(HDC dc) {
  // The font has to leave the old context before it is deleted, so that context must still be
  // valid here. The new one starts with its own font, and SetFont must be called again; the
  // drawing mode is carried over. The destructor passes null to do just this cleanup.
  if (fDC && fFont) {
    SelectObject(fDC, fOriginalFont);
  }
  if (fFont) DeleteObject(fFont);
  fFont = nullptr;
  fOriginalFont = nullptr;
  fDC = dc;
  if (fDC) SetROP2(fDC, fForegroundMode);
}

RIntSize RDrawingSurface::GetDPI() const {
  if (!fDC) return RIntSize(96, 96);
  return RIntSize(GetDeviceCaps(fDC, LOGPIXELSX), GetDeviceCaps(fDC, LOGPIXELSY));
}

// Resets pen, fill, mode, tint and font. The coloring book setting, the clip and the recording
// image are left as they are.
void RDrawingSurface::RestoreDefaults() {
  fPenColor = RColor(kBlack);
  fPenWidth = 1;
  fPenStyle = kSolidPen;
  fFillColor = RColor(kWhite);
  SetForegroundMode(kNormal);
  fTint = kMaxTint;
  fWindingFill = false;
  if (fDC && fFont) SelectObject(fDC, fOriginalFont);
  if (fFont) DeleteObject(fFont);
  fFont = nullptr;
  fOriginalFont = nullptr;
}

void RDrawingSurface::SetForegroundMode(YDrawMode mode) {
  // A mode outside the GDI range is ignored and the current one stays.
  if (mode < R2_BLACK || mode > R2_WHITE) return;
  fForegroundMode = mode;
  if (fDC) SetROP2(fDC, mode);
}

void RDrawingSurface::SetTint(YTint tint) { fTint = std::clamp(tint, 0, kMaxTint); }

RSolidColor RDrawingSurface::PenColor() const {
  // In coloring book mode lines are black and fills white whatever the tint, so the tint is
  // applied only on the other branch.
  return fColoringBook ? RSolidColor(kBlack) : GetDrawingColor(fPenColor.GetSolidColor(0));
}

RSolidColor RDrawingSurface::FillColor(const RSolidColor& color) const {
  return fColoringBook ? RSolidColor(kWhite) : GetDrawingColor(color);
}

YFontDimensions RDrawingSurface::GetActualFontDimensions() const {
  YFontDimensions dimensions;
  TEXTMETRICA metrics{};
  // Without a context, or when the call fails, the dimensions keep their default values.
  if (fDC && GetTextMetricsA(fDC, &metrics)) {
    // Internal leading is part of tmHeight, so taking it off leaves the em height, the size a font
    // is usually asked by.
    dimensions.height = metrics.tmHeight - metrics.tmInternalLeading;
    dimensions.ascent = metrics.tmAscent;
    dimensions.descent = metrics.tmDescent;
    dimensions.leading = metrics.tmExternalLeading;
  }
  return dimensions;
}

RSolidColor RDrawingSurface::GetDrawingColor(const RSolidColor& color) const {
  return fTint == kMaxTint ? color : color.Tinted(fTint);
}

void RDrawingSurface::MoveTo(const RIntPoint& point) {
  if (fDC) MoveToEx(fDC, point.x, point.y, nullptr);
}

void RDrawingSurface::LineTo(const RIntPoint& point) {
  if (!fDC) return;
  if (fRecording) {
    POINT from{0, 0};
    GetCurrentPositionEx(fDC, &from);
    // The context's current position is kept up to date while recording too, so the next LineTo
    // starts where this one ended. It moves even when a transparent pen records nothing.
    MoveToEx(fDC, point.x, point.y, nullptr);
    if (!fPenColor.IsTransparent()) RecordStroke({from, ToPoint(point)}, false);
    return;
  }
  ScopedPen pen(*this);
  ::LineTo(fDC, point.x, point.y);
}

void RDrawingSurface::MoveTo(const RRealPoint& point, const R2dTransform& transform) {
  MoveTo(RIntPoint(point * transform));
}

void RDrawingSurface::LineTo(const RRealPoint& point, const R2dTransform& transform) {
  LineTo(RIntPoint(point * transform));
}

void RDrawingSurface::Polyline(const RIntPoint* points, int count) {
  std::vector<POINT> list;
  for (int i = 0; i < count; ++i) list.push_back(ToPoint(points[i]));
  StrokePoints(list, false);
}

void RDrawingSurface::FramePolygon(const RIntPoint* points, int count) {
  std::vector<POINT> list;
  for (int i = 0; i < count; ++i) list.push_back(ToPoint(points[i]));
  StrokePoints(list, true);
}

// Takes device points. Fewer than two points, or a transparent pen, draw nothing.
void RDrawingSurface::StrokePoints(const std::vector<POINT>& points, bool closed) {
  if (!fDC || points.size() < 2 || fPenColor.IsTransparent()) return;
  if (fRecording) {
    // The points are passed on before the start is repeated below, because a recorded path is
    // closed by an operator of its own.
    RecordStroke(points, closed);
    return;
  }
  std::vector<POINT> list = points;
  // GDI's Polyline does not close the figure, so the start is added at the end: four corners
  // become five points. A list that already ends at its start is left alone.
  if (closed && (list.front().x != list.back().x || list.front().y != list.back().y)) list.push_back(list.front());
  ScopedPen pen(*this);
  ::Polyline(fDC, list.data(), static_cast<int>(list.size()));
}

// The polygons lie end to end in points: counts of 4 and 3 mean points 0 to 3, then 4 to 6. They
// are filled together, so an inner polygon can cut a hole, depending on the fill mode. The points
// are already in device units; colorTransform leads from the gradient's coordinates to the device
// and matters only to a gradient fill.
void RDrawingSurface::FillPolyPolygon(const RIntPoint* points, const int* counts, int polygons,
                                      const R2dTransform& colorTransform) {
  if (!fDC || polygons <= 0 || fFillColor.IsTransparent()) return;
  // Tested before the gradient, so a gradient fill is recorded with the single colour that
  // RecordFill takes from it.
  if (fRecording) {
    RecordFill(points, counts, polygons);
    return;
  }
  if (fFillColor.IsGradient()) {
    FillGradient(points, counts, polygons, colorTransform);
    return;
  }
  std::vector<POINT> list;
  std::vector<INT> sizes;
  int at = 0;
  for (int i = 0; i < polygons; ++i) {
    for (int j = 0; j < counts[i]; ++j) list.push_back(ToPoint(points[at + j]));
    at += counts[i];
    sizes.push_back(counts[i]);
  }
  // The null pen keeps the fill from drawing an outline with whatever pen the context holds.
  HGDIOBJ oldPen = SelectObject(fDC, GetStockObject(NULL_PEN));
  ScopedBrush brush(fDC, FillColor(fFillColor.GetSolidColor(0)));
  SetPolyFillMode(fDC, fWindingFill ? WINDING : ALTERNATE);
  ::PolyPolygon(fDC, list.data(), sizes.data(), polygons);
  SelectObject(fDC, oldPen);
}

namespace {

// The part of `polygon` where a·x + b·y + c >= 0.
std::vector<RRealPoint> KeepSide(const std::vector<RRealPoint>& polygon, double a, double b, double c) {
  std::vector<RRealPoint> kept;
  // One pass of Sutherland-Hodgman clipping: each corner on the kept side stays, and each edge
  // that crosses the line adds its crossing point. The last corner pairs with the first. The
  // result is empty when the polygon lies wholly on the other side.
  for (size_t i = 0; i < polygon.size(); ++i) {
    const RRealPoint& p = polygon[i];
    const RRealPoint& q = polygon[(i + 1) % polygon.size()];
    const double sp = a * p.x + b * p.y + c, sq = a * q.x + b * q.y + c;
    if (sp >= 0) kept.push_back(p);
    if ((sp >= 0) != (sq >= 0)) {
      // With sp = 3 and sq = -1, f is 3/4, so the crossing lies three quarters of the way from p
      // to q. The two sides differ here, so the divisor is not zero.
      const double f = sp / (sp - sq);
      kept.push_back(RRealPoint(static_cast<float>(p.x + (q.x - p.x) * f), static_cast<float>(p.y + (q.y - p.y) * f)));
    }
  }
  return kept;
}

POINT Rounded(const RRealPoint& p) { return POINT{static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))}; }

}  // namespace

// Paints over the whole box and relies on the clip that FillGradient has set to the shape. False
// means that nothing was painted and the caller must use another way. toColor leads from device
// points to the gradient's coordinates.
bool RDrawingSurface::FillLinearBands(const RECT& box, const R2dTransform& toColor) {
  // The bands overlap, so a mode that combines with the pixels below would show the overlaps.
  if (fForegroundMode != kNormal) return false;
  // The ramp position is affine in device space: t = t0 + tx·x + ty·y.
  double t0 = 0, t1 = 0, t2 = 0;
  // Three samples give the plane: the position at the origin, then its change for one pixel in x
  // and one in y.
  if (!fFillColor.GetLinearPosition(RRealPoint(0, 0) * toColor, t0) ||
      !fFillColor.GetLinearPosition(RRealPoint(1, 0) * toColor, t1) ||
      !fFillColor.GetLinearPosition(RRealPoint(0, 1) * toColor, t2))
    return false;
  const double tx = t1 - t0, ty = t2 - t0;
  if (!std::isfinite(t0) || !std::isfinite(tx) || !std::isfinite(ty)) return false;
  // One band per device pixel along the ramp, 256 at most.
  const double pixels = 1.0 / std::max(std::hypot(tx, ty), 1e-9);
  // A slope of 1/128 per pixel in x alone makes the ramp 128 pixels long and gives 128 bands. A
  // ramp of 1000 pixels stops at 256, and one shorter than a pixel gives a single band.
  const int bands = static_cast<int>(std::clamp(std::ceil(pixels), 1.0, 256.0));
  const RGradientRamp& ramp = fFillColor.GetGradientFill().GetRamp();
  const std::vector<RRealPoint> area{RRealPoint(float(box.left), float(box.top)), RRealPoint(float(box.right), float(box.top)),
                                     RRealPoint(float(box.right), float(box.bottom)), RRealPoint(float(box.left), float(box.bottom))};
  HGDIOBJ oldPen = SelectObject(fDC, GetStockObject(NULL_PEN));
  SetPolyFillMode(fDC, ALTERNATE);
  // Each band reaches under the next ones by at least two device pixels, so that no
  // seam shows between them and no pixel is painted more than a few times; the last
  // covers all of the ramp beyond its start.
  const int overlap = 1 + static_cast<int>(std::min<double>(bands, std::ceil(2.0 * bands / pixels)));
  for (int band = 0; band < bands; ++band) {
    const double start = static_cast<double>(band) / bands, end = static_cast<double>(band + overlap) / bands;
    // Band 0 is not cut at its start, so it also covers the part of the box before the ramp. The
    // next line cuts at the far end, except for the last bands, which run on to the edge of the
    // box.
    std::vector<RRealPoint> beyond = band == 0 ? area : KeepSide(area, tx, ty, t0 - start);
    if (band + overlap < bands) beyond = KeepSide(beyond, -tx, -ty, end - t0);
    // Fewer than three corners are left when the band misses the box.
    if (beyond.size() < 3) continue;
    std::vector<POINT> corners;
    for (const RRealPoint& p : beyond) corners.push_back(Rounded(p));
    // The colour is taken at the middle of the band, for example at 0.5/128 for the first of 128.
    ScopedBrush brush(fDC, FillColor(ramp.GetColor(static_cast<float>((band + 0.5) / bands))));
    ::Polygon(fDC, corners.data(), static_cast<int>(corners.size()));
  }
  SelectObject(fDC, oldPen);
  return true;
}

// Works under the same clip, and gives false on the same terms, as FillLinearBands. It takes the
// transform from gradient to device, though, not its inverse, because the rings are built in the
// gradient's frame and then carried to the device.
bool RDrawingSurface::FillRingBands(const RECT& box, const R2dTransform& colorTransform) {
  if (fForegroundMode != kNormal) return false;
  RRealPoint centre, axisU, axisV;
  if (!fFillColor.GetRingFrame(centre, axisU, axisV)) return false;
  // The frame in device space: ring t is centre + t·(u·axisU + v·axisV).
  const R2dTransform frame =
      R2dTransform(axisU.x, axisU.y, axisV.x, axisV.y, centre.x, centre.y) * colorTransform;
  // A flattened frame has no inverse, which the measuring of the corners below needs.
  if (frame.Determinant() == 0.0f || !std::isfinite(frame.Determinant())) return false;
  const bool radial = fFillColor.GetGradientFill().GetType() == kRadialGradient;
  const R2dTransform toFrame = frame.GetInverse();
  const std::vector<RRealPoint> area{RRealPoint(float(box.left), float(box.top)), RRealPoint(float(box.right), float(box.top)),
                                     RRealPoint(float(box.right), float(box.bottom)), RRealPoint(float(box.left), float(box.bottom))};
  // The farthest ramp position in the box is at one of its corners.
  double reach = 0.0;
  for (const RRealPoint& corner : area) {
    const RRealPoint p = corner * toFrame;
    // A radial position is the distance from the centre, a square one the larger of the two
    // coordinates: a corner at (3, 4) in the frame gives 5 or 4. Both are convex, which is why
    // testing the corners is enough.
    reach = std::max(reach, radial ? std::hypot(double(p.x), double(p.y)) : std::max(std::fabs(p.x), std::fabs(p.y)));
  }
  // One ring per device pixel along the ramp, and one fill of the ramp's end colour
  // where the box reaches beyond it: 256 shapes at most.
  const bool beyondEnd = reach >= 1.0;
  // The sum of both axis lengths, so it is never less than the longer axis and errs towards more
  // rings.
  const double pixels = std::hypot(frame.m0, frame.m1) + std::hypot(frame.m2, frame.m3);
  const int bands = static_cast<int>(std::clamp(std::ceil(pixels), 1.0, beyondEnd ? 255.0 : 256.0));
  // Rings wholly outside the box are skipped: with 100 bands and a reach of 0.5, drawing starts at
  // ring 50. When the box reaches past the ramp, the extra index equal to bands stands for the
  // fill with the end colour.
  const int outermost = beyondEnd ? bands : static_cast<int>(std::min<double>(bands - 1, reach * bands));
  // Each ring reaches inwards under the next one by at least two device pixels, so that
  // no seam shows between them and no pixel is painted more than a few times.
  const double thinnest = std::fabs(frame.Determinant()) / std::max(pixels, 1e-9);  // narrowest pixels across t = 0 .. 1
  // Two axes of 100 pixels at right angles give pixels = 200, 200 bands, a determinant of 10000
  // and thinnest = 50. The overlap is then 1 + 400/50 = 9 bands.
  const int overlap = 1 + static_cast<int>(std::min<double>(bands, std::ceil(2.0 * bands / std::max(thinnest, 1e-9))));
  // The part of the box inside the outer edge of ring `band`; the whole box for the
  // outermost.
  const auto outline = [&](int band) {
    if (band == outermost) return area;
    // Ring 0 of 200 ends at 1/200 of the ramp, ring 199 at its full length.
    const float r = static_cast<float>(band + 1) / static_cast<float>(bands);
    std::vector<RRealPoint> inside = radial ? FlattenedEllipse(RRealRect(-r, -r, r, r), frame)
                                            : std::vector<RRealPoint>{RRealPoint(-r, -r) * frame, RRealPoint(r, -r) * frame,
                                                                      RRealPoint(r, r) * frame, RRealPoint(-r, r) * frame};
    // Each row holds a, b and c for KeepSide; the first keeps x >= box.left, the second x <=
    // box.right. Cutting to the box keeps large rings from producing far-off device coordinates.
    const double sides[4][3] = {{1, 0, -double(box.left)}, {-1, 0, double(box.right)},
                                {0, 1, -double(box.top)}, {0, -1, double(box.bottom)}};
    for (const auto& side : sides) inside = KeepSide(inside, side[0], side[1], side[2]);
    return inside;
  };
  const RGradientRamp& ramp = fFillColor.GetGradientFill().GetRamp();
  HGDIOBJ oldPen = SelectObject(fDC, GetStockObject(NULL_PEN));
  SetPolyFillMode(fDC, ALTERNATE);
  // From the outside in, each ring laid over the one before.
  for (int band = outermost; band >= 0; --band) {
    const std::vector<RRealPoint> outer = outline(band);
    if (outer.size() < 3) continue;
    std::vector<POINT> corners;
    for (const RRealPoint& p : outer) corners.push_back(Rounded(p));
    INT counts[2] = {static_cast<INT>(corners.size()), 0};
    // The second polygon is a hole, since alternate filling leaves out what lies inside both. With
    // 200 bands and an overlap of 9, ring 20 covers 12/200 to 21/200 of the ramp. The innermost
    // rings have no hole, and a hole clipped to fewer than three corners is left out of the count
    // below.
    if (band - overlap >= 0) {
      for (const RRealPoint& p : outline(band - overlap)) corners.push_back(Rounded(p));
      counts[1] = static_cast<INT>(corners.size()) - counts[0];
    }
    const float position = band == bands ? 1.0f : static_cast<float>((band + 0.5) / bands);
    ScopedBrush brush(fDC, FillColor(ramp.GetColor(position)));
    ::PolyPolygon(fDC, corners.data(), counts, counts[1] >= 3 ? 2 : 1);
  }
  SelectObject(fDC, oldPen);
  return true;
}

// Tries the ways to paint a gradient in order: a shading for the printer, bands or rings under a
// clip, then single pixels. The points and counts are laid out as in FillPolyPolygon.
void RDrawingSurface::FillGradient(const RIntPoint* points, const int* counts, int polygons,
                                   const R2dTransform& colorTransform) {
  std::vector<POINT> list;
  std::vector<INT> sizes;
  int at = 0;
  for (int i = 0; i < polygons; ++i) {
    for (int j = 0; j < counts[i]; ++j) list.push_back(ToPoint(points[at + j]));
    at += counts[i];
    sizes.push_back(counts[i]);
  }
  // A printer page keeps the gradient as a shading of its own where it can.
  win::Shading shading;
  if (fIsPrinting && fForegroundMode == kNormal &&
      framework::rendering::GradientShading(fFillColor, colorTransform,
                                            [this](const RSolidColor& color) { return FillColor(color); }, shading) &&
      win::FillShading(fDC, list.data(), sizes.data(), polygons, fWindingFill, shading))
    return;
  HRGN shape = CreatePolyPolygonRgn(list.data(), sizes.data(), polygons, fWindingFill ? WINDING : ALTERNATE);
  if (!shape) return;
  RECT box;
  GetRgnBox(shape, &box);
  // Saves the caller's clip, which RestoreDC brings back. The shape is combined with that clip by
  // RGN_AND, so nothing is painted outside it.
  const int saved = SaveDC(fDC);
  ExtSelectClipRgn(fDC, shape, RGN_AND);
  const R2dTransform toColor = colorTransform.GetInverse();
  // PatBlt takes its raster operation as an argument and does not follow the mode set by SetROP2.
  const DWORD rop = fForegroundMode == kXOR ? PATINVERT : PATCOPY;
  // Linear ramps go as bands, and radial and square ones as rings where the surface
  // prints; any other, pixel by pixel in runs of one colour.
  if (!FillLinearBands(box, toColor) && !(fIsPrinting && FillRingBands(box, colorTransform))) {
    for (LONG y = box.top; y < box.bottom; ++y) {
      LONG runStart = box.left;
      RSolidColor runColor;
      // Goes one step past the last pixel so that the final run is painted too. For a row of four
      // pixels coloured A A B B, starting at 0, the first run is painted at x = 2 and the second
      // at x = 4, each two pixels wide.
      for (LONG x = box.left; x <= box.right; ++x) {
        RSolidColor color;
        if (x < box.right) {
          // Samples the colour at the centre of the pixel, hence the half added to both
          // coordinates.
          const RRealPoint local = RRealPoint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) * toColor;
          color = FillColor(fFillColor.GetColorAt(local));
        }
        if (x == box.left) {
          runColor = color;
          continue;
        }
        if (x == box.right || color != runColor) {
          ScopedBrush brush(fDC, runColor);
          PatBlt(fDC, runStart, y, x - runStart, 1, rop);
          runStart = x;
          runColor = color;
        }
      }
    }
  }
  RestoreDC(fDC, saved);
  SetROP2(fDC, fForegroundMode);
  DeleteObject(shape);
}

std::vector<POINT> RDrawingSurface::TransformedPolygon(const std::vector<RRealPoint>& points,
                                                       const R2dTransform& transform) const {
  std::vector<POINT> list;
  for (const RRealPoint& p : points) list.push_back(ToPoint(RIntPoint(p * transform)));
  return list;
}

void RDrawingSurface::FrameRectangle(const RIntRect& rect) {
  // The temporary vector lives until the whole call has ended, so the pointer to its data stays
  // valid inside FramePolygon.
  FramePolygon(std::vector<RIntPoint>{rect.m_TopLeft, RIntPoint(rect.right, rect.top), rect.m_BottomRight,
                                      RIntPoint(rect.left, rect.bottom)}
                   .data(),
               4);
}

void RDrawingSurface::FillRectangle(const RIntRect& rect) {
  const RIntPoint corners[] = {rect.m_TopLeft, RIntPoint(rect.right, rect.top), rect.m_BottomRight,
                               RIntPoint(rect.left, rect.bottom)};
  FillPolygon(corners, 4);
}

void RDrawingSurface::FrameRectangle(const RRealRect& rect, const R2dTransform& transform) {
  StrokePoints(TransformedPolygon({rect.m_TopLeft, RRealPoint(rect.right, rect.top), rect.m_BottomRight,
                                   RRealPoint(rect.left, rect.bottom)},
                                  transform),
               true);
}

void RDrawingSurface::FillRectangle(const RRealRect& rect, const R2dTransform& transform) {
  // Each corner is transformed on its own, so a rotation or a skew gives a proper four-sided
  // figure. The same transform goes on as the colour transform, which makes a gradient turn and
  // scale with the rectangle.
  const RIntPoint corners[] = {rect.m_TopLeft * transform, RRealPoint(rect.right, rect.top) * transform,
                               rect.m_BottomRight * transform, RRealPoint(rect.left, rect.bottom) * transform};
  const int count = 4;
  FillPolyPolygon(corners, &count, 1, transform);
}

void RDrawingSurface::FrameVectorRect(const RRealVectorRect& rect, const R2dTransform& transform) {
  StrokePoints(TransformedPolygon({rect.m_TopLeft, rect.m_TopRight, rect.m_BottomRight, rect.m_BottomLeft}, transform),
               true);
}

void RDrawingSurface::FillVectorRect(const RRealVectorRect& rect, const R2dTransform& transform) {
  const RIntPoint corners[] = {rect.m_TopLeft * transform, rect.m_TopRight * transform,
                               rect.m_BottomRight * transform, rect.m_BottomLeft * transform};
  const int count = 4;
  FillPolyPolygon(corners, &count, 1, transform);
}

std::vector<RRealPoint> RDrawingSurface::FlattenedEllipse(const RRealRect& rect, const R2dTransform& transform) const {
  std::vector<RRealPoint> curve = framework::geometry::EllipseBeziers(rect);
  // An affine map of a Bezier curve is the curve of its mapped control points, so transforming
  // first is exact and lets the tolerance count in device units.
  for (RRealPoint& p : curve) p = p * transform;
  std::vector<RRealPoint> flat{curve[0]};
  // The curve is one start point followed by three points for each segment, and each segment
  // starts at the end of the one before. Thirteen points would give four segments, at i = 1, 4, 7
  // and 10.
  for (size_t i = 1; i + 2 < curve.size(); i += 3)
    framework::geometry::FlattenBezier(curve[i - 1], curve[i], curve[i + 1], curve[i + 2], kCurveTolerance, flat);
  return flat;
}

void RDrawingSurface::FrameEllipse(const RIntRect& rect) { FrameEllipse(RRealRect(rect), R2dTransform()); }

void RDrawingSurface::FillEllipse(const RIntRect& rect) { FillEllipse(RRealRect(rect), R2dTransform()); }

void RDrawingSurface::FrameEllipse(const RRealRect& rect, const R2dTransform& transform) {
  // The flattened points are already in device units, so the identity is passed to avoid
  // transforming them twice.
  StrokePoints(TransformedPolygon(FlattenedEllipse(rect, transform), R2dTransform()), true);
}

void RDrawingSurface::FillEllipse(const RRealRect& rect, const R2dTransform& transform) {
  std::vector<RIntPoint> points;
  for (const RRealPoint& p : FlattenedEllipse(rect, transform)) points.push_back(RIntPoint(p));
  const int count = static_cast<int>(points.size());
  // The points are in device units; the transform passed here serves the gradient alone.
  FillPolyPolygon(points.data(), &count, 1, transform);
}

void RDrawingSurface::InvertRectangle(const RIntRect& rect) {
  // Inverting works on pixels already drawn, which a recording does not have, so it is skipped
  // there.
  if (!fDC || fRecording) return;
  const RECT r = rect;
  InvertRect(fDC, &r);
}

void RDrawingSurface::InvertRectangle(const RRealRect& rect, const R2dTransform& transform) {
  if (!fDC || fRecording) return;
  const std::vector<POINT> corners = TransformedPolygon(
      {rect.m_TopLeft, RRealPoint(rect.right, rect.top), rect.m_BottomRight, RRealPoint(rect.left, rect.bottom)},
      transform);
  // A region is used because the transformed rectangle may be rotated, which InvertRect cannot
  // express.
  HRGN region = CreatePolygonRgn(corners.data(), 4, ALTERNATE);
  if (!region) return;
  InvertRgn(fDC, region);
  DeleteObject(region);
}

void RDrawingSurface::SetClipRect(const RIntRect& rect) {
  if (!fDC) return;
  HRGN region = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
  // Replaces the current clip. GDI keeps a copy of the region, so ours can be deleted at once.
  SelectClipRgn(fDC, region);
  DeleteObject(region);
}

void RDrawingSurface::IntersectClipRect(const RIntRect& rect) {
  if (fDC) ::IntersectClipRect(fDC, rect.left, rect.top, rect.right, rect.bottom);
}

// Null removes the clip, as in RemoveClip. The region stays the caller's to delete, since GDI
// copies it.
void RDrawingSurface::SetClipRegion(HRGN region) {
  if (fDC) SelectClipRgn(fDC, region);
}

void RDrawingSurface::IntersectClipRegion(HRGN region) {
  // Null is ignored here and leaves the clip as it is, unlike in SetClipRegion.
  if (fDC && region) ExtSelectClipRgn(fDC, region, RGN_AND);
}

void RDrawingSurface::RemoveClip() {
  if (fDC) SelectClipRgn(fDC, nullptr);
}

RIntRect RDrawingSurface::GetClipRect() const {
  // A recording surface has no edges.
  if (fRecording) return RIntRect(-kRecordingReach, -kRecordingReach, kRecordingReach, kRecordingReach);
  RECT box{0, 0, 0, 0};
  if (fDC) GetClipBox(fDC, &box);
  return RIntRect(box);
}

bool RDrawingSurface::IsVisible(const RIntRect& rect) const {
  if (!fDC) return false;
  if (fRecording) return true;
  const RECT r = rect;
  return RectVisible(fDC, &r) != FALSE;
}

void RDrawingSurface::SetFont(const LOGFONTA& font) {
  if (!fDC) return;
  HFONT created = CreateFontIndirectA(&font);
  if (!created) return;
  // The new font is selected before the old one is deleted, because a selected font must not be
  // deleted. Only the first call meets the context's own font, which is kept to be put back later.
  // When no font can be made, the current one stays.
  HGDIOBJ previous = SelectObject(fDC, created);
  if (fFont) {
    DeleteObject(fFont);
  } else {
    fOriginalFont = previous;
  }
  fFont = created;
}

void RDrawingSurface::DrawString(const RIntPoint& point, const std::string& text, const int* advances) {
  // Text is not recorded.
  if (!fDC || text.empty() || fRecording) return;
  // The point is the left end of the baseline, not the top left corner of the text. A null
  // advances gives the font's own spacing; otherwise it needs one entry for each byte of the text.
  SetTextAlign(fDC, TA_BASELINE | TA_LEFT);
  SetBkMode(fDC, TRANSPARENT);
  SetTextColor(fDC, PenColor());
  ExtTextOutA(fDC, point.x, point.y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), advances);
}

RIntSize RDrawingSurface::GetTextExtent(const std::string& text) const {
  SIZE size{0, 0};
  if (fDC) GetTextExtentPoint32A(fDC, text.data(), static_cast<int>(text.size()), &size);
  return RIntSize(size);
}

// A null image ends recording. The image is held by pointer and must outlive its use here.
// framePerDevice is the size of one device unit in the image's frame: at 0.5, device x = 20
// becomes 10.
void RDrawingSurface::SetRecordingImage(RVectorImage* image, const RRealSize& framePerDevice) {
  fRecording = image;
  fFramePerDevice = framePerDevice;
}

RRealRect RDrawingSurface::RecordedRect(const RIntRect& device) const {
  return RRealRect(device.left * fFramePerDevice.width, device.top * fFramePerDevice.height,
                   device.right * fFramePerDevice.width, device.bottom * fFramePerDevice.height);
}

void RDrawingSurface::RecordFill(const RIntPoint* points, const int* counts, int polygons) {
  if (!Records()) return;
  std::vector<EPathOperator> operators;
  std::vector<RRealPoint> framePoints;
  int at = 0;
  for (int i = 0; i < polygons; ++i) {
    const int count = counts[i];
    for (int j = 0; j < count; ++j)
      framePoints.emplace_back(points[at + j].x * fFramePerDevice.width, points[at + j].y * fFramePerDevice.height);
    at += count;
    if (count < 2) {
      // A polygon of fewer than two points adds no operators, so its points are taken out again;
      // otherwise the path's points would no longer match its operators.
      framePoints.resize(framePoints.size() - size_t(std::max(count, 0)));
      continue;
    }
    // The number of line points is stored in the operator list itself, right after kLine. A
    // polygon of four points gives kMoveTo, kLine, 3, kClose, with the first point used by the
    // move.
    operators.insert(operators.end(), {kMoveTo, kLine, static_cast<EPathOperator>(count - 1), kClose});
  }
  RPath path;
  if (operators.empty() || !path.Define(operators, framePoints)) return;
  fRecording->AddShape(path, kFilled, RColor(FillColor(fFillColor.GetSolidColor(0))), RColor(), 0, fWindingFill);
}

void RDrawingSurface::RecordStroke(const std::vector<POINT>& points, bool closed) {
  if (!Records() || points.size() < 2) return;
  std::vector<RRealPoint> framePoints;
  for (const POINT& p : points) framePoints.emplace_back(p.x * fFramePerDevice.width, p.y * fFramePerDevice.height);
  std::vector<EPathOperator> operators{kMoveTo, kLine, static_cast<EPathOperator>(points.size() - 1)};
  if (closed) operators.push_back(kClose);
  RPath path;
  if (!path.Define(operators, framePoints)) return;
  // The pen width is scaled by the mean of both directions, as a stroke has one width: a pen of 2
  // with 0.5 by 0.25 per device unit gives 0.75.
  const float width = std::max<YPenWidth>(1, fPenWidth) * (fFramePerDevice.width + fFramePerDevice.height) / 2;
  fRecording->AddShape(path, kStroked, RColor(), RColor(PenColor()), width);
}
