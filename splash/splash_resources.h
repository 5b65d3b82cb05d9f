// Resource ids of the splash module, shared by its resource script and its code.
#pragma once

#define IDD_SPLASH 101
#define IDC_DEACTIVATE 1000
#define IDS_ACTIVATE 100
