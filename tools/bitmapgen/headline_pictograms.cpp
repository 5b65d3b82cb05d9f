// The headline editor's button faces and the headline shape pictures: the text styles,
// the justifications, the plain and the stretched shape, and each follow path and warp
// drawn from the shape data the headline resources hold.
#include "font.h"
#include "pictogram_box.h"
#include "../shapegen/warp_shapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace bitmapgen {

namespace {

using shapegen::Point;

// Lines of text of different lengths, placed as the justification puts them.
Drawing Justified(int justification) {
  return [justification](const Box& b) {
    const int lengths[4] = {70, 50, 80, 40};
    for (int i = 0; i < 4; ++i) {
      int length = justification == 3 ? 80 : lengths[i];
      int left = justification == 0 || justification == 3 ? 10 : justification == 2 ? 90 - length : 50 - length / 2;
      int y = 20 + i * 20;
      b.Line(left, y, left + length, y);
      b.Line(left, y + 1, left + length, y + 1);
    }
  };
}

// The shape data's box (0 to 5, y down) onto the drawing's hundredths, with a margin.
int U(double value) { return static_cast<int>(std::lround(10 + value * 16)); }

// Polylines through a warp path's records, Beziers flattened.
std::vector<Point> Flatten(const std::vector<shapegen::Record>& records, uint8_t path) {
  std::vector<Point> points;
  for (const shapegen::Record& r : records) {
    if (r.path != path) continue;
    if (r.op == 'M' || r.op == 'L') {
      points.push_back(r.p1);
    } else if (r.op == 'B' && !points.empty()) {
      const Point p0 = points.back();
      for (int step = 1; step <= 8; ++step) {
        const double t = step / 8.0, s = 1 - t;
        points.push_back({s * s * s * p0.x + 3 * s * s * t * r.p1.x + 3 * s * t * t * r.p2.x + t * t * t * r.p3.x,
                          s * s * s * p0.y + 3 * s * s * t * r.p1.y + 3 * s * t * t * r.p2.y + t * t * t * r.p3.y});
      }
    }
  }
  return points;
}

void Polyline(const Box& b, const std::vector<Point>& points, uint8_t colour) {
  for (size_t i = 1; i < points.size(); ++i)
    b.Line(U(points[i - 1].x), U(points[i - 1].y), U(points[i].x), U(points[i].y), colour);
}

// Both paths stretched together over the whole box.
void Stretch(std::vector<Point>& first, std::vector<Point>& second) {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const auto* path : {&first, &second})
    for (const Point& p : *path) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
  if (right <= left || bottom <= top) return;
  for (auto* path : {&first, &second})
    for (Point& p : *path) p = {(p.x - left) * 5 / (right - left), (p.y - top) * 5 / (bottom - top)};
}

// The two warp edges with the letters' strokes between them.
Drawing Warp(std::vector<Point> first, std::vector<Point> second) {
  Stretch(first, second);
  return [first, second](const Box& b) {
    Polyline(b, first, kDarkBlue);
    Polyline(b, second, kDarkBlue);
    const size_t n = std::min(first.size(), second.size());
    for (size_t i = 0; n > 1 && i < n; i += std::max<size_t>(1, n / 6))
      b.Line(U(first[i].x), U(first[i].y), U(second[i].x), U(second[i].y), kRed);
  };
}

// The follow path's curve (y up in the data) with letters standing on it.
Drawing FollowPath(const shapegen::ArcSpec& arc) {
  return [arc](const Box& b) {
    std::vector<Point> points;
    for (int i = 0; i <= 20; ++i) {
      const double x = 5.0 * i / 20;
      points.push_back({x, 4.0 - arc.height * std::sin(3.14159265358979 * x / 5.0)});
    }
    Polyline(b, points, kDarkBlue);
    for (int i = 2; i <= 18; i += 4) b.Line(U(points[i].x), U(points[i].y), U(points[i].x), U(points[i].y - 0.9), kRed);
  };
}

}  // namespace

const std::map<std::string, Drawing>& HeadlineDrawings() {
  static const std::map<std::string, Drawing> drawings = [] {
    std::map<std::string, Drawing> d;
    d["bold"] = [](const Box& b) {
      // A heavy capital B in blocks.
      b.Fill(22, 12, 42, 88, kBlack);
      b.Fill(22, 12, 66, 28, kBlack);
      b.Fill(22, 42, 68, 58, kBlack);
      b.Fill(22, 72, 72, 88, kBlack);
      b.Fill(58, 18, 74, 50, kBlack);
      b.Fill(60, 50, 80, 84, kBlack);
    };
    d["italic"] = [](const Box& b) {
      b.Line(60, 15, 40, 85);
      b.Line(61, 15, 41, 85);
      b.Line(48, 15, 72, 15);
      b.Line(28, 85, 52, 85);
    };
    d["underline"] = [](const Box& b) {
      DrawLabel(b.image, "U", b.X(15), b.Y(5), b.S(70), b.S(70), kBlack);
      b.Line(15, 88, 85, 88);
    };
    const char* justifications[4] = {"justifyleft", "justifycentre", "justifyright", "justifyfull"};
    for (int i = 0; i < 4; ++i) d[justifications[i]] = Justified(i);
    d["warp1"] = Warp({{0, 1}, {5, 1}}, {{0, 4}, {5, 4}});
    // The plain shape with its letters stretched to fill it.
    d["distort"] = [](const Box& b) {
      b.Line(10, 10, 90, 10, kDarkBlue);
      b.Line(10, 90, 90, 90, kDarkBlue);
      for (int x = 14; x <= 86; x += 12) b.Fill(x, 12, x + 6, 88, kRed);
    };
    for (const shapegen::WarpResource& warp : shapegen::HeadlineWarps())
      d["warp" + std::to_string(std::stoi(warp.name) - 14100)] =
          Warp(Flatten(warp.records, 1), Flatten(warp.records, 2));
    for (const shapegen::ArcSpec& arc : shapegen::FollowPathArcs())
      d["followpath" + std::to_string(arc.id - 14100)] = FollowPath(arc);
    return d;
  }();
  return drawings;
}

}  // namespace bitmapgen
