// Degrees to radians as panel layout and printing turn panels: pi computed once as
// 2 asin(1), 1/180 as the single-precision 0.0055555556.
#pragma once

#include <cmath>

namespace project_model {

inline float DegreesToRadians(float degrees) {
  static const float pi = static_cast<float>(2.0 * std::asin(1.0));
  return degrees * pi * 0.0055555556f;
}

}  // namespace project_model
