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

// A solid colour copied into one span of row y: pixman's fill for all but short runs.
void FillSpan32(const Dc& dc, Surface& s, int y, const Span& span, uint32_t raw) {
  const int n = span.x1 - span.x0;
  const int top = s.bottomUp ? s.height - 1 - (y + dc.origin.y) : y + dc.origin.y;
  if (n < 16 ||
      !pixman_fill(reinterpret_cast<uint32_t*>(s.bits), s.stride / 4, 32, span.x0 + dc.origin.x, top, n, 1, raw))
    std::fill_n(Row32(dc, s, y) + span.x0, n, raw);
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

// Rows of spans painted through a mix on a 32-bit surface.
class RowPainter32 {
 public:
  RowPainter32(Dc& dc, Surface& s, int rop2, const BrushSampler& brush, int widest)
      : dc_(dc), s_(s), rop2_(rop2), brush_(brush), mix_(rop2) {
    isSolid_ = brush.Solid(solid_);
    if (!isSolid_) {
      pens_.resize(size_t(std::max(widest, 0)));
      painted_.resize(pens_.size());
    }
  }

  void Row(int y, const Span* begin, const Span* end) {
    uint32_t* row = Row32(dc_, s_, y);
    for (const Span* span = begin; span != end; ++span) {
      uint32_t* out = row + span->x0;
      const int n = span->x1 - span->x0;
      if (isSolid_ && rop2_ == R2_COPYPEN) {
        FillSpan32(dc_, s_, y, *span, solid_);
      } else if (isSolid_) {
        for (int i = 0; i < n; ++i) out[i] = mix_(solid_, out[i]);
      } else {
        brush_.SampleRow(span->x0, y, n, pens_.data(), painted_.data());
        for (int i = 0; i < n; ++i) {
          if (!painted_[size_t(i)]) continue;
          out[i] = rop2_ == R2_COPYPEN ? pens_[size_t(i)] : mix_(pens_[size_t(i)], out[i]);
        }
      }
    }
  }

  void Region(const RegionData& clipped) {
    for (const Band& band : clipped.Bands()) {
      if (isSolid_ && rop2_ == R2_COPYPEN) {
        FillBand32(dc_, s_, band, solid_);
        continue;
      }
      for (int y = band.y0; y < band.y1; ++y) Row(y, band.spans.data(), band.spans.data() + band.spans.size());
    }
  }

 private:
  Dc& dc_;
  Surface& s_;
  int rop2_;
  const BrushSampler& brush_;
  Mix mix_;
  bool isSolid_ = false;
  uint32_t solid_ = 0;
  std::vector<uint32_t> pens_;
  std::vector<uint8_t> painted_;
};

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
    const RECT box = clipped.Box();
    RowPainter32(dc, *s, rop2, brush, box.right - box.left).Region(clipped);
  } else {
    PaintPixels(dc, *s, clipped, rop2, brush);
  }
}

void PaintRows(Dc& dc, const std::function<void(const SpanRowSink&)>& rows, int rop2, const BrushSampler& brush) {
  Surface* s = dc.Target();
  if (!s || brush.Hollow()) return;
  const RegionData area = dc.DrawableArea();
  if (s->bpp != 32 || area.Kind() != SIMPLEREGION) {
    RegionData shape;
    rows([&shape](int y, const std::vector<Span>& spans) { shape.AppendRow(y, spans); });
    PaintRegion(dc, shape, rop2, brush);
    return;
  }
  // Within one rectangle each row is cut to its sides and painted as it comes.
  NotePixels(dc);
  const RECT box = area.Box();
  RowPainter32 painter(dc, *s, rop2, brush, box.right - box.left);
  std::vector<Span> cut;
  rows([&](int y, const std::vector<Span>& spans) {
    if (y < box.top || y >= box.bottom) return;
    cut.clear();
    for (const Span& span : spans) {
      const Span inside{std::max<int>(span.x0, box.left), std::min<int>(span.x1, box.right)};
      if (inside.x0 < inside.x1) cut.push_back(inside);
    }
    painter.Row(y, cut.data(), cut.data() + cut.size());
  });
}

void PaintRegionSolid(Dc& dc, const RegionData& shape, int rop2, uint32_t raw) {
  Surface* s = dc.Target();
  if (!s) return;
  PaintRegion(dc, shape, rop2, BrushSampler::OfRaw(*s, raw));
}

}  // namespace win::gdi
