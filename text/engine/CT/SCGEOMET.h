// Engine points and rectangles (engine units, y downward) and glyph boxes
// (16-bit, 2048ths of the em).
#pragma once

#include <cstdint>

#include "CT/SCTYPES.h"

struct scPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const scPoint&) const = default;
};

// The invalid point: both values -2147483647.
constexpr int32_t kInvalMP = -2147483647;

// Largest size or coordinate a stored column or region may give: layout adds
// sizes and coordinates to each other, and beyond this bound the sums would
// overflow 32 bits.
constexpr int32_t kMaxStoredCoordinate = 1 << 29;

// Orientations a box is valid in: 4 is the engine's own (y downward); 1 is
// the host's font boxes before their y axis is flipped.
enum eRectQuad : int32_t { eFirstQuad = 1, eSecondQuad = 2, eThirdQuad = 3, eFourthQuad = 4 };

// The empty rectangle is left = top = largest, right = bottom = lowest; a
// union with it gives the other rectangle.
struct scRect {
  int32_t left = scLongMax;
  int32_t top = scLongMax;
  int32_t right = scLongMin;
  int32_t bottom = scLongMin;

  scRect() = default;
  scRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
  bool operator==(const scRect&) const = default;

  bool IsEmpty() const { return left >= right || top >= bottom; }
  bool Valid(int32_t quad = eFourthQuad) const {
    switch (quad) {
      case eFirstQuad: return left <= right && top >= bottom;
      case eSecondQuad: return left >= right && top >= bottom;
      case eThirdQuad: return left >= right && top <= bottom;
      case eFourthQuad: return left <= right && top <= bottom;
      default: return false;
    }
  }
  void Invalidate() { *this = scRect(); }
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  // Smallest box holding both; an invalid other leaves this unchanged.
  void Union(const scRect& other) {
    if (!other.Valid()) return;
    if (!Valid()) {
      *this = other;
      return;
    }
    if (other.left < left) left = other.left;
    if (other.top < top) top = other.top;
    if (other.right > right) right = other.right;
    if (other.bottom > bottom) bottom = other.bottom;
  }
  // The common part; answers whether it is valid. Nothing changes unless
  // both are valid.
  bool Sect(const scRect& other) {
    if (!Valid() || !other.Valid()) return false;
    if (other.left > left) left = other.left;
    if (other.top > top) top = other.top;
    if (other.right < right) right = other.right;
    if (other.bottom < bottom) bottom = other.bottom;
    return Valid();
  }
  // Inclusive on all four edges.
  bool PtIn(const scPoint& p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
  void Translate(int32_t dx, int32_t dy) {
    if (!Valid()) return;
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  void Inset(int32_t dx, int32_t dy) {
    left += dx;
    top += dy;
    right -= dx;
    bottom -= dy;
  }
  void FlipY() {
    int32_t t = top;
    top = -bottom;
    bottom = -t;
  }
};

// Empty glyph box: (32767, 32767, -32768, -32768).
struct scRLURect {
  int16_t left = 32767;
  int16_t top = 32767;
  int16_t right = -32768;
  int16_t bottom = -32768;
  bool Valid(int32_t quad = eFourthQuad) const {
    return scRect(left, top, right, bottom).Valid(quad);
  }
};
static_assert(sizeof(scRLURect) == 8);
