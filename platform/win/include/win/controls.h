// The standard controls, dialogs, message boxes, menus and accelerators. The
// classes ("Button", "Static", "Edit", "ListBox", "ComboBox", "ScrollBar" and the
// dialog class "#32770", the MDI client "MDIClient") are registered when the
// library loads.
#pragma once

#include "win/base.h"
#include "win/constants.h"
#include "win/controls/control_messages.h"
#include "win/controls/dialogs.h"
#include "win/controls/mdi.h"
#include "win/controls/menus.h"
