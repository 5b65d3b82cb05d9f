// RVectorRect<T>: a rectangle of a given size placed by a transform (rotated, scaled or
// sheared). After every change of size or transform UpdateBoundingRect recomputes the
// four transformed corners and the axis-aligned bounds that hold them.
#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "R2dTransform.h"
#include "RPoint.h"
#include "RRect.h"

template <class T>
class RVectorRect {
 public:
  // Fields in this order: the bounds, the corners through the transform of (0, 0),
  // (width, 0), (0, height) and (width, height), the untransformed size, the transform.
  RRect<T> m_TransformedBoundingRect;
  RPoint<T> m_TopLeft;
  RPoint<T> m_TopRight;
  RPoint<T> m_BottomLeft;
  RPoint<T> m_BottomRight;
  RSize<T> m_UntransformedSize;
  R2dTransform m_Transform;

  RVectorRect() { UpdateBoundingRect(); }
  explicit RVectorRect(const RSize<T>& size) : m_UntransformedSize(size) { UpdateBoundingRect(); }
  // The rectangle's size, placed by the identity moved to its top-left corner.
  explicit RVectorRect(const RRect<T>& rect) : RVectorRect(rect.left, rect.top, rect.right, rect.bottom) {}
  RVectorRect(T left, T top, T right, T bottom) : m_UntransformedSize(right - left, bottom - top) {
    m_Transform.PreTranslate(static_cast<float>(left), static_cast<float>(top));
    UpdateBoundingRect();
  }
  RVectorRect(const RSize<T>& size, const R2dTransform& transform)
      : m_UntransformedSize(size), m_Transform(transform) {
    UpdateBoundingRect();
  }
  RVectorRect(const RVectorRect& other)
      : m_UntransformedSize(other.m_UntransformedSize), m_Transform(other.m_Transform) {
    UpdateBoundingRect();
  }
  template <class U>
  explicit RVectorRect(const RVectorRect<U>& other)
      : m_UntransformedSize(other.m_UntransformedSize), m_Transform(other.m_Transform) {
    UpdateBoundingRect();
  }

  RVectorRect& operator=(const RVectorRect& other) {
    m_UntransformedSize = other.m_UntransformedSize;
    m_Transform = other.m_Transform;
    UpdateBoundingRect();
    return *this;
  }

  void UpdateBoundingRect() {
    const T w = m_UntransformedSize.width;
    const T h = m_UntransformedSize.height;
    m_TopLeft = RPoint<T>(T(0), T(0)) * m_Transform;
    m_TopRight = RPoint<T>(w, T(0)) * m_Transform;
    m_BottomLeft = RPoint<T>(T(0), h) * m_Transform;
    m_BottomRight = RPoint<T>(w, h) * m_Transform;
    m_TransformedBoundingRect =
        RRect<T>(std::min({m_TopLeft.x, m_TopRight.x, m_BottomLeft.x, m_BottomRight.x}),
                 std::min({m_TopLeft.y, m_TopRight.y, m_BottomLeft.y, m_BottomRight.y}),
                 std::max({m_TopLeft.x, m_TopRight.x, m_BottomLeft.x, m_BottomRight.x}),
                 std::max({m_TopLeft.y, m_TopRight.y, m_BottomLeft.y, m_BottomRight.y}));
  }

  const RRect<T>& GetBoundingRect() const { return m_TransformedBoundingRect; }
  const RSize<T>& GetUntransformedSize() const { return m_UntransformedSize; }
  const R2dTransform& GetTransform() const { return m_Transform; }

  void SetUntransformedSize(const RSize<T>& size) {
    m_UntransformedSize = size;
    UpdateBoundingRect();
  }
  void SetTransform(const R2dTransform& transform) {
    m_Transform = transform;
    UpdateBoundingRect();
  }

  // The rectangle through its own transform and then through transform.
  RVectorRect& operator*=(const R2dTransform& transform) {
    m_Transform *= transform;
    UpdateBoundingRect();
    return *this;
  }
  RVectorRect operator*(const R2dTransform& transform) const {
    RVectorRect result = *this;
    return result *= transform;
  }

  RVectorRect& Offset(const RPoint<T>& delta) {
    m_Transform.PostTranslate(static_cast<float>(delta.x), static_cast<float>(delta.y));
    UpdateBoundingRect();
    return *this;
  }

  // The transformed (width / 2, height / 2); whole numbers halve by integer division.
  RPoint<T> GetCenterPoint() const {
    if constexpr (std::is_integral_v<T>) {
      return RPoint<T>(m_UntransformedSize.width / 2, m_UntransformedSize.height / 2) * m_Transform;
    } else {
      return RPoint<T>(m_UntransformedSize.width * T(0.5), m_UntransformedSize.height * T(0.5)) * m_Transform;
    }
  }

  // The width and height after the transform: the lengths of the two transformed edges
  // that leave the first corner.
  RSize<T> GetTransformedSize() const {
    return RSize<T>(shared::detail::ConvertCoordinate<T>(m_TopLeft.Distance(m_TopRight)),
                    shared::detail::ConvertCoordinate<T>(m_TopLeft.Distance(m_BottomLeft)));
  }

  void RotateAboutCenter(float angle) {
    const RPoint<T> centre = GetCenterPoint();
    m_Transform.PostRotateAboutPoint(static_cast<float>(centre.x), static_cast<float>(centre.y), angle);
    UpdateBoundingRect();
  }

  // Scales about point along the rectangle's own axes, whatever its rotation.
  void ScaleAboutPoint(const RPoint<T>& point, const RSize<float>& s) {
    const double dx = static_cast<double>(m_TopRight.x) - static_cast<double>(m_TopLeft.x);
    const double dy = static_cast<double>(m_TopRight.y) - static_cast<double>(m_TopLeft.y);
    const float theta = static_cast<float>(std::atan2(dy, dx));
    const float px = static_cast<float>(point.x);
    const float py = static_cast<float>(point.y);
    m_Transform.PostTranslate(-px, -py);
    m_Transform.PostRotateAboutOrigin(theta);
    m_Transform.PostScale(s.width, s.height);
    m_Transform.PostRotateAboutOrigin(-theta);
    m_Transform.PostTranslate(px, py);
    UpdateBoundingRect();
  }

  // Grows the rectangle by d on each side along its own axes. A side of length zero
  // cannot grow by scaling and keeps its length.
  void Inflate(const RSize<float>& d) {
    const RSize<float> size(GetTransformedSize());
    const float sx = size.width != 0.0f ? (size.width + 2.0f * d.width) / size.width : 1.0f;
    const float sy = size.height != 0.0f ? (size.height + 2.0f * d.height) / size.height : 1.0f;
    ScaleAboutPoint(GetCenterPoint(), RSize<float>(sx, sy));
  }
};

using RIntVectorRect = RVectorRect<int32_t>;
using RRealVectorRect = RVectorRect<float>;
