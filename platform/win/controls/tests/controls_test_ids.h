// Ids of the test resource script, shared with the tests.
#pragma once

#define IDD_NAVIGATION 100
#define IDD_LISTS 101
#define IDR_TEST_MENU 200
#define IDR_TEST_ACCEL 300

#define IDC_NAME_LABEL 1001
#define IDC_NAME 1002
// The three radio ids must stay consecutive and in this order: CheckRadioButton takes the first
// and last id and clears the others in the range between them.
#define IDC_RADIO_A 1003
#define IDC_RADIO_B 1004
#define IDC_RADIO_C 1005
#define IDC_CHECK 1006
#define IDC_APPLY 1007
#define IDC_COMBO 1010
#define IDC_LIST 1011
#define IDC_DROPLIST 1012
#define IDC_GROUP 1013

#define ID_FILE_OPEN 40001
#define ID_FILE_SAVE 40002
#define ID_FILE_EXIT 40003
#define ID_VIEW_GRID 40010
#define ID_VIEW_RULER 40011
