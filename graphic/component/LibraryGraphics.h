// Moving between the two sides of a library graphic (its drawable RGraphic and its
// RZyl3Graphic data), and copies of one.
#pragma once

#include <cstdint>
#include <memory>

#include "RGraphic.h"
#include "RZyl3Graphic.h"

namespace library_graphics {

// The drawable side, owning the same object; null for null.
std::unique_ptr<RGraphic> Drawable(std::unique_ptr<RZyl3Graphic> graphic);
// The data side of a graphic, or null when it is no library graphic.
RZyl3Graphic* DataOf(RGraphic* graphic);
const RZyl3Graphic* DataOf(const RGraphic* graphic);
// The class a stored graphic chunk makes: a new empty graphic, or null for another id.
std::unique_ptr<RZyl3Graphic> CreateForChunk(uint32_t chunkId);
// A new graphic of the same class, from the same data, with the same monochrome
// colour (and a timepiece's time); null when the graphic is no library graphic.
std::unique_ptr<RGraphic> Copy(const RGraphic& graphic);

}  // namespace library_graphics
