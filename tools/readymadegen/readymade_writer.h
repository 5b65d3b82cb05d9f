// A ready-made headline as the resource library holds it (its form is noted beside its
// reader, workbench/edit/ReadyMadeResource.h), and its picture.
#pragma once

#include <cstdint>
#include <vector>

#include "RBitmapImage.h"
#include "design_table.h"

namespace readymade {

// The name, the record through the headline's data holder, then the soft shadow and
// glow settings of SoftEffects.h.
std::vector<uint8_t> ReadyMadeBytes(const Design& design);

// The design's record as a headline keeps it, applied until applying changes it no
// more: what applying the stored ready-made gives back (the graphic holds one shadow
// and one highlight colour for the outline and the behind effect, say). Throws
// std::runtime_error for a record that does not settle.
YHeadlineData KeptRecord(const Design& design);

// The record's stored run alone.
std::vector<uint8_t> RecordBytes(const YHeadlineData& data);

// The design drawn by the headline plug-in's own document and view, with its soft
// shadow and glow, on white: `width` by `height` pixels. The warp and follow-path
// shapes come from the resource manager's files.
RBitmapImage DrawReadyMade(const Design& design, int32_t width, int32_t height);

}  // namespace readymade
