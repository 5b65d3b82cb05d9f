// Resource ids of the launcher, shared by Ostrel.rc and the code.
#pragma once

#define IDD_INSERT_DISC 101
#define IDC_DISC_MESSAGE 102
