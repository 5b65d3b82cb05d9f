// Ids of the test resources, shared by the script and the tests.
#pragma once

#define IDD_DATA 200
#define IDC_NAME 1001
#define IDC_NUMBER 1002
#define IDC_OPTION 1003
#define IDC_FIRST_RADIO 1004
#define IDC_SECOND_RADIO 1005
#define IDC_THIRD_RADIO 1006
#define IDC_COLOURS 1007
#define IDC_SIZES 1008
#define IDC_SHAPES 1009
#define IDC_AFTER_RADIOS 1010

#define IDD_PAGE_GENERAL 300
#define IDD_PAGE_DETAILS 301
#define IDC_PAGE_EDIT 1101
#define IDC_PAGE_CHECK 1102
#define IDC_PAGE_SECOND_EDIT 1103

#define IDD_FILE_EXTRA 400
#define IDC_FILE_PREVIEW 1201
#define IDC_FILE_WIDTH 1202
