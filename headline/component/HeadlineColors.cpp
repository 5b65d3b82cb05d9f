/*
 * Supplies gradient angles by index, builds two-colour gradients with them and reduces a colour to
 * a solid one.
 */
#include "HeadlineColors.h"

#include <cmath>

#include "RGradientFill.h"
#include "RGradientRamp.h"

const std::array<float, 8>& HeadlineAngleTable() {
  // Built once, on the first call; later calls return the same array.
  static const std::array<float, 8> table = [] {
    const double pi = 2.0 * std::asin(1.0);
    return std::array<float, 8>{static_cast<float>(pi / 2),  static_cast<float>(pi / 4),
                                0.0f,                        static_cast<float>(-pi / 4),
                                static_cast<float>(-pi / 2), static_cast<float>(-3 * pi / 2),
                                static_cast<float>(pi),      static_cast<float>(3 * pi / 2)};
  }();
  return table;
}

RColor MakeTwoColorGradient(const RSolidColor& first, const RSolidColor& second, int index) {
  const RSolidColor colors[2] = {first, second};
  // The index wraps round: 10 uses entry 2, and -1 becomes a huge unsigned value that gives entry
  // 7, so none reads outside the table.
  return RColor(colors, 2, HeadlineAngleTable()[static_cast<size_t>(index) % 8]);
}

RSolidColor SolidColorAt(const RColor& color, float position) {
  if (color.IsGradient()) return color.GetGradientFill().GetRamp().GetColor(position, 1.0f);
  return color.GetSolidColor(0);
}
