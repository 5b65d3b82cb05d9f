// Photo frames drawn from what they are made of or show: a band round an opening
// through which the framed photo shows.
//
//   frame [<style>] [oval] [wide] [<colour>]
//
//   plain     a band of one colour (the default)   classic  a moulding with a gilt line
//   gold      gilt with a bead row                 silver   polished silver
//   wood      wood grain, mitred at the corners    rustic   a wall of stones
//   modern    a thin black band round a white mat  holly    holly leaves and berries
//   flowers   flowers on green                     hearts   hearts
//   sea       waves                                toys     coloured toy blocks
//
// "oval" gives an oval opening, "wide" a band half as wide again; a colour of the
// palette replaces the style's own. "ovalframe" is "frame oval" with a dark yellow band.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "image.h"

namespace bitmapgen {

struct FramePicture {
  Image image;
  std::vector<bool> opening;  // one flag a pixel, rows from the top: true where the photo shows
};

bool IsFramePicture(const std::string& subject);

// The frame at that size; none for a subject that is not a frame.
std::optional<FramePicture> DrawFramePicture(const std::string& subject, int width, int height);

}  // namespace bitmapgen
