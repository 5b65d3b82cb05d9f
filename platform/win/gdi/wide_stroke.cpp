// A wide stroke as convex pieces (segment bodies, joins, caps), each giving at most
// one span a row; the spans of a row are merged.
#include "wide_stroke.h"

#include <algorithm>
#include <cmath>

namespace win::gdi {
namespace {

struct Vec {
  double x, y;
  Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
  Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
  Vec operator*(double k) const { return {x * k, y * k}; }
  bool operator==(const Vec&) const = default;
};

double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
Vec Unit(Vec v) { return v * (1 / std::hypot(v.x, v.y)); }

// The spans of the pieces within a box of rows and columns, gathered in one list and
// handed over row by row, each row's spans merged.
class SpanRows {
 public:
  explicit SpanRows(const RECT& box) : box_(box) {}

  // The rows whose centres lie in [y0, y1), within the box.
  void RowRange(double y0, double y1, int& first, int& last) const {
    first = int(std::max<double>(std::ceil(y0 - 0.5), box_.top));
    last = int(std::min<double>(std::ceil(y1 - 0.5), box_.bottom));
  }

  // The pixels of row y whose centres lie in [xl, xr).
  void Add(int y, double xl, double xr) {
    const double a = std::max<double>(std::ceil(xl - 0.5), box_.left);
    const double b = std::min<double>(std::ceil(xr - 0.5), box_.right);
    if (a < b) pieces_.push_back({y, {int(a), int(b)}});
  }

  void Emit(const SpanRowSink& sink) {
    // Sorted by row (counting them first), then within each row by left end.
    const size_t rows = size_t(box_.bottom - box_.top);
    std::vector<size_t> starts(rows + 1, 0);
    for (const Piece& piece : pieces_) ++starts[size_t(piece.y - box_.top) + 1];
    for (size_t i = 0; i < rows; ++i) starts[i + 1] += starts[i];
    std::vector<Span> sorted(pieces_.size());
    std::vector<size_t> fill(starts.begin(), starts.end() - 1);
    for (const Piece& piece : pieces_) sorted[fill[size_t(piece.y - box_.top)]++] = piece.span;
    std::vector<Span> row;
    for (size_t i = 0; i < rows; ++i) {
      if (starts[i] == starts[i + 1]) continue;
      const auto begin = sorted.begin() + long(starts[i]), end = sorted.begin() + long(starts[i + 1]);
      std::sort(begin, end, [](const Span& a, const Span& b) { return a.x0 < b.x0; });
      row.assign(1, *begin);
      for (auto span = begin + 1; span != end; ++span) {
        if (span->x0 <= row.back().x1) {
          row.back().x1 = std::max(row.back().x1, span->x1);
        } else {
          row.push_back(*span);
        }
      }
      sink(box_.top + int(i), row);
    }
  }

 private:
  struct Piece {
    int y;
    Span span;
  };
  RECT box_;
  std::vector<Piece> pieces_;
};

void AddConvex(SpanRows& rows, std::initializer_list<Vec> corners) {
  const Vec* v = corners.begin();
  const size_t n = corners.size();
  double top = v[0].y, bottom = v[0].y;
  for (size_t i = 1; i < n; ++i) {
    top = std::min(top, v[i].y);
    bottom = std::max(bottom, v[i].y);
  }
  int first, last;
  rows.RowRange(top, bottom, first, last);
  for (int y = first; y < last; ++y) {
    const double yc = y + 0.5;
    double xl = HUGE_VAL, xr = -HUGE_VAL;
    int crossings = 0;
    for (size_t i = 0; i < n; ++i) {
      const Vec a = v[i], b = v[(i + 1) % n];
      if (yc < std::min(a.y, b.y) || yc >= std::max(a.y, b.y)) continue;
      const double x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
      xl = std::min(xl, x);
      xr = std::max(xr, x);
      ++crossings;
    }
    if (crossings >= 2) rows.Add(y, xl, xr);
  }
}

void AddDisc(SpanRows& rows, Vec c, double r) {
  int first, last;
  rows.RowRange(c.y - r, c.y + r, first, last);
  for (int y = first; y < last; ++y) {
    const double dy = y + 0.5 - c.y, h2 = r * r - dy * dy;
    if (h2 <= 0) continue;
    const double half = std::sqrt(h2);
    rows.Add(y, c.x - half, c.x + half);
  }
}

// The piece at vertex v between a segment running along d1 and the next along d2.
void AddJoin(SpanRows& rows, const StrokeShape& shape, Vec v, Vec d1, Vec d2, double r) {
  const double turn = Cross(d1, d2);
  if (std::fabs(turn) < 1e-12 && Dot(d1, d2) > 0) return;  // straight on
  if (shape.join != PS_JOIN_BEVEL && shape.join != PS_JOIN_MITER) {
    AddDisc(rows, v, r);
    return;
  }
  // The sides of the two bodies on the outside of the turn.
  const double side = turn > 0 ? -r : r;
  const Vec o1{-d1.y * side, d1.x * side}, o2{-d2.y * side, d2.x * side};
  if (shape.join == PS_JOIN_MITER) {
    const Vec m = o1 + o2;
    const double along = Dot(m, o1);
    if (along > 1e-12) {
      const Vec tip = m * (r * r / along);
      if (std::hypot(tip.x, tip.y) <= shape.miterLimit * r) {
        AddConvex(rows, {v, v + o1, v + tip, v + o2});
        return;
      }
    }
  }
  AddConvex(rows, {v, v + o1, v + o2});
}

}  // namespace

void WideStroke(const std::vector<POINT>& points, bool closed, const StrokeShape& shape, const RECT& limit,
                const SpanRowSink& sink) {
  std::vector<Vec> p;
  for (const POINT& point : points) {
    const Vec v{point.x + 0.5, point.y + 0.5};
    if (p.empty() || !(v == p.back())) p.push_back(v);
  }
  if (p.empty()) return;
  if (closed && p.size() > 1 && p.front() == p.back()) p.pop_back();
  const double r = shape.width / 2.0;
  // Only the rows and columns the pieces can reach.
  const double reach = r * std::max(shape.miterLimit, 1.5) + 2;
  double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec& v : p) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  const RECT box{LONG(std::max<double>(limit.left, std::floor(minX - reach))),
                 LONG(std::max<double>(limit.top, std::floor(minY - reach))),
                 LONG(std::min<double>(limit.right, std::ceil(maxX + reach))),
                 LONG(std::min<double>(limit.bottom, std::ceil(maxY + reach)))};
  if (box.left >= box.right || box.top >= box.bottom) return;
  SpanRows rows(box);
  const size_t n = p.size();
  if (n == 1) {
    // A dot: round or square ends draw it, flat ones nothing.
    const Vec v = p[0];
    if (shape.cap == PS_ENDCAP_SQUARE) {
      AddConvex(rows, {v + Vec{-r, -r}, v + Vec{r, -r}, v + Vec{r, r}, v + Vec{-r, r}});
    } else if (shape.cap != PS_ENDCAP_FLAT) {
      AddDisc(rows, v, r);
    }
    rows.Emit(sink);
    return;
  }
  const size_t segments = closed ? n : n - 1;
  std::vector<Vec> directions(segments);
  for (size_t i = 0; i < segments; ++i) directions[i] = Unit(p[(i + 1) % n] - p[i]);
  for (size_t i = 0; i < segments; ++i) {
    const Vec d = directions[i], normal{-d.y * r, d.x * r};
    Vec a = p[i], b = p[(i + 1) % n];
    if (!closed && shape.cap == PS_ENDCAP_SQUARE) {
      if (i == 0) a = a - d * r;
      if (i + 1 == segments) b = b + d * r;
    }
    AddConvex(rows, {a + normal, b + normal, b - normal, a - normal});
  }
  for (size_t k = closed ? 0 : 1; k < (closed ? n : n - 1); ++k)
    AddJoin(rows, shape, p[k], directions[(k + segments - 1) % segments], directions[k % segments], r);
  if (!closed && shape.cap != PS_ENDCAP_SQUARE && shape.cap != PS_ENDCAP_FLAT) {
    AddDisc(rows, p.front(), r);
    AddDisc(rows, p.back(), r);
  }
  rows.Emit(sink);
}

}  // namespace win::gdi
