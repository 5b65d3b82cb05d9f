// The project groups the first picker page shows, in the order of its buttons: from
// the "PROJECT_CONFIG" resource of type "CONFIG_DATA" when the main resource library
// has one, else the built-in table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "RProjectEntry.h"

namespace picker {

// Reads configuration text: one group a line, its name, a tab and its enabled value,
// lines ending with a line feed; a line that starts with a zero byte ends the text,
// one whose first or second byte is a backslash is skipped. Reading stops at the end
// of `size` bytes. A name is matched without regard to case and without trailing
// carriage returns; an unknown name is ignored, as is a group named again, and no more
// groups are read than there are buttons.
std::vector<RProjectEntry> ReadGroupConfiguration(const uint8_t* data, size_t size);

}  // namespace picker

// Filled once a process, from the current resource module at the first call.
const std::vector<RProjectEntry>& GetProjectGroupList();
