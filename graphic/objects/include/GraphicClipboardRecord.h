// The clipboard record of square, row and column graphics: a 52-byte header laid out
// like a library directory entry, zero but for the data length (u32 at 36), the
// monochrome flag (46) and the graphic's load option (49), then the graphic data.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RZyl3SingleGraphic.h"

inline constexpr uint32_t kGraphicClipboardHeaderSize = 52;

std::vector<uint8_t> MakeGraphicClipboardRecord(const RZyl3Graphic& graphic);

// A new single graphic from a record; null when the record is shorter than its header
// and the data it announces, or when the data does not load.
std::unique_ptr<RZyl3SingleGraphic> ReadGraphicClipboardRecord(const uint8_t* record, size_t length);
