// Which screen a display call shows: a stored splash chosen by its rules, the one
// last shown for the exit screen, or the program's default.
#pragma once

#include <cstdint>

#include "DSSRecord.h"

class cDSSStore;

namespace dss {

// Today's local date as year × 10000 + month × 100 + day.
uint32_t today_as_number();

// The start screen for the store's program on the given day. Prunes the store,
// marks splashes that the program list rules out as never to be displayed, and falls
// back to the program's default. False when nothing can be shown.
bool choose_start_screen(cDSSStore& store, uint32_t today, DSSRecord& screen);

// The splash last shown to the program (while it is active), else its default.
bool choose_exit_screen(cDSSStore& store, DSSRecord& screen);

}  // namespace dss
