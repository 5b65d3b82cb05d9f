// The pictures of art collection items that hold a picture rather than a graphic:
// photos, photo frames and masks, drawn from what they show at any size.
//
//   landscape   sky, sun and hills          sea        sky, sun and waves
//   frame ...   a photo frame (frame_pictures.h)
//   softedge    an edge mask fading towards the picture's edge
//   tornedge    an edge mask with a torn edge
//   mask        a full mask: round, or of a crop shape's pictogram ("mask heart")
//
// Masks are white where the masked picture stays and black (or their colour) where it
// is cut away. A subject may end with a colour of the palette ("frame darkred"): the
// frame's, or what a mask cuts with (dark grey lets half of the picture through);
// pictures drawn smaller than 8 by 8 are refused.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "image.h"

namespace bitmapgen {

bool IsCollectionPicture(const std::string& subject);

std::optional<Image> DrawCollectionPicture(const std::string& subject, int width, int height);

// Where the picture lets what lies below show (a frame's opening): one flag a pixel,
// rows from the top; empty for a picture that covers all of its area.
std::vector<bool> DrawCollectionPictureOpening(const std::string& subject, int width, int height);

}  // namespace bitmapgen
