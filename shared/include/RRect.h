// RRect<T>: left, top, right, bottom in local units, right and bottom exclusive. The
// values are kept as two points; the members left, top, right and bottom are references
// bound to them in every constructor, so a copy binds to its own values and assignment
// copies values only. Never copy an RRect as raw bytes.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <type_traits>

#include "R2dTransform.h"
#include "RPoint.h"

template <class T>
class RRect;

namespace shared::detail {
template <class R>
inline constexpr bool kIsRRect = false;
template <class T>
inline constexpr bool kIsRRect<RRect<T>> = true;
}  // namespace shared::detail

// A platform rectangle record (left, top, right, bottom members), such as RECT.
template <class R>
concept RectLike = !shared::detail::kIsRRect<R> && requires(const R& r) {
  { r.left } -> std::convertible_to<double>;
  { r.top } -> std::convertible_to<double>;
  { r.right } -> std::convertible_to<double>;
  { r.bottom } -> std::convertible_to<double>;
};

// A plain rectangle record that an RRect may turn into (RECT); classes with
// constructors of their own are left to construct themselves from RECT.
template <class R>
concept RectRecord = RectLike<R> && std::is_aggregate_v<R> && std::is_default_constructible_v<R>;

template <class T>
class RRect {
 public:
  RPoint<T> m_TopLeft;
  RPoint<T> m_BottomRight;
  T& left;
  T& top;
  T& right;
  T& bottom;

  // The values start at zero.
  RRect() : RRect(T(0), T(0), T(0), T(0)) {}
  RRect(T leftValue, T topValue, T rightValue, T bottomValue)
      : m_TopLeft(leftValue, topValue),
        m_BottomRight(rightValue, bottomValue),
        left(m_TopLeft.x),
        top(m_TopLeft.y),
        right(m_BottomRight.x),
        bottom(m_BottomRight.y) {}
  // At the origin.
  explicit RRect(const RSize<T>& size) : RRect(T(0), T(0), size.width, size.height) {}
  RRect(const RPoint<T>& topLeft, const RSize<T>& size)
      : RRect(topLeft.x, topLeft.y, topLeft.x + size.width, topLeft.y + size.height) {}
  RRect(const RPoint<T>& topLeft, const RPoint<T>& bottomRight)
      : RRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}
  RRect(const RRect& other) : RRect(other.left, other.top, other.right, other.bottom) {}
  // Float corners become whole numbers by RoundToLong; whole numbers convert exactly.
  template <class U>
  RRect(const RRect<U>& other)
      : RRect(shared::detail::ConvertCoordinate<T>(other.left), shared::detail::ConvertCoordinate<T>(other.top),
              shared::detail::ConvertCoordinate<T>(other.right), shared::detail::ConvertCoordinate<T>(other.bottom)) {}
  template <RectLike R>
  RRect(const R& rect)
      : RRect(shared::detail::ConvertCoordinate<T>(rect.left), shared::detail::ConvertCoordinate<T>(rect.top),
              shared::detail::ConvertCoordinate<T>(rect.right), shared::detail::ConvertCoordinate<T>(rect.bottom)) {}

  RRect& operator=(const RRect& other) {
    m_TopLeft = other.m_TopLeft;
    m_BottomRight = other.m_BottomRight;
    return *this;
  }

  template <RectRecord R>
  operator R() const {
    R rect{};
    rect.left = static_cast<decltype(rect.left)>(shared::detail::ConvertCoordinate<decltype(rect.left)>(left));
    rect.top = static_cast<decltype(rect.top)>(shared::detail::ConvertCoordinate<decltype(rect.top)>(top));
    rect.right = static_cast<decltype(rect.right)>(shared::detail::ConvertCoordinate<decltype(rect.right)>(right));
    rect.bottom =
        static_cast<decltype(rect.bottom)>(shared::detail::ConvertCoordinate<decltype(rect.bottom)>(bottom));
    return rect;
  }

  bool operator==(const RRect& other) const {
    return m_TopLeft == other.m_TopLeft && m_BottomRight == other.m_BottomRight;
  }
  bool operator!=(const RRect& other) const { return !(*this == other); }

  T Width() const { return right - left; }
  T Height() const { return bottom - top; }
  RSize<T> GetSize() const { return RSize<T>(Width(), Height()); }
  const RPoint<T>& GetTopLeft() const { return m_TopLeft; }
  const RPoint<T>& GetBottomRight() const { return m_BottomRight; }

  // Whole numbers halve by integer division, truncating toward zero.
  RPoint<T> GetCenterPoint() const {
    if constexpr (std::is_integral_v<T>) {
      return RPoint<T>((right - left) / 2 + left, (bottom - top) / 2 + top);
    } else {
      return RPoint<T>((right - left) * T(0.5) + left, (bottom - top) * T(0.5) + top);
    }
  }

  bool IsEmpty() const { return left >= right || top >= bottom; }

  // True on the left and top edges, false on the right and bottom ones.
  bool PointInRect(const RPoint<T>& p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }

  // Rectangles that only touch do not intersect.
  bool Intersects(const RRect& other) const {
    return right > other.left && left < other.right && bottom > other.top && top < other.bottom;
  }

  // The overlap of a and b, or (0, 0, 0, 0) when they do not intersect.
  RRect& IntersectRect(const RRect& a, const RRect& b) {
    if (a.Intersects(b)) {
      *this = RRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom));
    } else {
      *this = RRect(T(0), T(0), T(0), T(0));
    }
    return *this;
  }

  // Smallest rectangle holding both; an empty one is not skipped.
  RRect& UnionRect(const RRect& a, const RRect& b) {
    *this = RRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom));
    return *this;
  }

  RRect& AddPoint(const RPoint<T>& p) {
    if (p.x < left) left = p.x;
    if (p.y < top) top = p.y;
    if (p.x > right) right = p.x;
    if (p.y > bottom) bottom = p.y;
    return *this;
  }

  RPoint<T> PinPoint(const RPoint<T>& p) const {
    return RPoint<T>(std::clamp(p.x, left, std::max(left, right)), std::clamp(p.y, top, std::max(top, bottom)));
  }

  RRect& Offset(const RPoint<T>& delta) {
    m_TopLeft += delta;
    m_BottomRight += delta;
    return *this;
  }

  RRect& Inflate(const RSize<T>& size) {
    left -= size.width;
    top -= size.height;
    right += size.width;
    bottom += size.height;
    return *this;
  }

  RRect& Scale(const RSize<float>& s) {
    left = shared::detail::ConvertCoordinate<T>(static_cast<float>(left) * s.width);
    right = shared::detail::ConvertCoordinate<T>(static_cast<float>(right) * s.width);
    top = shared::detail::ConvertCoordinate<T>(static_cast<float>(top) * s.height);
    bottom = shared::detail::ConvertCoordinate<T>(static_cast<float>(bottom) * s.height);
    return *this;
  }

  // Moves this rectangle by the difference of the two centres, on the asked axes.
  RRect& CenterInRect(const RRect& other, bool horizontally = true, bool vertically = true) {
    const RPoint<T> delta = other.GetCenterPoint() - GetCenterPoint();
    return Offset(RPoint<T>(horizontally ? delta.x : T(0), vertically ? delta.y : T(0)));
  }

  // Scales the rectangle down to fit the target, keeping its aspect ratio, and moves it
  // to the origin; a rectangle that already fits is left alone. Returns the scale.
  float ShrinkToFit(const RRect& target) {
    const float rh = static_cast<float>(target.Height()) / static_cast<float>(Height());
    const float rw = static_cast<float>(target.Width()) / static_cast<float>(Width());
    if (!(rh < 1.0f) && !(rw < 1.0f)) return 1.0f;
    if (rh <= rw) {
      *this = RRect(T(0), T(0), Truncate(static_cast<double>(Width()) * rh), target.Height());
      return rh;
    }
    *this = RRect(T(0), T(0), target.Width(), Truncate(static_cast<double>(Height()) * rw));
    return rw;
  }

  // Both corners through the transform, not re-ordered: a mirroring or rotating
  // transform can give an empty rectangle.
  RRect operator*(const R2dTransform& transform) const {
    return RRect(m_TopLeft * transform, m_BottomRight * transform);
  }

 private:
  static T Truncate(double value) {
    if constexpr (std::is_integral_v<T>) {
      return shared::detail::TruncateToInteger<T>(value);
    } else {
      return static_cast<T>(std::trunc(value));
    }
  }
};

using RIntRect = RRect<int32_t>;
using RRealRect = RRect<float>;
