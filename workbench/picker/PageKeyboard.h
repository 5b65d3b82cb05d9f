// The keyboard of the picker's pages: Tab, Right and Down move the focus forward round
// a ring of controls, Shift+Tab, Left and Up backward, wrapping at both ends.
#pragma once

#include <vector>

#include "mfc/CWnd.h"

namespace picker {

// True when `msg` was a key that moved the focus round `ring` (control ids of `page`).
// Arrow keys on a control of `arrowOwners` stay with it; a focus outside the ring and
// other keys are left to the page.
bool MoveFocusInRing(CWnd& page, const MSG& msg, const std::vector<int>& ring, const std::vector<int>& arrowOwners);

}  // namespace picker
