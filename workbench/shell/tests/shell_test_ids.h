// Resource ids of the shell tests.
#pragma once

#define IDB_GRID 30001
#define IDB_STRIP 30002
#define IDB_GREEN 30003
#define IDB_YELLOW 30004
#define IDS_CAPTION_A 30101
#define IDS_CAPTION_B 30102
