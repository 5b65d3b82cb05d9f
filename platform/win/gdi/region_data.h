// Regions as y-x bands: rows [y0, y1) that share one sorted list of disjoint spans
// [x0, x1). Bands are sorted, never empty and never touch an equal neighbour, so two
// equal regions have equal band lists.
#pragma once

#include <functional>
#include <vector>

#include "win/gdi.h"

namespace win::gdi {

struct Span {
  int x0;
  int x1;
  bool operator==(const Span&) const = default;
};

struct Band {
  int y0;
  int y1;
  std::vector<Span> spans;
};

// Takes the spans of row y, rows coming from top to bottom.
using SpanRowSink = std::function<void(int y, const std::vector<Span>& spans)>;

class RegionData {
 public:
  static RegionData Rect(int left, int top, int right, int bottom);
  // Row i of `rows` lies at y0 + i; each row's spans sorted and disjoint.
  static RegionData FromRows(int y0, const std::vector<std::vector<Span>>& rows);
  // Pixels whose centres satisfy `inside`, searched within the box.
  static RegionData FromPredicate(int left, int top, int right, int bottom,
                                  const std::function<bool(double, double)>& inside);
  // Pixels whose centres lie inside the polygons (ALTERNATE or WINDING).
  static RegionData Polygons(const POINT* points, const int* counts, int polygons, int fillMode);
  // The same pixels row by row, top to bottom: row(y, spans) with the spans sorted and
  // disjoint (possibly none).
  static void PolygonRows(const POINT* points, const int* counts, int polygons, int fillMode, const SpanRowSink& row);
  static RegionData Ellipse(int left, int top, int right, int bottom);
  static RegionData RoundRect(int left, int top, int right, int bottom, int width, int height);
  static RegionData Combine(const RegionData& a, const RegionData& b, int mode);

  // Adds row y below every row the region has; its spans sorted and disjoint.
  void AppendRow(int y, const std::vector<Span>& spans) { Append(y, y + 1, spans); }

  bool Empty() const { return bands_.empty(); }
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& rect) const;
  RECT Box() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Kind() const;
  void Offset(int dx, int dy);
  std::vector<RECT> Rects() const;
  // The pixels of the region with no 4-neighbour outside it, `times` times over.
  RegionData Eroded(int times) const;
  RegionData Intersect(const RegionData& other) const { return Combine(*this, other, RGN_AND); }
  RegionData Subtract(const RegionData& other) const { return Combine(*this, other, RGN_DIFF); }
  const std::vector<Band>& Bands() const { return bands_; }
  bool operator==(const RegionData& other) const;

 private:
  // `rect` is one rectangle.
  static RegionData CutToRect(const RegionData& rect, const RegionData& region);
  void Append(int y0, int y1, std::vector<Span> spans);
  std::vector<Band> bands_;
};

}  // namespace win::gdi
