// Region objects and the clipping of device contexts.
#include <algorithm>
#include <cstring>

#include "gdi_internal.h"

using namespace win::gdi;

namespace {

// The handle returned stands for a registered shared object, which FindRegion later gets back by
// handle and type.
HRGN NewRegion(RegionData data) {
  auto r = std::make_shared<Region>();
  r->data = std::move(data);
  return HRGN(Register(r));
}

std::shared_ptr<Region> FindRegion(HRGN handle) { return FindAs<Region>(handle, OBJ_REGION); }

// The clip region a context would have with no clip selected: everything.
RegionData Everything() { return RegionData::Rect(-(1 << 27), -(1 << 27), 1 << 27, 1 << 27); }

// No clip counts as one simple rectangle, though none is stored.
int ClipResult(Dc& dc) {
  if (!dc.state.clip) return SIMPLEREGION;
  return dc.state.clip->Kind();
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return NewRegion(RegionData::Rect(left, top, right, bottom));
}

HRGN CreateRectRgnIndirect(const RECT* r) {
  if (!r) return nullptr;
  return CreateRectRgn(r->left, r->top, r->right, r->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return NewRegion(RegionData::Ellipse(left, top, right, bottom));
}

HRGN CreateEllipticRgnIndirect(const RECT* r) {
  if (!r) return nullptr;
  return CreateEllipticRgn(r->left, r->top, r->right, r->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  return NewRegion(RegionData::RoundRect(left, top, right, bottom, width, height));
}

HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode) {
  if (!points || !counts || polygons < 1 || (fillMode != ALTERNATE && fillMode != WINDING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A polygon needs at least two points here. All counts are checked before the points are read,
  // so a bad one leaves no region behind.
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 2) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  return NewRegion(RegionData::Polygons(points, counts, polygons, fillMode));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  // The count parameter itself serves as the array of one entry, and the checks are those of the
  // call for several polygons.
  return CreatePolyPolygonRgn(points, &count, 1, fillMode);
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
  ZYL_GDI_LOCK;
  auto r = FindRegion(handle);
  if (!r) return FALSE;
  // The data is replaced inside the existing object, so the handle stays valid.
  r->data = RegionData::Rect(left, top, right, bottom);
  return TRUE;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  ZYL_GDI_LOCK;
  auto d = FindRegion(dest), a = FindRegion(src1);
  // A copy ignores src2, which may then be null or stale; the first source stands in for it to
  // pass the check below.
  auto b = mode == RGN_COPY ? a : FindRegion(src2);
  if (!d || !a || !b || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  // Combine builds a new region before the assignment, so dest may be the same handle as either
  // source.
  d->data = RegionData::Combine(a->data, b->data, mode);
  return d->data.Kind();
}

BOOL EqualRgn(HRGN a, HRGN b) {
  ZYL_GDI_LOCK;
  auto ra = FindRegion(a), rb = FindRegion(b);
  // ERROR is zero, the same as FALSE: a bad handle reads as "not equal".
  if (!ra || !rb) return ERROR;
  return ra->data == rb->data;
}

BOOL PtInRegion(HRGN handle, int x, int y) {
  ZYL_GDI_LOCK;
  auto r = FindRegion(handle);
  return r && r->data.Contains(x, y);
}

BOOL RectInRegion(HRGN handle, const RECT* rect) {
  ZYL_GDI_LOCK;
  auto r = FindRegion(handle);
  return r && rect && r->data.Intersects(*rect);
}

int OffsetRgn(HRGN handle, int dx, int dy) {
  ZYL_GDI_LOCK;
  auto r = FindRegion(handle);
  if (!r) return ERROR;
  r->data.Offset(dx, dy);
  return r->data.Kind();
}

int GetRgnBox(HRGN handle, LPRECT box) {
  ZYL_GDI_LOCK;
  auto r = FindRegion(handle);
  if (!r || !box) return ERROR;
  *box = r->data.Box();
  return r->data.Kind();
}

// Called twice as a rule: without a buffer it returns the size needed, then it fills one of that
// size. Three rectangles need the header of 32 bytes and 3 * 16 bytes, 80 in all. A buffer that is
// too small gets nothing and the result is 0.
DWORD GetRegionData(HRGN handle, DWORD size, LPRGNDATA data) {
  ZYL_GDI_LOCK;
  auto r = FindRegion(handle);
  if (!r) return 0;
  std::vector<RECT> rects = r->data.Rects();
  DWORD needed = DWORD(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  if (!data) return needed;
  if (size < needed) return 0;
  data->rdh = {sizeof(RGNDATAHEADER), RDH_RECTANGLES, DWORD(rects.size()), DWORD(rects.size() * sizeof(RECT)),
               r->data.Box()};
  if (!rects.empty()) std::memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
  return needed;
}

int ExtSelectClipRgn(HDC handle, HRGN regionHandle, int mode) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc) return ERROR;
  DcState& s = dc->state;
  if (!regionHandle) {
    // A null region is allowed only with RGN_COPY, where it takes the clip away.
    if (mode != RGN_COPY) return ERROR;
    s.clip.reset();
    return SIMPLEREGION;
  }
  auto r = FindRegion(regionHandle);
  if (!r) return ERROR;
  if (mode == RGN_COPY) {
    // The context gets its own copy, so changing or deleting the region afterwards leaves the clip
    // alone.
    s.clip = r->data;
  } else {
    // With no clip selected the other operand is the whole plane, so that RGN_DIFF, for instance,
    // leaves all but the region.
    s.clip = RegionData::Combine(s.clip ? *s.clip : Everything(), r->data, mode);
  }
  return ClipResult(*dc);
}

int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc) return ERROR;
  // The arguments are logical while the clip is kept in device units; ExtSelectClipRgn, by
  // contrast, takes its region's coordinates as they are.
  RECT d = ToDeviceRect(dc->state, {left, top, right, bottom});
  RegionData rect = RegionData::Rect(d.left, d.top, d.right, d.bottom);
  dc->state.clip = dc->state.clip ? dc->state.clip->Intersect(rect) : rect;
  return ClipResult(*dc);
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc) return ERROR;
  RECT d = ToDeviceRect(dc->state, {left, top, right, bottom});
  RegionData rect = RegionData::Rect(d.left, d.top, d.right, d.bottom);
  // Cutting from an unset clip starts from the whole plane, and the result is stored as a real
  // clip from then on.
  dc->state.clip = (dc->state.clip ? *dc->state.clip : Everything()).Subtract(rect);
  return ClipResult(*dc);
}

int OffsetClipRgn(HDC handle, int dx, int dy) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc) return ERROR;
  // The distances are scaled as a width and a height, not mapped as a point, so the origins play
  // no part. An unset clip stays unset.
  if (dc->state.clip) dc->state.clip->Offset(ToDeviceWidth(dc->state, dx), ToDeviceHeight(dc->state, dy));
  return ClipResult(*dc);
}

int GetClipBox(HDC handle, LPRECT rect) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || !rect) return ERROR;
  // A printer page's pixels need not exist to say where it may be drawn.
  const bool drawable = dc->kind == DcKind::printer ? dc->pageOpen : dc->Target() != nullptr;
  // Where nothing can be drawn, the selected clip alone is reported, or an empty region if there
  // is none.
  RegionData area = drawable ? dc->DrawableArea() : dc->state.clip.value_or(RegionData());
  RECT box = area.Box();
  // The mapping may turn an axis round, so the two converted corners are sorted again below.
  POINT a = ToLogical(dc->state, {box.left, box.top}), b = ToLogical(dc->state, {box.right, box.bottom});
  *rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return area.Kind();
}

int GetClipRgn(HDC handle, HRGN regionHandle) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  auto r = FindRegion(regionHandle);
  if (!dc || !r) return -1;
  // The three results differ: -1 for a bad handle, 0 for no clip with the region left untouched, 1
  // for a clip copied into it.
  if (!dc->state.clip) return 0;
  r->data = *dc->state.clip;
  return 1;
}

BOOL PtVisible(HDC handle, int x, int y) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  POINT p = ToDevice(dc->state, {x, y});
  // The test uses the whole drawable area and not just the selected clip.
  return dc->DrawableArea().Contains(p.x, p.y);
}

BOOL RectVisible(HDC handle, const RECT* rect) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || !rect) return FALSE;
  return dc->DrawableArea().Intersects(ToDeviceRect(dc->state, *rect));
}
