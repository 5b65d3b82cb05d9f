// Resource ids of the shell tests.
#pragma once

// Numbers for bitmaps, strings, a dialog bar with its controls and a popup menu, each group in its
// own hundred.
#define IDB_GRID 30001
#define IDB_STRIP 30002
#define IDB_GREEN 30003
#define IDB_YELLOW 30004
#define IDS_CAPTION_A 30101
#define IDS_CAPTION_B 30102
#define IDD_SHELL_BAR 30201
#define IDC_BAR_FIRST 30202
#define IDC_BAR_SECOND 30203
#define IDM_SHELL_POPUP 30301
#define ID_POPUP_ONE 30302
#define ID_POPUP_TWO 30303
#define ID_POPUP_SUB 30304
