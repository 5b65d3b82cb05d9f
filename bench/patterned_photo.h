// A 24-bit picture whose every pixel differs from its neighbours, for the picture benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "RBitmapImage.h"

inline RBitmapImage PatternedPhoto(int32_t width, int32_t height) {
  RBitmapImage photo;
  photo.Initialize(width, height, 24);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = photo.GetRawData() + size_t(y) * size_t(photo.GetRowBytes());
    for (int32_t x = 0; x < width; ++x) {
      row[3 * x] = uint8_t(x * 7 + y);
      row[3 * x + 1] = uint8_t(y * 3);
      row[3 * x + 2] = uint8_t(x ^ y);
    }
  }
  return photo;
}
