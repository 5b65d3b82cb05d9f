// RPoint<T> and RSize<T>: two-value geometry in local units. T is int32_t (the whole-
// number instance) or float; a float value becomes a whole number by RoundToLong's rule.
// The transform operators live in R2dTransform.h.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "GeometryUnits.h"

// Two-value points and sizes whose whole-number and float instances convert into each other and
// can be built from platform records, with each such conversion going through ConvertCoordinate.
// The forward declarations let the traits specialise on both classes before they are defined. The
// concepts use those traits to leave RPoint and RSize arguments to the converting constructors.
template <class T>
class RPoint;
template <class T>
class RSize;

namespace shared::detail {
// An RPoint has x and y members too, so without this trait it would also satisfy PointLike.
template <class P>
inline constexpr bool kIsRPoint = false;
template <class T>
inline constexpr bool kIsRPoint<RPoint<T>> = true;
template <class S>
inline constexpr bool kIsRSize = false;
template <class T>
inline constexpr bool kIsRSize<RSize<T>> = true;
}  // namespace shared::detail

// A platform point record (x, y members), such as POINT.
template <class P>
concept PointLike = !shared::detail::kIsRPoint<P> && requires(const P& p) {
  { p.x } -> std::convertible_to<double>;
  { p.y } -> std::convertible_to<double>;
};

// A platform size record (cx, cy members), such as SIZE.
template <class S>
concept SizeLike = !shared::detail::kIsRSize<S> && requires(const S& s) {
  { s.cx } -> std::convertible_to<double>;
  { s.cy } -> std::convertible_to<double>;
};

template <class T>
class RPoint {
 public:
  T x = 0;
  T y = 0;

  constexpr RPoint() = default;
  constexpr RPoint(T xValue, T yValue) : x(xValue), y(yValue) {}
  // Being implicit, this lets a point of the other type stand as the right operand: RIntPoint +
  // RRealPoint converts the float point first and then adds whole numbers. A point of the same T
  // takes the implicit copy constructor and skips the conversion.
  template <class U>
  RPoint(const RPoint<U>& other)
      : x(shared::detail::ConvertCoordinate<T>(other.x)), y(shared::detail::ConvertCoordinate<T>(other.y)) {}
  template <PointLike P>
  RPoint(const P& point)
      : x(shared::detail::ConvertCoordinate<T>(point.x)), y(shared::detail::ConvertCoordinate<T>(point.y)) {}

  RPoint& operator+=(const RPoint& other) { x += other.x; y += other.y; return *this; }
  RPoint& operator-=(const RPoint& other) { x -= other.x; y -= other.y; return *this; }
  RPoint operator+(const RPoint& other) const { return RPoint(x + other.x, y + other.y); }
  RPoint operator-(const RPoint& other) const { return RPoint(x - other.x, y - other.y); }
  // Exact comparison, for floats as well; only RSize offers a tolerant one, IsNear.
  bool operator==(const RPoint& other) const { return x == other.x && y == other.y; }
  bool operator!=(const RPoint& other) const { return !(*this == other); }

  // Each coordinate times the factor, rounded by RoundToLong (whole-number points).
  RPoint& ScaleRounded(const RSize<float>& factor);

  float Distance(const RPoint& other) const {
    // Widening before subtracting keeps large whole numbers in range: 2000000000 - (-2000000000)
    // would overflow int32_t. From (0, 0) to (3, 4) the result is 5.
    const double dx = static_cast<double>(other.x) - static_cast<double>(x);
    const double dy = static_cast<double>(other.y) - static_cast<double>(y);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
  }
};

template <class T>
class RSize {
 public:
  T width = 0;
  T height = 0;

  constexpr RSize() = default;
  constexpr RSize(T widthValue, T heightValue) : width(widthValue), height(heightValue) {}
  template <class U>
  RSize(const RSize<U>& other)
      : width(shared::detail::ConvertCoordinate<T>(other.width)),
        height(shared::detail::ConvertCoordinate<T>(other.height)) {}
  template <SizeLike S>
  RSize(const S& size)
      : width(shared::detail::ConvertCoordinate<T>(size.cx)), height(shared::detail::ConvertCoordinate<T>(size.cy)) {}

  bool operator==(const RSize& other) const { return width == other.width && height == other.height; }
  bool operator!=(const RSize& other) const { return !(*this == other); }

  // Both dimensions equal within 0.01.
  bool IsNear(const RSize& other) const {
    return AreFloatsEqual(static_cast<float>(width), static_cast<float>(other.width)) &&
           AreFloatsEqual(static_cast<float>(height), static_cast<float>(other.height));
  }
};

// Defined down here because it reads the members of RSize<float>, which is only declared, not
// complete, where RPoint is defined.
template <class T>
RPoint<T>& RPoint<T>::ScaleRounded(const RSize<float>& factor) {
  // The product is formed in float and converted once, so a whole-number x of 10 with factor 0.33
  // becomes 3.3 and then 3.
  x = shared::detail::ConvertCoordinate<T>(static_cast<float>(x) * factor.width);
  y = shared::detail::ConvertCoordinate<T>(static_cast<float>(y) * factor.height);
  return *this;
}

using RIntPoint = RPoint<int32_t>;
using RRealPoint = RPoint<float>;
using RIntSize = RSize<int32_t>;
using RRealSize = RSize<float>;
