#include "SolveQuadratic.h"

#include <cmath>
#include <utility>

int SolveQuadratic(double a, double b, double c, double roots[2]) {
  if (a == 0.0) {
    if (b == 0.0) return 0;
    roots[0] = -c / b;
    return 1;
  }
  const double discriminant = b * b - 4.0 * a * c;
  if (discriminant < 0.0) return 0;
  if (discriminant == 0.0) {
    roots[0] = -b / (2.0 * a);
    return 1;
  }
  // The stable form: q has the sign of b, so no difference of near-equal values.
  const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
  roots[0] = q / a;
  roots[1] = q != 0.0 ? c / q : -roots[0];
  if (roots[0] > roots[1]) std::swap(roots[0], roots[1]);
  return 2;
}
