// A ready-made headline as the resource library holds it, and its picture.
//
// Stored form of a "HEADLINE" or "VERT_HEADLINE" resource, little-endian: the name,
// NUL-terminated (Windows-1252); the headline record as the headline's data holder
// writes it (RHeadlineHolder::Write); the soft shadow settings (23 bytes) and the soft
// glow settings (15 bytes) as SoftEffects.h writes them.
#pragma once

#include <cstdint>
#include <vector>

#include "RBitmapImage.h"
#include "design_table.h"

namespace readymade {

std::vector<uint8_t> ReadyMadeBytes(const Design& design);

// The design drawn by the headline plug-in's own document and view, with its soft
// shadow and glow, on white: `width` by `height` pixels. The warp and follow-path
// shapes come from the resource manager's files.
RBitmapImage DrawReadyMade(const Design& design, int32_t width, int32_t height);

}  // namespace readymade
