// Shape paths of the "WARP" resources and their byte layout.
//
// Every value is big-endian. A numbered resource starts with a header:
//   u16 first value   1 when every path is made of lines only, 2 when a path uses curves
//   u16 second value  text placement code, 1 to 5 (1 throughout the headline warps)
//   u32 reserved      0
// The named resources ("PATH_SHAPE_...") have no header. Then:
//   u16 record count n, and n records of 28 bytes:
//   u8 operator ('M' move, 'L' line, 'B' cubic Bezier, 'C' close, 'E' end), u8 path
//   (0, 1 or 2), u16 reserved 0, then three points of two i32 each in 16.16 fixed
//   point: 'M' and 'L' use point 1, 'B' uses points 1 and 2 as control points and
//   point 3 as its end, 'C' and 'E' none (unused points are 0).
// The records of one path are contiguous and end with that path's 'E'. A reader
// hands the paths present to its output pairs in increasing path order:
//   headline warps (14108 ... 14199): 0 the outline (envelope), 1 the first warp path
//     (top edge; left edge of a vertical warp), 2 the second (bottom; right); the two
//     warp paths run left to right (top to bottom for a vertical warp);
//   word balloons (15034 ... 15048): 1 the text flow area, 2 the outline;
//   the more-text arrow (15299): 1 only.
// Every coordinate lies in the box 0 to 5 in x and y.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shapegen {

struct Point {
  double x, y;
};

struct Record {
  char op;
  uint8_t path;
  Point p1, p2, p3;
};

class PathBuilder {
 public:
  explicit PathBuilder(uint8_t path) : path_(path) {}

  void MoveTo(Point p);
  void LineTo(Point p);
  void BezierTo(Point c1, Point c2, Point end);
  void Close();
  // Appends the records with the closing 'E'.
  void AppendTo(std::vector<Record>& records) const;

  // A smooth curve through f(t) for t from t0 to t1, in the given number of Beziers
  // whose tangents follow f (a move to f(t0) first when move is set).
  template <typename F>
  void Curve(F f, double t0, double t1, int segments, bool move);
  // An elliptical arc about the centre from angle a0 to a1 (radians, y downward).
  void Arc(Point centre, double rx, double ry, double a0, double a1, bool move);

  bool UsesCurves() const { return curves_; }

 private:
  uint8_t path_;
  bool curves_ = false;
  std::vector<Record> records_;
};

template <typename F>
void PathBuilder::Curve(F f, double t0, double t1, int segments, bool move) {
  const double h = 1e-4;
  auto derivative = [&](double t) {
    Point a = f(t - h), b = f(t + h);
    return Point{(b.x - a.x) / (2 * h), (b.y - a.y) / (2 * h)};
  };
  if (move) MoveTo(f(t0));
  for (int i = 0; i < segments; ++i) {
    double a = t0 + (t1 - t0) * i / segments, b = t0 + (t1 - t0) * (i + 1) / segments;
    double third = (b - a) / 3;
    Point pa = f(a), pb = f(b), da = derivative(a), db = derivative(b);
    BezierTo({pa.x + da.x * third, pa.y + da.y * third}, {pb.x - db.x * third, pb.y - db.y * third}, pb);
  }
}

struct WarpResource {
  std::string name;  // the file name stem: the id, or the resource name
  bool header;
  uint16_t first, second;
  std::vector<Record> records;
};

std::vector<WarpResource> HeadlineWarps();
std::vector<WarpResource> WordBalloons();
WarpResource MoreTextArrow();
std::vector<WarpResource> NamedShapes();

std::vector<uint8_t> Encode(const WarpResource& resource);

// The follow paths of the "ARCS" resources (14100 + shape id): `count` points along
// an arc from (0, 0) up to `height` at the middle and back to (5, 0).
struct ArcSpec {
  int id, count;
  double height;
};
const std::vector<ArcSpec>& FollowPathArcs();
// Point `i` of the arc.
Point ArcPoint(const ArcSpec& arc, int i);

}  // namespace shapegen
