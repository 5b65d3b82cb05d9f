// Reading a ready-made headline resource ("HEADLINE" or "VERT_HEADLINE"): an optional
// NUL-terminated name (present when the second byte is not 0), the headline record as
// the headline's data holder reads it, the soft shadow settings (23 bytes) and the
// soft glow settings (15 bytes) as SoftEffects.h stores them, little-endian; every
// colour in the record in the framework's form (RColor::Write). tools/readymadegen
// writes them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "RHeadlineInterface.h"
#include "RMBCString.h"
#include "SoftEffects.h"

class RComponentView;

namespace readymade_resource {

// The stored name, never read past the resource's end; "HEADLINE_READYMADE%03d" of
// the id when none is stored.
RMBCString NameOf(const uint8_t* data, size_t size, uint16_t id);

// Reads the record into the holder and the settings into `shadow` and `glow`. A
// damaged resource (a name without its end, data cut short) throws the framework's
// code, and what was read by then is left to be dropped.
void Read(const uint8_t* data, size_t size, RHeadlineHolder& holder, RSoftShadowSettings& shadow,
          RSoftGlowSettings& glow);

// Reads the whole resource into a holder of the headline's, then gives the headline
// the record and the view the settings. A damaged resource throws with nothing
// applied; a headline whose holder is not a headline record's takes nothing.
void Apply(const uint8_t* data, size_t size, RHeadlineInterface& headline, RComponentView& view);

}  // namespace readymade_resource
