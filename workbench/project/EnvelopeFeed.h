// How an envelope lies on the paper for each of the 28 feed positions: turned
// sideways or not, aligned to an edge or centred, and its final rotation. Local units.
#pragma once

#include <cstdint>

#include "RRect.h"

namespace envelope {

inline constexpr int32_t kFeedPositionCount = 28;

bool IsTemplateFeed(int32_t feed);

// Turns and moves `envelope` (at the origin) inside `paper` for `feed`, sets `code`
// and adds the feed's turn to `angle` (degrees). The template feeds centre it in
// `templateArea` and cut it there. A feed outside 0..27 moves nothing but still
// adds 180 to the angle.
void PlaceForFeed(int32_t feed, const RIntRect& paper, const RIntRect& templateArea, RIntRect& envelope,
                  float& angle, int32_t& code);

}  // namespace envelope
