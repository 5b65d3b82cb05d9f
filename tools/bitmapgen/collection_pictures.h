// The pictures of art collection items that hold a picture rather than a graphic:
// photos, photo frames and masks, drawn from what they show at any size.
//
//   landscape   sky, sun and hills          sea        sky, sun and waves
//   frame       a square frame              ovalframe  an oval frame
//   softedge    a picture fading at its edge
//   tornedge    a picture with a torn edge
//   mask        a mask, black on white: round, or of a crop shape's pictogram
//               ("mask heart")
//
// A subject may end with a colour of the palette ("frame darkred"): the frame's, the
// edge's or the mask's; pictures drawn smaller than 8 by 8 are refused.
#pragma once

#include <optional>
#include <string>

#include "image.h"

namespace bitmapgen {

bool IsCollectionPicture(const std::string& subject);

std::optional<Image> DrawCollectionPicture(const std::string& subject, int width, int height);

}  // namespace bitmapgen
