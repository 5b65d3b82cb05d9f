// Lines, curves and filled shapes. One-pixel pens are drawn with Bresenham's rule
// (the last point left out, as Windows does); wider pens cover the pixels whose
// centres lie in the stroke's outline; fills are regions sampled at pixel centres.
#include <algorithm>
#include <cmath>

#include "gdi_internal.h"
#include "wide_stroke.h"

namespace win::gdi {

namespace {

// On and off lengths of the styled one-pixel pens.
std::vector<int> StylePattern(const Pen& pen) {
  // Entries alternate on, off, on, off, starting with on. The count is even in each pattern, so
  // the alternation stays in phase when the pattern repeats. An empty result means a solid line.
  switch (pen.Kind()) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    case PS_USERSTYLE: {
      std::vector<int> p;
      // A length of 0 is raised to 1, so a user style with entries has a positive period.
      for (DWORD d : pen.userStyle) p.push_back(std::max(1, int(d)));
      // An odd count is evened out by repeating the last length: 5, 2, 4 becomes 5, 2, 4, 4.
      if (p.size() % 2) p.push_back(p.back());
      return p;
    }
    default: return {};
  }
}

int DevicePenWidth(const Dc& dc) {
  const Pen& pen = *dc.state.pen;
  // A plain pen that is not geometric, of width 0 or 1, stays one pixel wide whatever the mapping.
  // Other widths are scaled but do not fall below 1. The pen is dereferenced here, so callers test
  // PenIsNull first.
  if ((pen.style & PS_TYPE_MASK) != PS_GEOMETRIC && pen.userStyle.empty() && pen.width <= 1) return 1;
  return std::max(1, ToDeviceWidth(dc.state, pen.width));
}

bool PenIsNull(const Dc& dc) { return !dc.state.pen || dc.state.pen->Kind() == PS_NULL; }

// Draws one-pixel lines, solid or styled. One object serves a whole polyline: step_ runs on from
// segment to segment, so dashes continue around corners instead of starting afresh. The DC needs a
// pen and a target surface before construction.
class CosmeticLine {
 public:
  explicit CosmeticLine(Dc& dc) : dc_(dc), area_(dc.DrawableArea()), pattern_(StylePattern(*dc.state.pen)) {
    Surface* s = dc.Target();
    fore_ = RawColor(dc, *s, dc.state.pen->color);
    back_ = RawColor(dc, *s, dc.state.bkColor);
    opaque_ = dc.state.bkMode == OPAQUE;
    for (int v : pattern_) period_ += v;
  }

  // Bresenham for all directions, with dy held negative and err combining both axes. The loop
  // stops on reaching b without plotting it, so a joint is not painted twice, which matters for
  // inverting raster operations. From (0,0) to (3,1) it plots (0,0), (1,0) and (2,1). Equal ends
  // draw nothing.
  void Segment(POINT a, POINT b) {
    if (!Reach(a, b)) return;
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    int x = a.x, y = a.y;
    while (x != b.x || y != b.y) {
      Plot(x, y);
      int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  }

 private:
  // How far beyond the drawable area a line is still walked pixel by pixel.
  static constexpr double kReach = 4096;

  // The loop in Segment moves along the longer axis at every step, so this equals the number of
  // pixels it would plot. The 64-bit differences do not overflow for far-apart points.
  static int64_t Steps(POINT a, POINT b) {
    return std::max(std::llabs(int64_t(b.x) - a.x), std::llabs(int64_t(b.y) - a.y));
  }
  // Moves the style on without painting: with period 24, step 20 plus 10 skipped gives 6.
  void Skip(int64_t steps) { step_ = period_ ? int((step_ + steps) % period_) : 0; }

  // Cuts the segment to the drawable area widened by kReach, the steps cut off before
  // it counted into the pen's style; false when no part of it comes that near.
  bool Reach(POINT& a, POINT& b) {
    const RECT box = area_.Box();
    const double left = box.left - kReach, top = box.top - kReach, right = box.right + kReach,
                 bottom = box.bottom + kReach;
    auto inside = [&](POINT p) { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; };
    // With both ends near enough the segment is left as it is, so its pixels are exactly those of
    // the uncut line.
    if (!area_.Empty() && inside(a) && inside(b)) return true;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    double t0 = 0, t1 = 1;
    // Liang-Barsky clipping: each edge is the condition p * t <= q. A negative p means entering
    // and raises t0, a positive p means leaving and lowers t1, and p == 0 is parallel, accepted
    // only on the inner side. For x from -10000 to 10000 and left -4096, t is 5904 / 20000 =
    // 0.2952, which lands on x = -4096.
    auto cut = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double t = q / p;
      if (p < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
      return t0 <= t1;
    };
    if (area_.Empty() || !cut(-dx, a.x - left) || !cut(dx, right - a.x) || !cut(-dy, a.y - top) ||
        !cut(dy, bottom - a.y)) {
      // An unseen segment still uses up its steps, so the next one starts at the right place in
      // the pattern.
      Skip(Steps(a, b));
      return false;
    }
    const POINT from{LONG(std::lround(a.x + t0 * dx)), LONG(std::lround(a.y + t0 * dy))};
    const POINT to{LONG(std::lround(a.x + t1 * dx)), LONG(std::lround(a.y + t1 * dy))};
    // Must run before a is replaced, or the distance to the cut point would be 0.
    Skip(Steps(a, from));
    a = from;
    b = to;
    return true;
  }

  void Plot(int x, int y) {
    bool on = true;
    if (period_) {
      // Finds the pattern entry that holds this step; even entries are on. For 9, 6, 3, 6, step 16
      // leaves 7 and then 1, which falls in entry 2, so it is on; step 10 falls in entry 1, so it
      // is off. pos is less than the sum of the entries, so the search ends inside the pattern.
      int pos = step_ % period_, i = 0;
      while (pos >= pattern_[size_t(i)]) pos -= pattern_[size_t(i++)];
      on = (i % 2) == 0;
    }
    // Counts gaps too, and does so before painting, so the style depends only on the distance
    // walked.
    ++step_;
    if (on) {
      PaintPixel(dc_, area_, x, y, dc_.state.rop2, fore_);
    } else if (opaque_) {
      // Gaps take the background colour in OPAQUE mode; otherwise the pixels there are left alone.
      PaintPixel(dc_, area_, x, y, dc_.state.rop2, back_);
    }
  }

  Dc& dc_;
  RegionData area_;
  std::vector<int> pattern_;
  int period_ = 0;
  int step_ = 0;
  uint32_t fore_ = 0, back_ = 0;
  bool opaque_ = true;
};

StrokeShape PenShape(const Pen& pen, int width) {
  const bool geometric = (pen.style & PS_TYPE_MASK) == PS_GEOMETRIC;
  StrokeShape shape;
  shape.width = width;
  // Only geometric pens pass on their cap and join bits; others keep the defaults of StrokeShape.
  if (geometric) {
    shape.cap = pen.style & PS_ENDCAP_MASK;
    shape.join = pen.style & PS_JOIN_MASK;
  }
  return shape;
}

std::vector<POINT> DevicePoints(const DcState& s, const POINT* points, size_t count) {
  std::vector<POINT> out(count);
  for (size_t i = 0; i < count; ++i) out[i] = ToDevice(s, points[i]);
  return out;
}

// Appends the curve without p0, which the caller must have put in already. Curves joined end to
// end therefore share a point without repeating it.
void FlattenBezier(std::vector<POINT>& out, POINT p0, POINT p1, POINT p2, POINT p3) {
  double length = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                  std::hypot(p3.x - p2.x, p3.y - p2.y);
  // Aims at about one step per three pixels of the control polygon, which is at least as long as
  // the curve: length 300 gives 100 steps. The limits keep tiny curves round and huge ones
  // affordable.
  int steps = std::clamp(int(length / 3), 4, 512);
  for (int i = 1; i <= steps; ++i) {
    // At the last step t is exactly 1 and u is 0, so the curve ends on p3 itself.
    double t = double(i) / steps, u = 1 - t;
    double x = u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
    double y = u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y;
    out.push_back({LONG(std::lround(x)), LONG(std::lround(y))});
  }
}

// The box that the pen's outer edge follows, from a figure's logical box.
RECT OuterBox(const Dc& dc, RECT box, int width) {
  // Testing width first matters: callers without a pen pass 1, so a null pen pointer is not
  // followed. An inside-frame pen keeps the box as it is.
  if (width > 1 && dc.state.pen->Kind() != PS_INSIDEFRAME) {
    // Centres the pen on the box's outermost pixels: width 5 goes 2 out on either side, width 4
    // goes 2 out at the left and top and 1 at the right and bottom.
    int before = width / 2, after = width - 1 - before;
    box = {box.left - before, box.top - before, box.right + after, box.bottom + after};
  }
  return box;
}

// Paints a closed figure: `outer` is everything the figure covers; the pen takes
// the outermost `width` pixels, the brush the rest.
void PaintFigure(Dc& dc, const RegionData& outer, int width) {
  Surface* s = dc.Target();
  if (!s) return;
  bool nullPen = PenIsNull(dc);
  // Brush and pen get separate regions, so with a mixing raster operation no pixel is combined
  // with both. Without a pen the brush takes the whole figure and width is ignored.
  RegionData inner = nullPen ? outer : outer.Eroded(width);
  PaintRegion(dc, inner, dc.state.rop2, BrushSampler(dc, *s, dc.state.brush.get()));
  if (nullPen) return;
  PaintRegionSolid(dc, outer.Subtract(inner), dc.state.rop2, RawColor(dc, *s, dc.state.pen->color));
}

struct ArcGeometry {
  double cx, cy, rx, ry, a0, a1;
  bool full;
  // Device y grows downwards, so it is negated to make angles run counter-clockwise: a point
  // straight above the centre gives a quarter turn. Dividing by the radii gives the ellipse's own
  // parameter, which OnEllipse turns back into a point.
  double Angle(double x, double y) const { return std::atan2(-(y - cy) / ry, (x - cx) / rx); }
  // Counter-clockwise from the start radial to the end radial.
  bool InSector(double x, double y) const {
    if (full) return true;
    // Counter-clockwise distance between two angles, brought up to 0 or more: from 170 to -170
    // degrees is -340, which becomes 20. A point is in the sector when it lies no farther from the
    // start than the end does.
    auto ccw = [](double from, double to) {
      double d = to - from;
      while (d < 0) d += 2 * M_PI;
      return d;
    };
    return ccw(a0, Angle(x, y)) <= ccw(a0, a1);
  }
  POINT OnEllipse(double a) const {
    return {LONG(std::lround(cx + rx * std::cos(a))), LONG(std::lround(cy - ry * std::sin(a)))};
  }
};

ArcGeometry MakeArc(const RECT& box, POINT start, POINT end) {
  ArcGeometry g{};
  g.cx = (box.left + box.right) / 2.0;
  g.cy = (box.top + box.bottom) / 2.0;
  // Radii of at least half a pixel keep Angle from dividing by zero on an empty box.
  g.rx = std::max(0.5, (box.right - box.left) / 2.0);
  g.ry = std::max(0.5, (box.bottom - box.top) / 2.0);
  g.a0 = g.Angle(start.x, start.y);
  g.a1 = g.Angle(end.x, end.y);
  // Start and end in the same direction mean the whole ellipse, not an empty arc. Only the
  // directions from the centre matter, not how far away the two points are.
  g.full = std::fabs(g.a0 - g.a1) < 1e-9;
  return g;
}

enum class ArcKind { arc, pie, chord };

BOOL DrawArcFigure(HDC handle, int l, int t, int r, int b, int xs, int ys, int xe, int ye, ArcKind kind) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  if (!dc->Target()) return TRUE;
  const DcState& s = dc->state;
  RECT box = ToDeviceRect(s, {l, t, r, b});
  POINT start = ToDevice(s, {xs, ys}), end = ToDevice(s, {xe, ye});
  // Flipped y axes turn the drawing direction around.
  if ((s.viewportExt.cy < 0) != (s.windowExt.cy < 0) && s.mapMode != MM_TEXT) std::swap(start, end);
  // Without a pen, width 1 keeps OuterBox from enlarging the box.
  int width = PenIsNull(*dc) ? 1 : DevicePenWidth(*dc);
  RECT outerBox = OuterBox(*dc, box, width);
  RegionData ellipse = RegionData::Ellipse(outerBox.left, outerBox.top, outerBox.right, outerBox.bottom);
  // Uses the unwidened box, so p0 and p1 lie on the middle of the pen's stroke, where the closing
  // lines should start and end.
  ArcGeometry g = MakeArc(box, start, end);
  POINT p0 = g.OnEllipse(g.a0), p1 = g.OnEllipse(g.a1);
  Surface* surface = dc->Target();
  // Keeps the part of a region between the two radials. The predicate is evaluated only within the
  // region's own box.
  auto sector = [&](const RegionData& region) {
    RECT rb = region.Box();
    return region.Intersect(RegionData::FromPredicate(rb.left, rb.top, rb.right, rb.bottom,
                                                      [&](double x, double y) { return g.InSector(x, y); }));
  };
  if (kind != ArcKind::arc) {
    RegionData inside = ellipse.Eroded(PenIsNull(*dc) ? 0 : width);
    RegionData fill;
    if (kind == ArcKind::pie) {
      fill = sector(inside);
    } else {
      RECT rb = inside.Box();
      double nx = -(p1.y - p0.y), ny = p1.x - p0.x;  // left of the chord from start to end
      fill = g.full ? inside
                    : inside.Intersect(RegionData::FromPredicate(
                          rb.left, rb.top, rb.right, rb.bottom,
                          [&](double x, double y) { return (x - p0.x) * nx + (y - p0.y) * ny <= 0; }));
    }
    PaintRegion(*dc, fill, s.rop2, BrushSampler(*dc, *surface, s.brush.get()));
  }
  if (PenIsNull(*dc)) return TRUE;
  // The curved stroke is the ring between the ellipse and its eroded copy, cut to the sector. It
  // is painted after the fill.
  RegionData outline = ellipse.Subtract(ellipse.Eroded(width));
  PaintRegionSolid(*dc, sector(outline), s.rop2, RawColor(*dc, *surface, s.pen->color));
  // A full ellipse gets no closing lines. For a pie, the two radials form one polyline, so they
  // join at the centre.
  if (!g.full && kind == ArcKind::pie) {
    POINT c{LONG(std::lround(g.cx)), LONG(std::lround(g.cy))};
    StrokePolyline(*dc, {p0, c, p1}, false);
  } else if (!g.full && kind == ArcKind::chord) {
    StrokePolyline(*dc, {p0, p1}, false);
  }
  return TRUE;
}

}  // namespace

void StrokePolyline(Dc& dc, const std::vector<POINT>& points, bool closed) {
  if (points.empty() || PenIsNull(dc) || !dc.Drawable()) return;
  int width = DevicePenWidth(dc);
  const bool recorded = RecordStroke(dc, points, closed, width);
  // The points are captured by value because the painting may run after this call has returned.
  // The deferred run enters this function again with the other DC, and this call must then paint
  // nothing itself.
  if (DeferPainting(dc, recorded, [points, closed](Dc& target) { StrokePolyline(target, points, closed); })) return;
  VectorScope scope(dc, recorded);
  if (width <= 1) {
    CosmeticLine line(dc);
    // Writing i + 1 < size keeps the unsigned count from wrapping. A lone point draws nothing with
    // a one-pixel pen.
    for (size_t i = 0; i + 1 < points.size(); ++i) line.Segment(points[i], points[i + 1]);
    // Since a segment leaves out its last point, the closing edge completes the ring without
    // painting the first corner again.
    if (closed && points.size() > 1) line.Segment(points.back(), points.front());
    return;
  }
  const RECT limit = dc.DrawableArea().Box();
  const StrokeShape shape = PenShape(*dc.state.pen, width);
  PaintRows(
      dc, [&](const SpanRowSink& row) { WideStroke(points, closed, shape, limit, row); }, dc.state.rop2,
      BrushSampler::OfRaw(*dc.Target(), RawColor(dc, *dc.Target(), dc.state.pen->color)));
}

}  // namespace win::gdi

using namespace win::gdi;

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  // Read before the position is overwritten. Positions are kept in logical units and converted
  // only when drawing, so a later change of mapping applies to them.
  if (previous) *previous = dc->state.position;
  dc->state.position = {x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC handle, LPPOINT position) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || !position) return FALSE;
  *position = dc->state.position;
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  POINT from = dc->state.position;
  // The position moves even when nothing is painted, for example with a null pen.
  dc->state.position = {x, y};
  StrokePolyline(*dc, {ToDevice(dc->state, from), ToDevice(dc->state, {x, y})}, false);
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  // Neither starts from the current position nor moves it, unlike PolylineTo.
  if (!dc || !points || count < 2) return FALSE;
  StrokePolyline(*dc, DevicePoints(dc->state, points, size_t(count)), false);
  return TRUE;
}

BOOL PolylineTo(HDC handle, const POINT* points, DWORD count) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || !points || count < 1) return FALSE;
  // The current position becomes the first point, so even a single given point yields a line.
  std::vector<POINT> all{ToDevice(dc->state, dc->state.position)};
  for (DWORD i = 0; i < count; ++i) all.push_back(ToDevice(dc->state, points[i]));
  StrokePolyline(*dc, all, false);
  dc->state.position = points[count - 1];
  return TRUE;
}

BOOL PolyPolygon(HDC handle, const POINT* points, const INT* counts, int polygons) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || !points || !counts || polygons < 1) return FALSE;
  size_t total = 0;
  // The counts are checked before points is read, since their sum decides how many points are
  // converted. One polygon with fewer than 2 points rejects the whole call, with nothing drawn.
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 2) return FALSE;
    total += size_t(counts[i]);
  }
  if (!dc->Drawable()) return TRUE;
  std::vector<POINT> device = DevicePoints(dc->state, points, total);
  std::vector<INT> sizes(counts, counts + polygons);
  // Owns copies of the points and sizes because it may run after the caller's arrays are gone.
  // Surface, fill mode, raster operation and brush are taken from the target it is run on.
  auto paint = [device, sizes](Dc& target) {
    Surface* s = target.Target();
    if (!s) return;
    const int fillMode = target.state.polyFillMode;
    PaintRows(
        target,
        [&](const SpanRowSink& row) {
          RegionData::PolygonRows(device.data(), sizes.data(), int(sizes.size()), fillMode, row);
        },
        target.state.rop2, BrushSampler(target, *s, target.state.brush.get()));
  };
  const bool recorded = RecordFill(*dc, device, counts, polygons);
  if (!DeferPainting(*dc, recorded, paint)) {
    VectorScope scope(*dc, recorded);
    paint(*dc);
  }
  size_t offset = 0;
  // The polygons are filled together, so the fill mode applies across them, but outlined one by
  // one so that no edge links them. Counts 3 and 4 give rings from points 0 to 2 and 3 to 6.
  for (int i = 0; i < polygons; ++i) {
    std::vector<POINT> ring(device.begin() + long(offset), device.begin() + long(offset + size_t(counts[i])));
    StrokePolyline(*dc, ring, true);
    offset += size_t(counts[i]);
  }
  return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) { return PolyPolygon(handle, points, &count, 1); }

BOOL PolyBezier(HDC handle, const POINT* points, DWORD count) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  // The first curve needs 4 points and each further one 3, so 4, 7 and 10 are accepted.
  if (!dc || !points || count < 4 || (count - 1) % 3) return FALSE;
  std::vector<POINT> d = DevicePoints(dc->state, points, count);
  std::vector<POINT> flat{d[0]};
  // Neighbouring curves share an end point: with 7 points they use 0 to 3 and 3 to 6. Flattening
  // in device units ties the step count to pixels, and one polyline lets a pen style run on across
  // the curves.
  for (DWORD i = 0; i + 3 < count; i += 3) FlattenBezier(flat, d[i], d[i + 1], d[i + 2], d[i + 3]);
  StrokePolyline(*dc, flat, false);
  return TRUE;
}

BOOL PolyBezierTo(HDC handle, const POINT* points, DWORD count) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || !points || count < 3 || count % 3) return FALSE;
  // Putting the current position in front turns 3n points into the 3n + 1 that PolyBezier expects.
  // All are still logical here, because PolyBezier does the conversion.
  std::vector<POINT> all{dc->state.position};
  all.insert(all.end(), points, points + count);
  // The nested call goes through ZYL_GDI_LOCK again while this one is inside it, so the lock has
  // to be re-entrant.
  BOOL ok = PolyBezier(handle, all.data(), DWORD(all.size()));
  dc->state.position = points[count - 1];
  return ok;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  if (!dc->Target()) return TRUE;
  RECT box = ToDeviceRect(dc->state, {left, top, right, bottom});
  if (PenIsNull(*dc)) {
    // Without a pen the figure is one pixel smaller on the right and at the bottom.
    PaintFigure(*dc, RegionData::Rect(box.left, box.top, box.right - 1, box.bottom - 1), 0);
    return TRUE;
  }
  int width = DevicePenWidth(*dc);
  RECT outer = OuterBox(*dc, box, width);
  // Only one-pixel pens are drawn with a style here; wider ones get a solid frame.
  bool styled = width == 1 && !StylePattern(*dc->state.pen).empty();
  // Corner pixels of the frame. Right and bottom of a box are exclusive, hence the - 1.
  std::vector<POINT> path{{outer.left, outer.top},
                          {outer.right - 1, outer.top},
                          {outer.right - 1, outer.bottom - 1},
                          {outer.left, outer.bottom - 1}};
  RegionData region = RegionData::Rect(outer.left, outer.top, outer.right, outer.bottom);
  Surface* s = dc->Target();
  // The brush stops where the frame begins: an outer box from 0 to 10 with width 2 leaves 2 to 8.
  // With a styled pen in transparent mode, the gaps therefore show what was there before, not the
  // brush.
  RegionData inner = RegionData::Rect(outer.left + width, outer.top + width, outer.right - width, outer.bottom - width);
  PaintRegion(*dc, inner, dc->state.rop2, BrushSampler(*dc, *s, dc->state.brush.get()));
  if (styled) {
    StrokePolyline(*dc, path, true);
  } else {
    PaintRegionSolid(*dc, region.Subtract(inner), dc->state.rop2, RawColor(*dc, *s, dc->state.pen->color));
  }
  return TRUE;
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int width, int height) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  if (!dc->Target()) return TRUE;
  RECT box = ToDeviceRect(dc->state, {left, top, right, bottom});
  // The corner sizes are lengths, so they are scaled to device units apart from the box.
  int w = ToDeviceWidth(dc->state, width), h = ToDeviceHeight(dc->state, height);
  int penWidth = PenIsNull(*dc) ? 1 : DevicePenWidth(*dc);
  RECT outer = OuterBox(*dc, box, penWidth);
  PaintFigure(*dc, RegionData::RoundRect(outer.left, outer.top, outer.right, outer.bottom, w, h), penWidth);
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  if (!dc->Target()) return TRUE;
  RECT box = ToDeviceRect(dc->state, {left, top, right, bottom});
  // The 1 for a null pen only keeps OuterBox from enlarging the box; PaintFigure then fills the
  // whole ellipse with the brush.
  int penWidth = PenIsNull(*dc) ? 1 : DevicePenWidth(*dc);
  RECT outer = OuterBox(*dc, box, penWidth);
  PaintFigure(*dc, RegionData::Ellipse(outer.left, outer.top, outer.right, outer.bottom), penWidth);
  return TRUE;
}

// Strokes the curve only: the brush is not used and the ends are not connected.
BOOL Arc(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return DrawArcFigure(dc, l, t, r, b, xs, ys, xe, ye, ArcKind::arc);
}

BOOL Pie(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  // Fills between the two radials and strokes them along with the curve.
  return DrawArcFigure(dc, l, t, r, b, xs, ys, xe, ye, ArcKind::pie);
}

BOOL Chord(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  // Closes the curve with a straight line between its two ends instead of going through the
  // centre.
  return DrawArcFigure(dc, l, t, r, b, xs, ys, xe, ye, ArcKind::chord);
}
