// Colour operations the headline's pieces share.
#pragma once

#include <array>

#include "RColor.h"
#include "RSolidColor.h"

// Gradient angles by index: π/2, π/4, 0, −π/4, −π/2, −3π/2, π, 3π/2.
const std::array<float, 8>& HeadlineAngleTable();

// A gradient from `first` to `second` at the table's angle `index`.
RColor MakeTwoColorGradient(const RSolidColor& first, const RSolidColor& second, int index);

// The solid colour at `position` (0 to 1 along a gradient); a colour's own for others.
RSolidColor SolidColorAt(const RColor& color, float position);
