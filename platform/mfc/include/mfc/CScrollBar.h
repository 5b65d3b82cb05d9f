// The scroll-bar control as a window object: what WM_HSCROLL and WM_VSCROLL
// handlers receive as their sender.
#pragma once

#include "mfc/CWnd.h"

class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
};
