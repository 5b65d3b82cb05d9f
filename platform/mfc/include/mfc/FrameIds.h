// The library's own command, window and string ids, and the private messages the
// frames, views and bars exchange.
#pragma once

#ifndef RC_INVOKED
#include "win/base.h"
#endif

// Commands the library answers.
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FILE16 0xE11F
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_APP_EXIT 0xE141
#define ID_NEXT_PANE 0xE150
#define ID_WINDOW_NEW 0xE130

// Status bar indicators; their texts are the strings of the same ids.
#define ID_SEPARATOR 0
#define ID_INDICATOR_EXT 0xE700
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703

// Child windows of a frame.
#define AFX_IDW_STATUS_BAR 0xE801
#define ID_VIEW_STATUS_BAR AFX_IDW_STATUS_BAR
#define AFX_IDW_DIALOGBAR 0xE805
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF

// The frame's idle prompt ("Pronto" when the program has no string of this id).
#define AFX_IDS_IDLEMESSAGE 0xE001

// Private messages.
#define WM_SIZEPARENT 0x0361        // lParam: AFX_SIZEPARENTPARAMS*
#define WM_SETMESSAGESTRING 0x0362  // wParam: string id, or lParam: text
#define WM_IDLEUPDATECMDUI 0x0363   // wParam: disable items without handlers
#define WM_INITIALUPDATE 0x0364
#define WM_ACTIVATETOPLEVEL 0x036E  // wParam: MAKEWPARAM(state, minimised)
#define WM_POPMESSAGESTRING 0x0375

// Control bar styles (the low word of a bar's style; the window keeps the rest).
#define CBRS_TOOLTIPS 0x0010
#define CBRS_FLYBY 0x0020
#define CBRS_BORDER_LEFT 0x0100
#define CBRS_BORDER_TOP 0x0200
#define CBRS_BORDER_RIGHT 0x0400
#define CBRS_BORDER_BOTTOM 0x0800
#define CBRS_ALIGN_LEFT 0x1000
#define CBRS_ALIGN_TOP 0x2000
#define CBRS_ALIGN_RIGHT 0x4000
#define CBRS_ALIGN_BOTTOM 0x8000
#define CBRS_ALIGN_ANY 0xF000
#define CBRS_BORDER_ANY 0x0F00
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_ALL 0x0040FFFF

// Frame styles (in the window style's low word, which the frame class leaves unused).
#define FWS_ADDTOTITLE 0x00008000
#define FWS_PREFIXTITLE 0x00004000

#ifndef RC_INVOKED
// What WM_SIZEPARENT carries: the frame's remaining client area, which each bar
// takes its part from (bars move at once: there are no deferred moves).
struct AFX_SIZEPARENTPARAMS {
  RECT rect;
  SIZE sizeTotal;
  BOOL bStretch;
};
#endif
