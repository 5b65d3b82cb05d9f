// The common controls: image lists, progress bars, trackbars, up-down controls,
// tooltips, tab controls, tree views, list views, month calendars and rich edit
// controls. Their classes are registered when the library loads;
// InitCommonControls and InitCommonControlsEx only confirm it.
#pragma once

#include "win/base.h"
#include "win/commctrl/common.h"
#include "win/commctrl/image_list.h"
#include "win/commctrl/bars.h"
#include "win/commctrl/tab.h"
#include "win/commctrl/tree_view.h"
#include "win/commctrl/list_view.h"
#include "win/commctrl/month_calendar.h"
#include "win/commctrl/rich_edit.h"
#include "win/commctrl/file_dialog.h"
#include "win/commctrl/animate.h"
