// Painting device pixels of a region through a mix mode. On 32-bit surfaces whole
// spans are painted at once (pixman fills copies of a solid colour); other depths
// take the pixel loop. Both give the same pixels.
#include <pixman.h>

#include <algorithm>
#include <vector>

#include "gdi_internal.h"

namespace win::gdi {
namespace {

// A binary mix as a branch-free expression of its truth table.
struct Mix {
  explicit Mix(int rop2) {
    const uint32_t table = uint32_t(rop2 - 1) & 0xF;
    for (int i = 0; i < 4; ++i) terms[i] = (table >> i) & 1 ? ~0u : 0u;
  }
  uint32_t operator()(uint32_t pen, uint32_t dest) const {
    return (~pen & ~dest & terms[0]) | (~pen & dest & terms[1]) | (pen & ~dest & terms[2]) | (pen & dest & terms[3]);
  }
  uint32_t terms[4];
};

uint32_t* Row32(const Dc& dc, const Surface& s, int y) {
  return reinterpret_cast<uint32_t*>(s.Row(y + dc.origin.y)) + dc.origin.x;
}

// A solid colour copied into a band: one fill of all its rows per span. A bottom-up
// surface is a top-down one read from its last row.
void FillBand32(const Dc& dc, Surface& s, const Band& band, uint32_t raw) {
  const int rows = band.y1 - band.y0;
  const int top = s.bottomUp ? s.height - (band.y1 + dc.origin.y) : band.y0 + dc.origin.y;
  for (const Span& span : band.spans) {
    if (pixman_fill(reinterpret_cast<uint32_t*>(s.bits), s.stride / 4, 32, span.x0 + dc.origin.x, top,
                    span.x1 - span.x0, rows, raw))
      continue;
    for (int y = band.y0; y < band.y1; ++y) std::fill_n(Row32(dc, s, y) + span.x0, span.x1 - span.x0, raw);
  }
}

void PaintRows32(Dc& dc, Surface& s, const RegionData& clipped, int rop2, const BrushSampler& brush) {
  uint32_t solid = 0;
  const bool isSolid = brush.Solid(solid);
  if (isSolid && rop2 == R2_COPYPEN) {
    for (const Band& band : clipped.Bands()) FillBand32(dc, s, band, solid);
    return;
  }
  const Mix mix(rop2);
  const RECT box = clipped.Box();
  std::vector<uint32_t> pens(isSolid ? 0 : size_t(box.right - box.left));
  std::vector<uint8_t> painted(pens.size());
  for (const Band& band : clipped.Bands()) {
    for (int y = band.y0; y < band.y1; ++y) {
      uint32_t* row = Row32(dc, s, y);
      for (const Span& span : band.spans) {
        uint32_t* out = row + span.x0;
        const int n = span.x1 - span.x0;
        if (isSolid) {
          for (int i = 0; i < n; ++i) out[i] = mix(solid, out[i]);
          continue;
        }
        brush.SampleRow(span.x0, y, n, pens.data(), painted.data());
        for (int i = 0; i < n; ++i) {
          if (!painted[size_t(i)]) continue;
          out[i] = rop2 == R2_COPYPEN ? pens[size_t(i)] : mix(pens[size_t(i)], out[i]);
        }
      }
    }
  }
}

void PaintPixels(Dc& dc, Surface& s, const RegionData& clipped, int rop2, const BrushSampler& brush) {
  const uint32_t mask = s.RawMask();
  for (const Band& band : clipped.Bands()) {
    for (int y = band.y0; y < band.y1; ++y) {
      for (const Span& span : band.spans) {
        for (int x = span.x0; x < span.x1; ++x) {
          uint32_t raw;
          if (!brush.Sample(x, y, raw)) continue;
          const int sx = x + dc.origin.x, sy = y + dc.origin.y;
          const uint32_t out = rop2 == R2_COPYPEN ? raw : ApplyRop2(rop2, raw, s.Get(sx, sy));
          s.Set(sx, sy, out & mask);
        }
      }
    }
  }
}

}  // namespace

void PaintPixel(Dc& dc, const RegionData& area, int x, int y, int rop2, uint32_t raw) {
  if (!area.Contains(x, y)) return;
  NotePixels(dc);
  Surface* s = dc.Target();
  int sx = x + dc.origin.x, sy = y + dc.origin.y;
  s->Set(sx, sy, ApplyRop2(rop2, raw, s->Get(sx, sy)) & s->RawMask());
}

void PaintRegion(Dc& dc, const RegionData& shape, int rop2, const BrushSampler& brush) {
  Surface* s = dc.Target();
  if (!s || brush.Hollow()) return;
  NotePixels(dc);
  const RegionData clipped = shape.Intersect(dc.DrawableArea());
  if (clipped.Empty()) return;
  if (s->bpp == 32) {
    PaintRows32(dc, *s, clipped, rop2, brush);
  } else {
    PaintPixels(dc, *s, clipped, rop2, brush);
  }
}

void PaintRegionSolid(Dc& dc, const RegionData& shape, int rop2, uint32_t raw) {
  Surface* s = dc.Target();
  if (!s) return;
  PaintRegion(dc, shape, rop2, BrushSampler::OfRaw(*s, raw));
}

}  // namespace win::gdi
