// The point font of the editing dialogs' labels: face string 10271, size in tenths of a
// point string 10273 (120 when it names none).
#pragma once

#include "mfc/CGdiObject.h"

// False when the face string is empty or the font cannot be made.
bool CreateEditLabelFont(CFont& font);
