// Real roots of a x^2 + b x + c = 0.
#pragma once

// The roots in ascending order in `roots`, and their number (0, 1 or 2; a double root
// counts once). A zero `a` solves the line b x + c = 0; with a and b both zero there is
// no root to report (0), whatever c is.
int SolveQuadratic(double a, double b, double c, double roots[2]);
