// The library's own texts: ids of its string table (library_strings.rc), loaded
// from this library's module whatever the resource handle of the program is.
#pragma once

#define AFX_IDP_PARSE_INT 0xF110
#define AFX_IDP_PARSE_REAL 0xF111
#define AFX_IDP_PARSE_INT_RANGE 0xF112
#define AFX_IDP_PARSE_REAL_RANGE 0xF113
#define AFX_IDP_PARSE_STRING_SIZE 0xF114
#define AFX_IDP_PARSE_UINT 0xF115
#define AFX_IDP_PARSE_BYTE 0xF116
#define AFX_IDS_APPLY 0xF120
#define AFX_IDS_CLOSE 0xF121
#define AFX_IDS_OK 0xF122
#define AFX_IDS_CANCEL 0xF123
#define AFX_IDS_WIZBACK 0xF124
#define AFX_IDS_WIZNEXT 0xF125
#define AFX_IDS_WIZFINISH 0xF126
#define AFX_IDS_PROPTITLE 0xF128
#define AFX_IDS_UNTITLED 0xF130
#define AFX_IDP_ASK_TO_SAVE 0xF131
#define AFX_IDP_FAILED_TO_OPEN_DOC 0xF132
#define AFX_IDP_FAILED_TO_SAVE_DOC 0xF133
#define AFX_IDP_FAILED_TO_CREATE_DOC 0xF134
#define AFX_IDS_OPENFILE 0xF135
#define AFX_IDS_SAVEFILE 0xF136
#define AFX_IDS_ALLFILTER 0xF137
// The frames' own ids (mfc/FrameIds.h) whose texts the library supplies.
#include "mfc/FrameIds.h"

#ifndef RC_INVOKED
#include "mfc/CString.h"

namespace zyl::mfc {

HINSTANCE LibraryModule();
// The text of `id`, with %1 and %2 replaced by the arguments given.
CString LibraryString(UINT id, LPCSTR first = nullptr, LPCSTR second = nullptr);

}  // namespace zyl::mfc
#endif
