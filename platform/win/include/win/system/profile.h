// INI profiles. A file name without '/' lies in the mapped Windows folder; the system
// profile is "win.ini" there. Section and key names are case-insensitive. Files are
// rewritten whole through a temporary file and a rename, so a failed write loses nothing;
// their text is kept byte for byte (Windows-1252), lines ending as the file had them.
#pragma once

#include "win/base.h"

// The value (enclosing quotes removed) or `defaultValue` (trailing blanks removed), cut
// to size - 1 characters; returns the count copied. With `section` NULL every section
// name, with `key` NULL every key of the section, each ending in a zero and the list in
// a second one; a list that does not fit is cut and the result is size - 2. A missing
// file or key sets ERROR_FILE_NOT_FOUND.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName);
// The leading decimal number of the value; `defaultValue` when the key is missing; 0 for a
// value that is not a number or is negative.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// Creates the file (not its folder) when needed. `key` NULL deletes the section, `value`
// NULL the key. FALSE with the file system's error when the file cannot be written.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
// "key=value" entries of a section, each ending in a zero, then a second zero.
DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName);
// Replaces a section with the "key=value" entries of a double-zero-terminated list.
BOOL WritePrivateProfileSectionA(LPCSTR section, LPCSTR entries, LPCSTR fileName);
DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR fileName);

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size);
UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue);
BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value);

#define GetPrivateProfileString GetPrivateProfileStringA
#define GetPrivateProfileInt GetPrivateProfileIntA
#define WritePrivateProfileString WritePrivateProfileStringA
#define GetPrivateProfileSection GetPrivateProfileSectionA
#define WritePrivateProfileSection WritePrivateProfileSectionA
#define GetPrivateProfileSectionNames GetPrivateProfileSectionNamesA
#define GetProfileString GetProfileStringA
#define GetProfileInt GetProfileIntA
#define WriteProfileString WriteProfileStringA
