// RPath: a vector path in local units as an operator list and a point list.
//
// Operator list (EPathOperator): kMoveTo starts a figure at the next point; kLine,
// kBezier and kSpline are followed in the list by their segment count n and take n,
// 3n and 2n points; kClose closes the figure; kEnd ends the path. A spline segment
// (a, b) is the quadratic curve from the current point that passes through a and ends
// at b, so a spline run passes through every one of its points.
//
// The path size is the size the path was drawn for; rendering at another size scales
// the path by (size / path size) before the transform. Until it is set it is the size
// from the origin to the bounds' right and bottom.
//
// Rendering choices: curves are flattened to within a quarter of a device pixel;
// fills use the alternate rule and close every figure; the pen draws closed figures
// closed and open ones open.
#pragma once

#include <cstdint>
#include <vector>

#include "EPathOperator.h"
#include "R2dTransform.h"
#include "RColor.h"
#include "RRect.h"

class RArchive;
class RDrawingSurface;
class RSingleGraphic;

// How a path is drawn: the graphic model's fill methods.
enum YFillMethod : int16_t { kStroked = 0, kFilled = 1, kFilledAndStroked = 2 };

// Where PointOnPath measures from.
enum EPathPosition { kByFraction, kByLength };

class RPath {
 public:
  RPath() = default;
  // A copy with every point through the transform.
  RPath(const RPath& path, const R2dTransform& transform);

  // Each Define replaces the path and answers false, leaving the path undefined, for
  // input that does not form a path.
  // An operator list and its points (RArray-like or plain arrays); a list without
  // kEnd gets one.
  bool Define(const std::vector<EPathOperator>& operators, const std::vector<RIntPoint>& points);
  bool Define(const std::vector<EPathOperator>& operators, const std::vector<RRealPoint>& points);
  bool Define(const EPathOperator* operators, int operatorCount, const RRealPoint* points, int pointCount);
  // A closed rectangle, clockwise on screen from the top-left corner; the path size
  // is the rectangle's size.
  bool Define(const RIntRect& rect);
  bool Define(const RRealRect& rect);
  // Polylines: the points split evenly into `figures` figures (at least 2 points each).
  bool Define(const RIntPoint* points, int count, int figures, bool closed);
  // Arcs through every three points: points 0-1-2 make the first arc, 2-3-4 the next,
  // and so on, in `figures` figures of an odd count each. Three points on one line
  // give two lines.
  bool DefineFromArcs(const RIntPoint* points, int count, int figures);
  // Appends an operator list with its points as figures after the path's own.
  bool MergePoints(const std::vector<EPathOperator>& operators, const std::vector<RRealPoint>& points);
  void Undefine();

  bool IsDefined() const { return !fOperators.empty(); }
  // True when the path has no segment to draw.
  bool IsEmpty() const;
  bool UsesBeziers() const;
  bool UsesSplines() const;

  const std::vector<EPathOperator>& GetOperators() const { return fOperators; }
  const std::vector<RRealPoint>& GetPoints() const { return fPoints; }

  void SetPathSize(const RRealSize& size) { fPathSize = size; }
  RRealSize GetPathSize() const;

  // Reverses the direction of every figure and their order; splines become Béziers.
  void Reverse();
  // Every line that runs along the orientation (1 horizontal: lines with some width,
  // 2 vertical: lines with some height) becomes a straight Bézier, so that a later
  // warp can bend it.
  void ConvertLinesToBeziers(int orientation);
  // Appends the path's figures through the transform.
  void Append(const RPath& path, const R2dTransform& transform = R2dTransform());
  void ApplyTransform(const R2dTransform& transform);
  // Appends the path through the transform to the graphic's model as one filled path
  // (operation 6, kind 1) and answers the bounds of what it appended; an empty rectangle
  // for an undefined path.
  RRealRect MergeWith(const R2dTransform& transform, RSingleGraphic& graphic) const;

  // Arc length of all figures (closing segments included).
  float GetLength() const;
  // The point at a fraction (0 to 1) of the length, or at a distance along it; values
  // outside are clamped to the ends. An empty path gives (0, 0).
  RRealPoint PointOnPath(float value, EPathPosition position = kByFraction) const;
  // The point `length` further than `start`; `consumed` is how much of `length` the
  // path had left.
  RRealPoint PointOnPath(float start, float length, float& consumed) const;
  // The first point where the path crosses x (or y); false when it never does.
  bool PointAtX(float x, RRealPoint& point) const;
  bool PointAtY(float y, RRealPoint& point) const;

  // Tight bounds of the drawn curve (not of the control points).
  RRealRect CalcBoundingRect() const;
  // The flattened figures through the transform in whole device units: all points,
  // and the point count of each figure.
  void CalcPath(const R2dTransform& transform, std::vector<RIntPoint>& points, std::vector<int>& counts) const;
  // Whether each figure is closed, in the order of CalcPath's counts.
  std::vector<bool> GetClosedFigures() const;

  // Draws through the transform: the pen and fill of the surface as they are set.
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
              YFillMethod method = kStroked) const;
  // Scaled to `size`, filled with `color` (and stroked with the surface's pen when
  // `outline`); the surface's fill colour is restored after.
  void Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform, const RIntRect& clip,
              const RColor& color, bool outline = false) const;
  // With its own pen and fill, restoring the surface's after.
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip, YFillMethod method,
              const RColor& penColor, int32_t penWidth, const RColor& fillColor) const;
  // Narrows the surface's clip to the inside of the path (alternate rule).
  void ClipSurface(RDrawingSurface& surface, const R2dTransform& transform) const;
  // The inside of the path as a region of device units; the caller deletes it. Null
  // for an empty path.
  HRGN CreateRegion(const R2dTransform& transform) const;

  // Stored form: uint32 operator count, int32 per operator, uint32 point count, float
  // x and y per point, float path width and height (0 when not set). Counts above
  // 2^20, or lists that do not form a path, are damaged data (kErrDamagedFile); the
  // path is unchanged then.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);

  bool operator==(const RPath& other) const {
    return fOperators == other.fOperators && fPoints == other.fPoints && fPathSize == other.fPathSize;
  }

 private:
  struct Segment;
  struct Figure;
  std::vector<Figure> GetFigures() const;
  void SetFigures(const std::vector<Figure>& figures);
  std::vector<std::vector<RRealPoint>> Flatten(const R2dTransform& transform, double tolerance) const;

  std::vector<EPathOperator> fOperators;
  std::vector<RRealPoint> fPoints;
  RRealSize fPathSize;
};

// A bitmap's clipping path, with its stored form: uint16 version (1), then the path.
class RClippingPath : public RPath {
 public:
  RClippingPath() = default;
  explicit RClippingPath(const RPath& path) : RPath(path) {}
  RClippingPath(const RPath& path, const R2dTransform& transform) : RPath(path, transform) {}
};

RArchive& operator<<(RArchive& archive, const RClippingPath& path);
RArchive& operator>>(RArchive& archive, RClippingPath& path);
