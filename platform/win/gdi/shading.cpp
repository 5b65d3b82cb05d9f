// Gradient shadings: kept as items of a printer page that prints as vectors, painted
// with Cairo into the document, or into the page's pixels if it becomes a picture.
#include "win/gdi/shading.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "gdi_internal.h"

namespace win::detail {

namespace {

// Paints linear, radial and square gradients inside polygons on a printer page. FillShading checks
// the request, converts points and frame to device coordinates and records them as a page item,
// then has PaintShadingPixels run later or at once. That function wraps the page's pixels in a
// Cairo surface and calls DrawShading, which needs only a Cairo context and the item. Patterns are
// built in a unit space and placed by the shading's frame; the square kind is assembled from mesh
// patches.
void AddStops(cairo_pattern_t* pattern, const std::vector<ShadingStop>& stops) {
  for (const ShadingStop& stop : stops) {
    cairo_pattern_add_color_stop_rgb(pattern, std::clamp(stop.position, 0.0, 1.0), GetRValue(stop.color) / 255.0,
                                     GetGValue(stop.color) / 255.0, GetBValue(stop.color) / 255.0);
  }
}

void SetColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// One Coons patch of the square shading: the side of the ring from t0 to t1 that the
// turn (cos, sin) takes to the right, its inner corners in c0, its outer ones in c1.
void SquarePatch(cairo_pattern_t* mesh, double t0, double t1, double cosine, double sine, COLORREF c0, COLORREF c1) {
  const auto turned = [&](double u, double v) { return std::pair{u * cosine - v * sine, u * sine + v * cosine}; };
  // For t0 = 0.5 and t1 = 1 the unturned corners are (0.5, -0.5), (0.5, 0.5), (1, 1), (1, -1); the
  // turn (0, 1) takes (1, 1) to (-1, 1). At t0 = 0 the inner two meet in the centre and the patch
  // is a triangle.
  const std::pair<double, double> corners[4] = {turned(t0, -t0), turned(t0, t0), turned(t1, t1), turned(t1, -t1)};
  const COLORREF colours[4] = {c0, c0, c1, c1};
  cairo_mesh_pattern_begin_patch(mesh);
  cairo_mesh_pattern_move_to(mesh, corners[0].first, corners[0].second);
  // Three lines suffice: Cairo closes the fourth side itself when the patch ends.
  for (int i = 1; i < 4; ++i) cairo_mesh_pattern_line_to(mesh, corners[i].first, corners[i].second);
  for (int i = 0; i < 4; ++i) {
    cairo_mesh_pattern_set_corner_color_rgb(mesh, unsigned(i), GetRValue(colours[i]) / 255.0,
                                            GetGValue(colours[i]) / 255.0, GetBValue(colours[i]) / 255.0);
  }
  cairo_mesh_pattern_end_patch(mesh);
}

// Blends each channel linearly and rounds: from 0 to 255 at f = 0.5 gives 128. With f from 0 to 1
// the result stays within a byte.
COLORREF Mix(COLORREF a, COLORREF b, double f) {
  const auto channel = [f](int x, int y) { return BYTE(std::lround(x + (y - x) * f)); };
  return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
             channel(GetBValue(a), GetBValue(b)));
}

// Rings no wider than this part of the ramp: readers draw a patch's colours
// approximately, by dividing it.
constexpr double kWidestRing = 1.0 / 8;

cairo_pattern_t* SquareMesh(const std::vector<ShadingStop>& stops) {
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  double from = 0;
  // Needs at least one stop, which DrawShading checks. If the first lies at 0.2, the area from 0
  // to 0.2 is filled with its colour alone.
  COLORREF fromColour = stops.front().color;
  for (const ShadingStop& stop : stops) {
    // The lower bound is the previous stop, so a stop out of order cannot turn the rings back
    // inwards.
    const double to = std::clamp(stop.position, from, 1.0);
    // A span of 0.3 gives ceil(2.4) = 3 rings. Two stops at the same place give none, which leaves
    // a sharp change of colour.
    const int rings = int(std::ceil((to - from) / kWidestRing));
    for (int ring = 0; ring < rings; ++ring) {
      const double f0 = double(ring) / rings, f1 = double(ring + 1) / rings;
      for (int side = 0; side < 4; ++side) {
        const double cosine[4] = {1, 0, -1, 0}, sine[4] = {0, 1, 0, -1};
        SquarePatch(mesh, from + (to - from) * f0, from + (to - from) * f1, cosine[side], sine[side],
                    Mix(fromColour, stop.color, f0), Mix(fromColour, stop.color, f1));
      }
    }
    from = to;
    fromColour = stop.color;
  }
  return mesh;
}

}  // namespace

void AddPolygons(cairo_t* cr, const PageItem& item) {
  // `at` runs on across polygons, since their points lie one after another in a single list; the
  // bound stops it if the counts promise more than the list holds.
  size_t at = 0;
  for (int count : item.counts) {
    for (int i = 0; i < count && at < item.points.size(); ++i, ++at) {
      if (i == 0) {
        cairo_move_to(cr, item.points[at].x, item.points[at].y);
      } else {
        cairo_line_to(cr, item.points[at].x, item.points[at].y);
      }
    }
    cairo_close_path(cr);
  }
  cairo_set_fill_rule(cr, item.winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
}

void DrawShading(cairo_t* cr, const PageItem& item) {
  const Shading& shading = item.shading;
  if (shading.stops.empty() || item.counts.empty()) return;
  AddPolygons(cr, item);
  // This narrows whatever clip the context already has and leaves it in force on return, so a
  // caller that draws on must save and restore around the call.
  cairo_clip(cr);
  const double* f = shading.frame;
  cairo_matrix_t toUnit;
  cairo_matrix_init(&toUnit, f[0], f[1], f[2], f[3], f[4], f[5]);
  // Cairo's pattern matrix leads from user space to pattern space, the reverse of the frame. A
  // frame {100, 0, 0, 50, 10, 20} puts unit point (1, 1) at (110, 70). A frame that collapses to a
  // line has no inverse and draws nothing.
  if (cairo_matrix_invert(&toUnit) != CAIRO_STATUS_SUCCESS) return;
  cairo_pattern_t* pattern = nullptr;
  switch (shading.kind) {
    case ShadingKind::linear: pattern = cairo_pattern_create_linear(0, 0, 1, 0); break;
    case ShadingKind::radial: pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1); break;
    case ShadingKind::square:
      // Beyond the mesh's rings, the last colour.
      SetColor(cr, shading.stops.back().color);
      cairo_paint(cr);
      pattern = SquareMesh(shading.stops);
      break;
  }
  if (shading.kind != ShadingKind::square) {
    AddStops(pattern, shading.stops);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  }
  cairo_pattern_set_matrix(pattern, &toUnit);
  cairo_set_source(cr, pattern);
  cairo_paint(cr);
  // The context holds its own reference to the source, so this gives up only the one from
  // creation.
  cairo_pattern_destroy(pattern);
}

}  // namespace win::detail

namespace win::gdi {

namespace {

// The logical-to-device mapping of the context as an affine map.
void DeviceFrame(const DcState& s, const double* logical, double* device) {
  double sx = 1, sy = 1;
  if (s.mapMode != MM_TEXT) {
    sx = double(s.viewportExt.cx) / s.windowExt.cx;
    sy = double(s.viewportExt.cy) / s.windowExt.cy;
  }
  // The first four values are directions and are only scaled; the last two are a point and also
  // move with the origins. With sx = 2, a window origin of 10 and a viewport origin of 5, x = 30
  // becomes 45.
  device[0] = logical[0] * sx, device[2] = logical[2] * sx;
  device[1] = logical[1] * sy, device[3] = logical[3] * sy;
  device[4] = (logical[4] - s.windowOrg.x) * sx + s.viewportOrg.x;
  device[5] = (logical[5] - s.windowOrg.y) * sy + s.viewportOrg.y;
}

// Paints a kept shading into the page's pixels.
void PaintShadingPixels(Dc& dc, const win::detail::PageItem& item) {
  Surface* s = dc.Target();
  // Cairo draws straight into the page's memory, so depth, row order and stride must match its
  // RGB24 layout exactly; otherwise nothing is painted.
  if (!s || s->bpp != 32 || s->bottomUp || s->stride != cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, s->width))
    return;
  cairo_surface_t* pixels =
      cairo_image_surface_create_for_data(s->bits, CAIRO_FORMAT_RGB24, s->width, s->height, s->stride);
  cairo_t* cr = cairo_create(pixels);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // The translation precedes the rectangles because they, like the item's points, are relative to
  // the context's origin.
  cairo_translate(cr, dc.origin.x, dc.origin.y);
  for (const RECT& r : dc.DrawableArea().Rects()) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  win::detail::DrawShading(cr, item);
  cairo_destroy(cr);
  cairo_surface_flush(pixels);
  cairo_surface_destroy(pixels);
}

}  // namespace

}  // namespace win::gdi

using namespace win::gdi;

bool win::FillShading(HDC handle, const POINT* points, const INT* counts, int polygons, bool winding,
                      const Shading& shading) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || !points || !counts || polygons < 1 || shading.stops.empty()) return false;
  if (dc->kind != DcKind::printer || !dc->pageOpen || dc->pagePicture || dc->paintingDeferred) return false;
  for (double value : shading.frame)
    if (!std::isfinite(value)) return false;
  size_t total = 0;
  // Negative counts add nothing here, and AddPolygons likewise takes no points for them.
  for (int i = 0; i < polygons; ++i) total += size_t(std::max(0, counts[i]));
  std::vector<POINT> device;
  device.reserve(total);
  for (size_t i = 0; i < total; ++i) device.push_back(ToDevice(dc->state, points[i]));
  Shading placed = shading;
  DeviceFrame(dc->state, shading.frame, placed.frame);
  if (!RecordShading(*dc, device, counts, polygons, winding, placed)) return false;
  // Painting may run after more items are added, so it keeps the index, which stays valid where a
  // reference might not. The callback also looks the item up in the Dc it is given.
  const size_t item = dc->pageItems.size() - 1;
  if (!DeferPainting(*dc, true, [item](Dc& target) { PaintShadingPixels(target, target.pageItems[item]); })) {
    VectorScope scope(*dc, true);
    PaintShadingPixels(*dc, dc->pageItems[item]);
  }
  return true;
}
