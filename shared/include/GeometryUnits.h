// Local units (1440 to the inch) and the one rule by which a float coordinate becomes
// a whole number.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

inline constexpr int32_t kLocalUnitsPerInch = 1440;
// 1 / 1440 as the single-precision constant the conversions multiply by.
inline constexpr float kInchesPerLocalUnit = 0.00069444446f;
// Tolerance of the geometry's float comparisons.
inline constexpr float kGeometryFloatTolerance = 0.01f;

namespace shared::detail {

// Truncates toward zero into an integer type; NaN gives 0 and values outside the type's
// range give its nearest limit, so no conversion is undefined.
template <class I>
I TruncateToInteger(double value) {
  static_assert(std::is_integral_v<I>);
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  if (value >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  return static_cast<I>(value);
}

// trunc(x + 0.5001) for x >= 0, trunc(x - 0.4999) below: not symmetric and not
// round-half-even, so -0.5 gives 0 while 0.4999 gives 1.
template <class I>
I RoundToInteger(float x) {
  const double value = static_cast<double>(x);
  return TruncateToInteger<I>(value >= 0.0 ? value + 0.5001 : value - 0.4999);
}

// The conversion every coordinate goes through between element types.
template <class To, class From>
To ConvertCoordinate(From value) {
  if constexpr (std::is_integral_v<To> && std::is_floating_point_v<From>) {
    return RoundToInteger<To>(static_cast<float>(value));
  } else {
    return static_cast<To>(value);
  }
}

}  // namespace shared::detail

inline int32_t RoundToLong(float x) { return shared::detail::RoundToInteger<int32_t>(x); }

// |a - b| < tolerance, strictly.
inline bool AreFloatsEqual(float a, float b, float tolerance = kGeometryFloatTolerance) {
  return std::fabs(a - b) < tolerance;
}

inline int32_t InchesToLocalUnitsRounded(float inches) {
  return RoundToLong(inches * static_cast<float>(kLocalUnitsPerInch));
}
