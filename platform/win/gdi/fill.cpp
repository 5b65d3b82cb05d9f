// Rectangle fills and frames, 3-D edges, flood fills and single pixels.
#include <algorithm>
#include <deque>

#include "gdi_internal.h"

namespace win::gdi {
namespace {

// FillRect and friends also take a system colour index plus one in place of a brush.
std::shared_ptr<Brush> BrushArgument(HBRUSH handle) {
  auto value = reinterpret_cast<uintptr_t>(handle);
  // Values 1 to COLOR_MENUBAR + 1 are read as index plus one: COLOR_WINDOW is 5, so a handle value
  // of 6 yields the brush for index 5. Zero is left alone and goes to the lookup as a null handle.
  if (value >= 1 && value <= COLOR_MENUBAR + 1) handle = GetSysColorBrush(int(value - 1));
  return FindAs<Brush>(handle, OBJ_BRUSH);
}

// Fills with R2_COPYPEN whatever raster operation the DC has selected; PaintRgn is the caller that
// honours rop2 and so does not come through here.
void PaintWithBrush(Dc& dc, const RegionData& region, const Brush* brush) {
  Surface* s = dc.Target();
  if (!s) return;
  PaintRegion(dc, region, R2_COPYPEN, BrushSampler(dc, *s, brush, true));
}

// R2_NOT takes no source colour, so the 0 is just a filler argument. Inverting the same region
// twice restores the pixels.
void InvertRegion(Dc& dc, const RegionData& region) {
  if (!dc.Target()) return;
  PaintRegionSolid(dc, region, R2_NOT, 0);
}

// Maps a logical rectangle to device pixels. The right and bottom edges are exclusive, as the
// one-pixel strips in EdgeLine show.
RegionData DeviceRect(const Dc& dc, const RECT* r) {
  RECT d = ToDeviceRect(dc.state, *r);
  return RegionData::Rect(d.left, d.top, d.right, d.bottom);
}

// Keeps the part of r that survives being shifted w left and right and h up and down, then
// subtracts it, leaving the border. For 0..10 with w = 1 the copies cover 1..11 and -1..9, so the
// inside is 1..9 and a one-pixel ring remains. A shape 2 wide has no inside and comes back whole.
RegionData Frame(const RegionData& r, int w, int h) {
  RegionData inner = r;
  for (auto [dx, dy] : {std::pair{w, 0}, {-w, 0}, {0, h}, {0, -h}}) {
    RegionData moved = r;
    moved.Offset(dx, dy);
    inner = inner.Intersect(moved);
  }
  return r.Subtract(inner);
}

// Paints one ring of an edge, one pixel thick on the sides named in flags, and shrinks r past it
// so that the next call draws directly inside. Right and bottom are painted last, so the shared
// top-right and bottom-left corners take the bottomRight colour.
void EdgeLine(Dc& dc, RECT& r, UINT flags, COLORREF topLeft, COLORREF bottomRight) {
  auto paint = [&](int l, int t, int rr, int b, COLORREF c) {
    // Used without a null check: callers must run inside WithDrawingDc, which has already turned
    // away a DC with no surface.
    Surface* s = dc.Target();
    PaintRegionSolid(dc, RegionData::Rect(l, t, rr, b), R2_COPYPEN, s->FromColor(c));
  };
  if (flags & BF_LEFT) paint(r.left, r.top, r.left + 1, r.bottom, topLeft);
  if (flags & BF_TOP) paint(r.left, r.top, r.right, r.top + 1, topLeft);
  if (flags & BF_RIGHT) paint(r.right - 1, r.top, r.right, r.bottom, bottomRight);
  if (flags & BF_BOTTOM) paint(r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
  // Shrinking waits until the four strips are painted, because they all need the full extents.
  // With all sides selected, 0,0,10,10 becomes 1,1,9,9.
  if (flags & BF_LEFT) ++r.left;
  if (flags & BF_TOP) ++r.top;
  if (flags & BF_RIGHT) --r.right;
  if (flags & BF_BOTTOM) --r.bottom;
}

// Runs f with the GDI lock held and the DC kept alive by its shared pointer. The callbacks may use
// dc.Target() freely, since f is not reached without a surface.
template <class F>
BOOL WithDrawingDc(HDC handle, F f) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // A DC without a surface counts as success with nothing drawn, so the callback's side effects
  // are skipped as well.
  if (!dc->Target()) return TRUE;
  return f(*dc);
}

}  // namespace
}  // namespace win::gdi

using namespace win::gdi;

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  if (!rect) return FALSE;
  // The shared pointer has to outlive the drawing call, because PaintWithBrush receives a raw
  // pointer.
  auto brush = BrushArgument(brushHandle);
  if (!brush) return FALSE;
  return WithDrawingDc(handle, [&](Dc& dc) {
    PaintWithBrush(dc, DeviceRect(dc, rect), brush.get());
    return TRUE;
  });
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  if (!rect) return FALSE;
  auto brush = BrushArgument(brushHandle);
  if (!brush) return FALSE;
  return WithDrawingDc(handle, [&](Dc& dc) {
    // The border is one device pixel thick whatever the mapping mode, since Frame works on the
    // already converted rectangle.
    PaintWithBrush(dc, Frame(DeviceRect(dc, rect), 1, 1), brush.get());
    return TRUE;
  });
}

BOOL InvertRect(HDC handle, const RECT* rect) {
  if (!rect) return FALSE;
  return WithDrawingDc(handle, [&](Dc& dc) {
    InvertRegion(dc, DeviceRect(dc, rect));
    return TRUE;
  });
}

BOOL DrawFocusRect(HDC handle, const RECT* rect) {
  if (!rect) return FALSE;
  // Every other pixel of the frame is inverted, so a second call takes it away.
  return WithDrawingDc(handle, [&](Dc& dc) {
    RegionData frame = Frame(DeviceRect(dc, rect), 1, 1);
    RECT box = frame.Box();
    // The parity comes from device coordinates, not from the corner of the rectangle: (3,5) sums
    // to 8 and is inverted, (3,6) sums to 9 and is not. Drawing the same rectangle again therefore
    // hits the same dots.
    RegionData dots = frame.Intersect(RegionData::FromPredicate(
        box.left, box.top, box.right, box.bottom, [](double x, double y) { return (int(x) + int(y)) % 2 == 0; }));
    InvertRegion(dc, dots);
    return TRUE;
  });
}

// Draws the outer ring, then the inner one, on a device copy of the rectangle that EdgeLine
// shrinks as it goes. The caller's rectangle changes only with BF_ADJUST.
BOOL DrawEdge(HDC handle, LPRECT rect, UINT edge, UINT flags) {
  if (!rect) return FALSE;
  return WithDrawingDc(handle, [&](Dc& dc) {
    RECT r = ToDeviceRect(dc.state, *rect);
    UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
    if (flags & BF_MONO) {
      // Mono edges get a single line even when both an outer and an inner edge are asked for.
      if (outer || inner) EdgeLine(dc, r, flags, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    } else if (flags & BF_FLAT) {
      if (outer) EdgeLine(dc, r, flags, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
      if (inner) EdgeLine(dc, r, flags, GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DFACE));
    } else {
      // Raised edges are light at the top left and dark at the bottom right; sunken ones are the
      // reverse. If both bits of a pair are set, raised wins. EDGE_RAISED sets both raised bits
      // and so draws two rings, taking two pixels off every selected side.
      if (outer & BDR_RAISEDOUTER) {
        EdgeLine(dc, r, flags, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
      } else if (outer & BDR_SUNKENOUTER) {
        EdgeLine(dc, r, flags, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
      }
      if (inner & BDR_RAISEDINNER) {
        EdgeLine(dc, r, flags, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
      } else if (inner & BDR_SUNKENINNER) {
        EdgeLine(dc, r, flags, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
      }
    }
    // Must follow the edge lines: r is by now the area inside them, so the fill does not cover
    // them.
    if (flags & BF_MIDDLE) {
      COLORREF face = GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE);
      PaintRegionSolid(dc, RegionData::Rect(r.left, r.top, r.right, r.bottom), R2_COPYPEN,
                       dc.Target()->FromColor(face));
    }
    if (flags & BF_ADJUST) {
      // Hands back the remaining inner area in logical units. Sides missing from flags were not
      // moved.
      POINT a = ToLogical(dc.state, {r.left, r.top}), b = ToLogical(dc.state, {r.right, r.bottom});
      *rect = {a.x, a.y, b.x, b.y};
    }
    return TRUE;
  });
}

// Breadth-first fill that collects the connected pixels first and paints them in one go with the
// selected brush. Painting during the search would change the very pixels that fillable tests.
BOOL ExtFloodFill(HDC handle, int x, int y, COLORREF color, UINT type) {
  return WithDrawingDc(handle, [&](Dc& dc) -> BOOL {
    Surface* s = dc.Target();
    RegionData area = dc.DrawableArea();
    POINT start = ToDevice(dc.state, {x, y});
    if (!area.Contains(start.x, start.y)) return FALSE;
    // The colour is turned into the surface's raw form once, so the search compares raw values.
    uint32_t target = RawColor(dc, *s, color);
    // The drawable area and the search use DC coordinates; the surface needs the DC origin added.
    auto raw = [&](int px, int py) { return s->Get(px + dc.origin.x, py + dc.origin.y); };
    auto fillable = [&](int px, int py) {
      if (!area.Contains(px, py)) return false;
      // With FLOODFILLSURFACE the fill spreads over pixels of the given colour; any other type
      // treats that colour as the border to stop at.
      return type == FLOODFILLSURFACE ? raw(px, py) == target : raw(px, py) != target;
    };
    if (!fillable(start.x, start.y)) return FALSE;
    RECT box = area.Box();
    int w = box.right - box.left, h = box.bottom - box.top;
    // One byte for each pixel of the bounding box, row by row, indexed relative to its top-left
    // corner.
    std::vector<uint8_t> seen(size_t(w) * size_t(h), 0);
    auto rows = std::vector<std::vector<Span>>(size_t(h));
    std::deque<POINT> queue{start};
    // Pixels are marked when queued, not when taken out, so none is queued twice and the rows hold
    // no duplicate spans.
    seen[size_t(start.y - box.top) * size_t(w) + size_t(start.x - box.left)] = 1;
    while (!queue.empty()) {
      POINT p = queue.front();
      queue.pop_front();
      rows[size_t(p.y - box.top)].push_back({p.x, p.x + 1});
      // Four neighbours, no diagonals, so a border whose pixels touch only at their corners still
      // holds the fill.
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        int nx = p.x + dx, ny = p.y + dy;
        // This test must come before the index into seen, which covers just the box.
        if (nx < box.left || ny < box.top || nx >= box.right || ny >= box.bottom) continue;
        uint8_t& mark = seen[size_t(ny - box.top) * size_t(w) + size_t(nx - box.left)];
        if (mark || !fillable(nx, ny)) continue;
        mark = 1;
        queue.push_back({nx, ny});
      }
    }
    for (auto& row : rows) {
      // The search reaches pixels out of order, and merging needs neighbours side by side: 5..6,
      // 3..4, 4..5 sort and join into 3..6.
      std::sort(row.begin(), row.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
      std::vector<Span> merged;
      for (const Span& sp : row) {
        if (!merged.empty() && merged.back().x1 == sp.x0) {
          merged.back().x1 = sp.x1;
        } else {
          merged.push_back(sp);
        }
      }
      row = std::move(merged);
    }
    PaintWithBrush(dc, RegionData::FromRows(box.top, rows), dc.state.brush.get());
    return TRUE;
  });
}

BOOL FloodFill(HDC handle, int x, int y, COLORREF color) { return ExtFloodFill(handle, x, y, color, FLOODFILLBORDER); }

// Returns CLR_INVALID for a bad DC, a DC with no surface or a point outside the drawable area.
COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || !dc->Target()) return CLR_INVALID;
  POINT p = ToDevice(dc->state, {x, y});
  RegionData area = dc->DrawableArea();
  if (!area.Contains(p.x, p.y)) return CLR_INVALID;
  Surface* s = dc->Target();
  uint32_t raw = RawColor(*dc, *s, color);
  NotePixels(*dc);
  s->Set(p.x + dc->origin.x, p.y + dc->origin.y, raw);
  // Converting the raw value back reports the colour the surface can hold, which may differ from
  // the one asked for.
  return s->ToColor(raw);
}

BOOL SetPixelV(HDC handle, int x, int y, COLORREF color) { return SetPixel(handle, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC handle, int x, int y) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || !dc->Target()) return CLR_INVALID;
  POINT p = ToDevice(dc->state, {x, y});
  if (!dc->DrawableArea().Contains(p.x, p.y)) return CLR_INVALID;
  Surface* s = dc->Target();
  return s->ToColor(s->Get(p.x + dc->origin.x, p.y + dc->origin.y));
}

BOOL FillRgn(HDC handle, HRGN regionHandle, HBRUSH brushHandle) {
  auto region = FindAs<Region>(regionHandle, OBJ_REGION);
  auto brush = BrushArgument(brushHandle);
  if (!region || !brush) return FALSE;
  return WithDrawingDc(handle, [&](Dc& dc) {
    PaintWithBrush(dc, region->data, brush.get());
    return TRUE;
  });
}

BOOL FrameRgn(HDC handle, HRGN regionHandle, HBRUSH brushHandle, int width, int height) {
  auto region = FindAs<Region>(regionHandle, OBJ_REGION);
  auto brush = BrushArgument(brushHandle);
  // A width and height of zero would leave Frame nothing to subtract but the region itself, giving
  // an empty border, so sizes below 1 are refused.
  if (!region || !brush || width < 1 || height < 1) return FALSE;
  return WithDrawingDc(handle, [&](Dc& dc) {
    PaintWithBrush(dc, Frame(region->data, width, height), brush.get());
    return TRUE;
  });
}

BOOL PaintRgn(HDC handle, HRGN regionHandle) {
  auto region = FindAs<Region>(regionHandle, OBJ_REGION);
  if (!region) return FALSE;
  return WithDrawingDc(handle, [&](Dc& dc) {
    // Unlike FillRgn, this uses the DC's own brush and its current raster operation.
    PaintRegion(dc, region->data, dc.state.rop2, BrushSampler(dc, *dc.Target(), dc.state.brush.get()));
    return TRUE;
  });
}

BOOL InvertRgn(HDC handle, HRGN regionHandle) {
  auto region = FindAs<Region>(regionHandle, OBJ_REGION);
  if (!region) return FALSE;
  return WithDrawingDc(handle, [&](Dc& dc) {
    InvertRegion(dc, region->data);
    return TRUE;
  });
}
