// R2dTransform: a 2-D affine transform of six floats,
//   x' = m0 * x + m2 * y + m4
//   y' = m1 * x + m3 * y + m5
// that is, a row vector (x, y, 1) times the matrix | m0 m1 0 | m2 m3 0 | m4 m5 1 |.
//
// Order: a "Pre" operation acts on the point before the transform's own mapping, a
// "Post" one after it, and a * b maps through a first and then through b.
//
// Angles are radians. With y growing downward, as on screen and in local units, a
// positive angle turns counterclockwise as seen on screen: rotating by +pi/2 takes the
// point (1, 0) to (0, -1). Decompose reports the rotation in the same sense, so a
// transform post-rotated by a decomposes to its former rotation plus a.
#pragma once

#include <cmath>

#include "RPoint.h"

class R2dTransform {
 public:
  float m0 = 1.0f;
  float m1 = 0.0f;
  float m2 = 0.0f;
  float m3 = 1.0f;
  float m4 = 0.0f;
  float m5 = 0.0f;

  constexpr R2dTransform() = default;
  constexpr R2dTransform(float a0, float a1, float a2, float a3, float a4, float a5)
      : m0(a0), m1(a1), m2(a2), m3(a3), m4(a4), m5(a5) {}

  void MakeIdentity() { *this = R2dTransform(); }
  bool IsIdentity() const { return *this == R2dTransform(); }

  static R2dTransform Translation(float dx, float dy) { return R2dTransform(1, 0, 0, 1, dx, dy); }
  static R2dTransform Scaling(float sx, float sy) { return R2dTransform(sx, 0, 0, sy, 0, 0); }
  static R2dTransform Rotation(float angle) {
    const double c = std::cos(static_cast<double>(angle));
    const double s = std::sin(static_cast<double>(angle));
    return R2dTransform(static_cast<float>(c), static_cast<float>(-s), static_cast<float>(s), static_cast<float>(c),
                        0, 0);
  }
  // x' = x + factor * y.
  static R2dTransform XShear(float factor) { return R2dTransform(1, 0, factor, 1, 0, 0); }
  // y' = y + factor * x.
  static R2dTransform YShear(float factor) { return R2dTransform(1, factor, 0, 1, 0, 0); }

  R2dTransform& PreTranslate(float dx, float dy) { return PreMultiply(Translation(dx, dy)); }
  R2dTransform& PostTranslate(float dx, float dy) { return PostMultiply(Translation(dx, dy)); }
  R2dTransform& PreScale(float sx, float sy) { return PreMultiply(Scaling(sx, sy)); }
  R2dTransform& PostScale(float sx, float sy) { return PostMultiply(Scaling(sx, sy)); }
  R2dTransform& PreScaleAboutPoint(float x, float y, float sx, float sy) {
    return PreMultiply(AboutPoint(x, y, Scaling(sx, sy)));
  }
  R2dTransform& PostScaleAboutPoint(float x, float y, float sx, float sy) {
    return PostMultiply(AboutPoint(x, y, Scaling(sx, sy)));
  }
  R2dTransform& PreRotateAboutOrigin(float angle) { return PreMultiply(Rotation(angle)); }
  R2dTransform& PostRotateAboutOrigin(float angle) { return PostMultiply(Rotation(angle)); }
  R2dTransform& PreRotateAboutPoint(float x, float y, float angle) {
    return PreMultiply(AboutPoint(x, y, Rotation(angle)));
  }
  R2dTransform& PostRotateAboutPoint(float x, float y, float angle) {
    return PostMultiply(AboutPoint(x, y, Rotation(angle)));
  }
  R2dTransform& PreXShear(float factor) { return PreMultiply(XShear(factor)); }
  R2dTransform& PostXShear(float factor) { return PostMultiply(XShear(factor)); }
  R2dTransform& PreYShear(float factor) { return PreMultiply(YShear(factor)); }
  R2dTransform& PostYShear(float factor) { return PostMultiply(YShear(factor)); }

  // Through this transform first, then through other.
  R2dTransform operator*(const R2dTransform& other) const {
    const double a0 = m0, a1 = m1, a2 = m2, a3 = m3, a4 = m4, a5 = m5;
    const double b0 = other.m0, b1 = other.m1, b2 = other.m2, b3 = other.m3, b4 = other.m4, b5 = other.m5;
    return R2dTransform(static_cast<float>(a0 * b0 + a1 * b2), static_cast<float>(a0 * b1 + a1 * b3),
                        static_cast<float>(a2 * b0 + a3 * b2), static_cast<float>(a2 * b1 + a3 * b3),
                        static_cast<float>(a4 * b0 + a5 * b2 + b4), static_cast<float>(a4 * b1 + a5 * b3 + b5));
  }
  R2dTransform& operator*=(const R2dTransform& other) { return PostMultiply(other); }
  R2dTransform& PreMultiply(const R2dTransform& other) { return *this = other * *this; }
  R2dTransform& PostMultiply(const R2dTransform& other) { return *this = *this * other; }

  bool operator==(const R2dTransform& other) const {
    return m0 == other.m0 && m1 == other.m1 && m2 == other.m2 && m3 == other.m3 && m4 == other.m4 &&
           m5 == other.m5;
  }
  bool operator!=(const R2dTransform& other) const { return !(*this == other); }

  float Determinant() const {
    return static_cast<float>(static_cast<double>(m0) * m3 - static_cast<double>(m1) * m2);
  }

  // Replaces the transform by its inverse. A singular transform has none: it is left as
  // it is and the answer is false.
  bool Invert() {
    const double det = static_cast<double>(m0) * m3 - static_cast<double>(m1) * m2;
    if (det == 0.0 || !std::isfinite(det)) return false;
    const double i0 = m3 / det, i1 = -m1 / det, i2 = -m2 / det, i3 = m0 / det;
    const double i4 = -(m4 * i0 + m5 * i2), i5 = -(m4 * i1 + m5 * i3);
    *this = R2dTransform(static_cast<float>(i0), static_cast<float>(i1), static_cast<float>(i2),
                         static_cast<float>(i3), static_cast<float>(i4), static_cast<float>(i5));
    return true;
  }

  // The inverse, or the transform unchanged when it is singular.
  R2dTransform GetInverse() const {
    R2dTransform inverse = *this;
    inverse.Invert();
    return inverse;
  }

  // Splits the linear part into a scale along the transform's own axes followed by a
  // rotation: identity.PostScale(xScale, yScale).PostRotateAboutOrigin(rotation) has
  // the same linear part when the transform has no shear. The rotation is that of the
  // image of the x axis, in (-pi, pi]; a mirrored transform gives a negative yScale.
  void Decompose(float& rotation, float& xScale, float& yScale) const {
    const double x0 = m0, x1 = m1;
    const double length = std::sqrt(x0 * x0 + x1 * x1);
    if (length == 0.0) {
      rotation = 0.0f;
      xScale = 0.0f;
      yScale = static_cast<float>(std::sqrt(static_cast<double>(m2) * m2 + static_cast<double>(m3) * m3));
      return;
    }
    rotation = static_cast<float>(std::atan2(-x1, x0));
    xScale = static_cast<float>(length);
    yScale = static_cast<float>((x0 * m3 - x1 * m2) / length);
  }

  // True when the linear parts (scale, rotation and shear, not the translation) agree
  // to within 0.01 % of their size.
  bool AreScaleAndRotateEqual(const R2dTransform& other) const {
    return Near(m0, other.m0) && Near(m1, other.m1) && Near(m2, other.m2) && Near(m3, other.m3);
  }

  RPoint<float> GetTranslation() const { return RPoint<float>(m4, m5); }
  void SetTranslation(float dx, float dy) {
    m4 = dx;
    m5 = dy;
  }

  void Transform(float& x, float& y) const {
    const double px = x, py = y;
    x = static_cast<float>(m0 * px + m2 * py + m4);
    y = static_cast<float>(m1 * px + m3 * py + m5);
  }

 private:
  static R2dTransform AboutPoint(float x, float y, const R2dTransform& operation) {
    return Translation(-x, -y) * operation * Translation(x, y);
  }
  static bool Near(float a, float b) {
    const double difference = std::fabs(static_cast<double>(a) - b);
    const double size = std::fmax(std::fabs(static_cast<double>(a)), std::fabs(static_cast<double>(b)));
    return difference <= 1e-7 + size * 1e-4;
  }
};

// The point through the transform; whole-number points are rounded by RoundToLong.
template <class T>
RPoint<T> operator*(const RPoint<T>& point, const R2dTransform& transform) {
  float x = static_cast<float>(point.x);
  float y = static_cast<float>(point.y);
  transform.Transform(x, y);
  return RPoint<T>(shared::detail::ConvertCoordinate<T>(x), shared::detail::ConvertCoordinate<T>(y));
}

template <class T>
RPoint<T>& operator*=(RPoint<T>& point, const R2dTransform& transform) {
  return point = point * transform;
}
