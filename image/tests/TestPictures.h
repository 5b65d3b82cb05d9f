// Pictures for the picture component's tests, made in memory.
#pragma once

#include <functional>
#include <vector>

#include "RBitmapImage.h"
#include "RBuffer.h"
#include "RImageLibrary.h"
#include "RPoint.h"

namespace testing_pictures {

// A bitmap of the size and depth whose pixel (x, y) from the top is `color(x, y)`.
RBitmapImage MakeBitmap(int32_t width, int32_t height, int depth,
                        const std::function<RSolidColor(int32_t, int32_t)>& color);
// The bitmap as a file of the format.
RBuffer Encode(const RBitmapImage& bitmap, EImageFormat format);
// A JPEG of the size with saved paths (APP13), each a closed polygon whose corners are
// fractions of the width and height measured from the top-left.
// Without `color` the picture is a gradient.
RBuffer JpegWithPaths(int32_t width, int32_t height, const std::vector<std::vector<RRealPoint>>& paths,
                      const std::function<RSolidColor(int32_t, int32_t)>& color = nullptr);
// A closed polygon path through the points.
RPath Polygon(const std::vector<RRealPoint>& points);

}  // namespace testing_pictures
